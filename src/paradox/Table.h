#pragma once

#include "Buffer.h"
#include "Header.h"
#include "text/CodePage.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace paradox {

// A Paradox .DB table, read whole into memory once: opened read-only and shared, the file
// is never written or locked. Records are visited in table order: along the chain of data
// blocks from the first one, each block's records up to its fill mark.
class Table
{
public:
    // Reads the file and validates its header; throws paradox::Error.
    explicit Table(const std::filesystem::path& path);
    // Same, for bytes already in memory (tests, fuzzing).
    explicit Table(std::vector<std::uint8_t> bytes);

    const Header& header() const { return header_; }
    bool encrypted() const { return header_.encrypted(); }

    // Whether `password` opens the table: its checksum equals the key; any password opens
    // an unencrypted table.
    bool Accepts(std::string_view password) const;

    // Checks the password, decrypts the data blocks and walks the block chain; afterwards
    // records can be read. Throws paradox::Error on a wrong password or a broken chain.
    void Unlock(std::string_view password);
    bool unlocked() const { return unlocked_; }

    // Index of the field named `name` regardless of letter case, or -1.
    int FieldIndex(std::string_view name) const;

    std::uint32_t recordCount() const { return static_cast<std::uint32_t>(recordStarts_.size()); }

    // The stored bytes of a character field up to its padding, in the table's code page.
    std::string_view AlphaBytes(std::uint32_t record, int field) const;
    // Same, converted into Windows-1250; `out` keeps its capacity.
    void ReadAlpha(std::uint32_t record, int field, std::string& out) const;

private:
    explicit Table(Buffer bytes);
    const FieldDescriptor& AlphaField(int field) const;
    void DecryptBlocks();
    void WalkChain();

    Buffer bytes_;
    Header header_;
    const text::ByteMap* recode_ = nullptr; // null when the code page is Windows-1250 already
    std::size_t wholeBlocks_ = 0;           // data blocks that lie entirely inside the file
    bool decrypted_ = false;
    bool unlocked_ = false;
    std::vector<std::uint32_t> recordStarts_; // byte offset of every record, in table order
};

} // namespace paradox

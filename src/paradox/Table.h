#pragma once

#include "Cipher.h"
#include "Header.h"
#include "text/CodePage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace paradox {

class TableBytes;

// A Paradox .DB table, opened read-only and shared: the file is never written or locked.
// Records are visited in table order: along the chain of data blocks from the first one, each
// block's records up to its fill mark. Nothing is decrypted beyond the bytes that are read: the
// block headers when the table is unlocked, a field's bytes up to its padding when it is read.
class Table
{
public:
    // Opens the file and validates its header; throws paradox::Error.
    explicit Table(const std::filesystem::path& path);
    // Same, for bytes already in memory (tests, fuzzing).
    explicit Table(std::vector<std::uint8_t> bytes);
    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    ~Table();

    const Header& header() const { return header_; }
    bool encrypted() const { return header_.encrypted(); }

    // Whether `password` opens the table: its checksum equals the key; any password opens
    // an unencrypted table.
    bool Accepts(std::string_view password) const;

    // Checks the password and walks the block chain; afterwards records can be read. Throws
    // paradox::Error on a wrong password or a broken chain.
    void Unlock(std::string_view password);
    bool unlocked() const { return unlocked_; }

    // Index of the field named `name` regardless of letter case, or -1.
    int FieldIndex(std::string_view name) const;

    std::uint32_t recordCount() const { return recordCount_; }

    // Whether the file now at the table's path is another version than the one opened: what
    // was read from it, the kept column above all, no longer belongs with what would be read.
    bool FileChanged() const;

    // The stored bytes of a character field up to its padding, in the table's code page; valid
    // until the same field is read again. Throws paradox::Error when the file has been cut
    // short since it was opened.
    std::string_view AlphaBytes(std::uint32_t record, int field) const;
    // Same, for reads that go through the records in table order, as a search does. The first
    // field so read from the first record on is kept in memory, densely, as it is read: later
    // passes read it from there, and what they give stays valid as long as the table.
    std::string_view ScanAlpha(std::uint32_t record, int field) const;
    // Whether ScanAlpha keeps the field it reads (the default); without, it reads as AlphaBytes.
    void KeepScanned(bool keep) { keepScanned_ = keep; }
    // Same as AlphaBytes, converted into Windows-1250; `out` keeps its capacity.
    void ReadAlpha(std::uint32_t record, int field, std::string& out) const;

private:
    struct ChainBlock
    {
        std::uint64_t offset;      // in the file
        std::uint32_t firstRecord; // the table position of its first record
        std::uint32_t number;      // counted from 1
    };
    struct Column;

    explicit Table(std::unique_ptr<TableBytes> bytes);
    const FieldDescriptor& AlphaField(int field) const;
    void WalkChain();
    // Writes the plain bytes of the header of block `number`, which starts at `start`.
    void ReadBlockHeader(std::uint64_t start, std::size_t number, std::uint8_t* plain) const;
    std::size_t ChainIndex(std::uint32_t record) const;
    // A chain block's bytes, with the decryptor set for it; valid until the next read.
    const std::uint8_t* Block(std::size_t chainIndex) const;
    // Where a field of a record lies in its block.
    std::size_t FieldAt(std::size_t chainIndex, std::uint32_t record, const FieldDescriptor& f) const;
    // Writes a text's bytes up to its padding to `out`, which has room for `width`; their count.
    std::size_t Decrypt(const std::uint8_t* block, std::size_t at, std::size_t width, char* out) const;
    void ExtendColumn() const;

    std::unique_ptr<TableBytes> bytes_;
    Header header_;
    const text::ByteMap* recode_ = nullptr; // null when the code page is Windows-1250 already
    std::size_t wholeBlocks_ = 0;           // data blocks that lie entirely inside the file
    bool unlocked_ = false;
    bool keepScanned_ = true;
    mutable ByteDecryptor decryptor_;
    std::vector<ChainBlock> chain_; // the data blocks that hold records, in table order
    std::uint32_t recordCount_ = 0;

    mutable std::vector<std::string> fieldBytes_; // the last bytes read of each field
    mutable std::size_t lastChainIndex_ = 0;
    mutable std::unique_ptr<Column> column_;
};

} // namespace paradox

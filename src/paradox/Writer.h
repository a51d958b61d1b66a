#pragma once

// Writes Paradox .DB tables: for the table builder tool and for test fixtures.

#include "Buffer.h"
#include "Header.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace paradox {

struct WriterField
{
    std::string name;
    std::uint8_t type = kAlpha;
    std::uint8_t size = 0; // bytes in the record (for alpha fields, 1 to 255)
};

struct WriterOptions
{
    std::vector<WriterField> fields;
    bool keyed = false; // the first field is the primary key; records must come in key order
    std::uint16_t codePage = 1250;
    std::uint8_t version = 0x0C; // 0x03 to 0x0C
    std::string password;        // empty: not encrypted
    std::uint32_t blockSize = 0; // bytes; 0 picks the smallest that keeps the block count in range
    // 0: fill blocks; else at most this many records in a block (chains with many blocks)
    std::uint32_t recordsPerBlockLimit = 0;
};

// Builds a table in memory, record by record, in table order.
class Writer
{
public:
    explicit Writer(WriterOptions options);

    // One value per field: raw bytes in the table's code page, at most the field's size.
    // Throws paradox::Error when a value is too long or the count of values is wrong.
    void Add(const std::vector<std::string>& values);

    // The whole file.
    std::vector<std::uint8_t> Finish() const;

    // Writes the file to a temporary beside `path` and renames it into place.
    void Save(const std::filesystem::path& path) const;

private:
    // Hands the file to `sink` piece by piece, the header and then each block, with the
    // count of bytes still to come after the piece.
    using Sink = std::function<void(const std::uint8_t* data, std::size_t size, std::size_t remaining)>;
    void Produce(const Sink& sink) const;

    WriterOptions options_;
    std::uint32_t recordSize_ = 0;
    Buffer records_;
    std::uint32_t recordCount_ = 0;
};

} // namespace paradox

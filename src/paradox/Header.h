#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace paradox {

enum FieldType : std::uint8_t {
    kAlpha = 0x01,
    kDate = 0x02,
    kShort = 0x03,
    kLong = 0x04,
    kCurrency = 0x05,
    kNumber = 0x06,
    kLogical = 0x09,
    kMemo = 0x0C,
    kBlob = 0x0D,
    kFormattedMemo = 0x0E,
    kOle = 0x0F,
    kGraphic = 0x10,
    kTime = 0x14,
    kTimestamp = 0x15,
    kAutoIncrement = 0x16,
    kBcd = 0x17,
    kBytes = 0x18,
};

struct FieldDescriptor
{
    std::string name; // as stored, in the table's code page
    std::uint8_t type = 0;
    std::uint8_t size = 0;    // declared size byte (decimals for BCD)
    std::uint32_t width = 0;  // bytes the field takes in a record
    std::uint32_t offset = 0; // from the start of a record
};

struct Header
{
    std::uint16_t recordSize = 0;
    std::uint16_t headerSize = 0;
    std::uint8_t fileType = 0; // 0 keyed, 2 unkeyed
    std::uint32_t blockSize = 0;
    std::uint32_t recordCount = 0;
    std::uint16_t fileBlocks = 0;
    std::uint16_t firstBlock = 0;
    std::uint16_t lastBlock = 0;
    std::uint16_t keyFieldCount = 0;
    std::uint8_t version = 0;
    std::uint16_t codePage = 0; // 0 when the header has none (versions 3.x)
    std::uint32_t encryptionKey = 0;
    std::string tableName;
    std::vector<FieldDescriptor> fields;

    bool encrypted() const { return encryptionKey != 0; }
};

// Bytes a field of `type` with declared `size` takes in a record; 0 for an unknown type or a
// size the type does not allow.
std::uint32_t FieldWidth(std::uint8_t type, std::uint8_t size);

// Whether the header byte at 0x05 names an allowed block size (in KiB).
bool IsAllowedBlockSizeCode(std::uint8_t kib);

// Parses and validates the header of a .DB data file; throws paradox::Error.
Header ParseHeader(std::span<const std::uint8_t> file);

} // namespace paradox

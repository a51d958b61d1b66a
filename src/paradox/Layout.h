#pragma once

// Where things sit in a .DB file, shared by the reader and the writer. Multi-byte numbers
// are little-endian.

#include <cstddef>
#include <cstdint>

namespace paradox::layout {

constexpr std::size_t kRecordSize = 0x00;
constexpr std::size_t kHeaderSize = 0x02;
constexpr std::size_t kFileType = 0x04;
constexpr std::size_t kBlockSizeKib = 0x05;
constexpr std::size_t kRecordCount = 0x06;
constexpr std::size_t kNextBlock = 0x0A;
constexpr std::size_t kFileBlocks = 0x0C;
constexpr std::size_t kFirstBlock = 0x0E;
constexpr std::size_t kLastBlock = 0x10;
constexpr std::size_t kFieldCount = 0x21;
constexpr std::size_t kKeyFieldCount = 0x23;
constexpr std::size_t kOldKey = 0x25; // the key of 3.x tables; a fixed mark in later ones
constexpr std::size_t kSortOrder = 0x29;
constexpr std::size_t kVersion = 0x39;
constexpr std::size_t kCryptFlags = 0x3E;
constexpr std::size_t kHeaderBytesUsed = 0x51;
constexpr std::size_t kVersionWords = 0x58;
constexpr std::size_t kKey = 0x5C;
constexpr std::size_t kCodePage = 0x6A;

constexpr std::uint32_t kOldKeyMark = 0xFF00FF00;

// Versions from 0x05 (Paradox 4) on have the block at 0x58..0x77 with key and code page.
constexpr std::uint8_t kFirstExtendedVersion = 0x05;
constexpr std::uint8_t kLongNameVersion = 0x0C; // Paradox 7 stores a longer table name
constexpr std::uint8_t kMinVersion = 0x03;
constexpr std::uint8_t kMaxVersion = 0x0C;

constexpr std::size_t kFixedPart = 0x58;
constexpr std::size_t kExtendedFixedPart = 0x78;
constexpr std::size_t kTableNameBytes = 79;
constexpr std::size_t kLongTableNameBytes = 261;
constexpr std::size_t kMaxFields = 255;

constexpr std::uint8_t kKeyedFile = 0;
constexpr std::uint8_t kUnkeyedFile = 2;
constexpr std::uint8_t kLastIndexFileType = 8;

// Every data block starts with: next block, previous block, offset of its last record.
constexpr std::size_t kBlockHeaderSize = 6;

inline std::size_t FixedPartSize(std::uint8_t version)
{
    return version >= kFirstExtendedVersion ? kExtendedFixedPart : kFixedPart;
}

inline std::size_t TableNameBytes(std::uint8_t version)
{
    return version >= kLongNameVersion ? kLongTableNameBytes : kTableNameBytes;
}

} // namespace paradox::layout

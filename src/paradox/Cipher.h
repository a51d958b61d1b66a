#pragma once

// The Paradox block cipher and password checksum. Data blocks are transformed in chunks
// of 256 bytes with three fixed substitution tables and four byte parameters.

#include <cstdint>
#include <string_view>

namespace paradox {

constexpr std::size_t kChunkSize = 256;
constexpr std::size_t kMaxPasswordBytes = 255;

void DecryptChunk(std::uint8_t* chunk, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
void EncryptChunk(std::uint8_t* chunk, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);

// Decrypts or encrypts a whole data block in place; `blockNumber` counts from 1.
void DecryptBlock(std::uint8_t* block, std::size_t size, std::uint32_t key, std::uint32_t blockNumber);
void EncryptBlock(std::uint8_t* block, std::size_t size, std::uint32_t key, std::uint32_t blockNumber);

// The checksum that an encrypted table stores as its key; passwords are cut to 255 bytes.
// The empty password gives 0, the key of an unencrypted table.
std::uint32_t PasswordChecksum(std::string_view password);

} // namespace paradox

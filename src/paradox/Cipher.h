#pragma once

// The Paradox block cipher and password checksum. Data blocks are transformed in chunks
// of 256 bytes with three fixed substitution tables and four byte parameters.

#include <array>
#include <cstddef>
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

// Decrypts single bytes of a data block. Every plain byte comes from one cipher byte of its
// own chunk, so a reader that needs a few bytes of a record decrypts only those.
class ByteDecryptor
{
public:
    explicit ByteDecryptor(std::uint32_t key);

    // Decryption depends on the block number's low byte; `blockNumber` counts from 1.
    void SetBlock(std::uint32_t blockNumber) { d_ = static_cast<std::uint8_t>(blockNumber); }

    // The plain byte at `offset` of `block`, whose chunk holding that offset must be readable.
    std::uint8_t At(const std::uint8_t* block, std::size_t offset) const
    {
        const std::size_t x = offset & 0xFF;
        const std::uint8_t y = static_cast<std::uint8_t>(permute_[x] - d_);
        return static_cast<std::uint8_t>(block[(offset & ~std::size_t{0xFF}) + y] ^ xorA_[x] ^ xorB_[y] ^
                                         xorC_[y + ((offset >> 8) & 0xFF)]);
    }

private:
    std::array<std::uint8_t, 256> permute_; // C[x]
    std::array<std::uint8_t, 256> xorA_;    // A[x + a]
    std::array<std::uint8_t, 256> xorB_;    // B[y + b]
    std::array<std::uint8_t, 512> xorC_;    // C[y + c], written twice over
    std::uint8_t d_ = 0;
};

// The checksum that an encrypted table stores as its key; passwords are cut to 255 bytes.
// The empty password gives 0, the key of an unencrypted table.
std::uint32_t PasswordChecksum(std::string_view password);

} // namespace paradox

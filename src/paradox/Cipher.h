#pragma once

// The Paradox block cipher and password checksum. Data blocks are transformed in chunks
// of 256 bytes with three fixed substitution tables and four byte parameters.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace paradox {

constexpr std::size_t kChunkSize = 256;
constexpr std::size_t kMaxPasswordBytes = 255;

void EncryptChunk(std::uint8_t* chunk, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);

// Encrypts a whole data block in place; `blockNumber` counts from 1.
void EncryptBlock(std::uint8_t* block, std::size_t size, std::uint32_t key, std::uint32_t blockNumber);

// Decrypts single bytes of a data block. Every plain byte comes from one cipher byte of its
// own chunk, so a reader that needs a few bytes of a record decrypts only those.
class ByteDecryptor
{
public:
    // How Text gathers a text's bytes: one at a time, or 64 at a time with the processor's
    // byte permutes where it has them (AVX-512 VBMI).
    enum class Gather { Bytes, Vector };
    static bool VectorAvailable();

    explicit ByteDecryptor(std::uint32_t key)
        : ByteDecryptor(key, VectorAvailable() ? Gather::Vector : Gather::Bytes)
    {
    }
    // `gather` must be one the processor has.
    ByteDecryptor(std::uint32_t key, Gather gather);

    // Decryption depends on the block number's low byte; `blockNumber` counts from 1.
    void SetBlock(std::uint32_t blockNumber) { d_ = static_cast<std::uint8_t>(blockNumber); }

    // The plain byte at `offset` of `block`; the chunk that holds it must be readable.
    std::uint8_t At(const std::uint8_t* block, std::size_t offset) const
    {
        const std::size_t x = offset & 0xFF;
        const auto y = static_cast<std::uint8_t>(kPermutation[x] - d_);
        return static_cast<std::uint8_t>(block[(offset & ~std::size_t{0xFF}) + y] ^ xorA_[x] ^
                                         rows_[((offset >> 8) & (kRows - 1)) * 256 + y]);
    }

    // Decrypts the bytes from `offset` up to the first NUL, at most `width` of them, into
    // `out`, which has room for `width`; their count.
    std::size_t Text(const std::uint8_t* block, std::size_t offset, std::size_t width, std::uint8_t* out)
    {
        // The permutation of a block, worked out once for all the texts read from it.
        if (sourceBlock_ != d_) {
            for (std::size_t x = 0; x < 256; ++x)
                source_[x] = static_cast<std::uint8_t>(kPermutation[x] - d_);
            sourceBlock_ = d_;
        }
        std::size_t n = 0;
        while (n < width) {
            const std::size_t at = offset + n;
            const std::size_t x0 = at & 0xFF;
            const std::uint8_t* chunk = block + (at & ~std::size_t{0xFF});
            const std::uint8_t* row = rows_.data() + ((at >> 8) & (kRows - 1)) * 256;
            const std::size_t x1 = x0 + std::min<std::size_t>(width - n, 256 - x0);
            const std::size_t done = gather_ == Gather::Vector ? ChunkVector(chunk, row, x0, x1, out + n)
                                                               : ChunkBytes(chunk, row, x0, x1, out + n);
            n += done;
            if (done < x1 - x0)
                break;
        }
        return n;
    }

private:
    // Each writes the plain bytes of positions x0 to x1 of one chunk, whose row is `row`, to
    // `out`, up to the first NUL; their count.
    std::size_t ChunkBytes(const std::uint8_t* chunk, const std::uint8_t* row, std::size_t x0, std::size_t x1,
                           std::uint8_t* out) const
    {
        std::size_t x = x0;
        // Eight at a time, so that the end is looked for once per eight bytes.
        for (; x + 8 <= x1; x += 8) {
            std::uint64_t word = 0;
            for (std::size_t k = 0; k < 8; ++k) {
                const std::uint8_t y = source_[x + k];
                word |= std::uint64_t{static_cast<std::uint8_t>(chunk[y] ^ row[y] ^ xorA_[x + k])} << (8 * k);
            }
            const std::uint64_t zero = (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
            std::memcpy(out + (x - x0), &word, 8);
            if (zero != 0)
                return (x - x0) + static_cast<std::size_t>(__builtin_ctzll(zero)) / 8;
        }
        for (; x < x1; ++x) {
            const std::uint8_t y = source_[x];
            const auto c = static_cast<std::uint8_t>(chunk[y] ^ row[y] ^ xorA_[x]);
            if (c == 0)
                return x - x0;
            out[x - x0] = c;
        }
        return x1 - x0;
    }
    std::size_t ChunkVector(const std::uint8_t* chunk, const std::uint8_t* row, std::size_t x0,
                            std::size_t x1, std::uint8_t* out) const;

    static constexpr std::size_t kRows = 128;                // chunks in the largest block, 32 KiB
    static const std::array<std::uint8_t, 256> kPermutation; // table C

    std::uint8_t d_ = 0;
    std::array<std::uint8_t, 256> source_;       // C[x] - d: where the cipher byte for x lies
    int sourceBlock_ = -1;                       // the d that source_ is for
    std::array<std::uint8_t, 256> xorA_;         // A[x + a]
    std::array<std::uint8_t, kRows * 256> rows_; // B[y + b] ^ C[y + c], a row for each chunk c
    Gather gather_;
};

// The checksum that an encrypted table stores as its key; passwords are cut to 255 bytes.
// The empty password gives 0, the key of an unencrypted table.
std::uint32_t PasswordChecksum(std::string_view password);

} // namespace paradox

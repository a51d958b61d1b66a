#pragma once

// Little-endian access to byte buffers. Reads are checked: a read that would leave the
// buffer throws paradox::Error instead of touching memory outside it.

#include "Error.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace paradox::bytes {

class Reader
{
public:
    // `what` names the buffer in the message of a read past its end.
    Reader(std::span<const std::uint8_t> data, const char* what) : data_(data), what_(what) {}

    std::size_t size() const { return data_.size(); }

    std::uint8_t U8(std::size_t offset) const
    {
        Need(offset, 1);
        return data_[offset];
    }
    std::uint16_t U16(std::size_t offset) const
    {
        Need(offset, 2);
        return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    }
    std::uint32_t U32(std::size_t offset) const
    {
        Need(offset, 4);
        return static_cast<std::uint32_t>(data_[offset]) |
               (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
    }
    std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }

private:
    void Need(std::size_t offset, std::size_t count) const
    {
        if (offset > data_.size() || count > data_.size() - offset)
            throw Error(Fault::Damaged,
                        std::string(what_) + " ends before offset " + std::to_string(offset + count));
    }

    std::span<const std::uint8_t> data_;
    const char* what_;
};

// Writers for buffers whose size the caller has already made room for.
inline void PutU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutU32(std::uint8_t* p, std::uint32_t v)
{
    PutU16(p, static_cast<std::uint16_t>(v));
    PutU16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

} // namespace paradox::bytes

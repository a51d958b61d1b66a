#pragma once

// The columns of the table plinor-mktable builds: the CSV's header names them in this order,
// and each becomes an alpha field of `size` bytes in Windows-1250.

#include <cstdint>

namespace mktable {

struct Column
{
    const char* name;
    std::uint8_t size;
};

inline constexpr Column kColumns[] = {{"Idiom", 60}, {"Znaczenie", 100}};

} // namespace mktable

#pragma once

// The dictionary table's columns, written once: the table builder makes them, the reader binds
// to them, and the tests, the benchmark and the fuzzers take their names and sizes from here.

#include <cstdint>

namespace schema {

struct Column
{
    const char* name;
    std::uint8_t size; // bytes in Windows-1250
};

inline constexpr char kTableName[] = "Plinor.db";

inline constexpr Column kIdiom{"Idiom", 60};
inline constexpr Column kZnaczenie{"Znaczenie", 100};
// Calculated for every accepted record: the meaning, cut to this size.
inline constexpr Column kOpis{"Opis", 100};

// The stored columns in table order, as the builder's CSV header names them.
inline constexpr Column kStoredColumns[] = {kIdiom, kZnaczenie};

} // namespace schema

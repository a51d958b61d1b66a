#pragma once

#include <array>

namespace text {

using ByteMap = std::array<unsigned char, 256>;

// Code pages 0 (unset) and 1250 are read as Windows-1250 as they stand.
bool IsPassThrough(int codePage);
bool IsKnownCodePage(int codePage);

// The map from a table's own code page into Windows-1250 (a character that Windows-1250
// lacks becomes '?'); nullptr for pass-through and unknown code pages.
const ByteMap* RecodeToCp1250(int codePage);

} // namespace text

#include "CodePage.h"

#include "CodePageTables.h"
#include "Cp1250.h"

#include <iterator>

namespace text {

namespace {
struct Page
{
    int number;
    const UnicodeTable* unicode;
};
const Page kPages[] = {{1252, &kCp1252}, {437, &kCp437}, {850, &kCp850},
                       {852, &kCp852},   {857, &kCp857}, {866, &kCp866}};
constexpr std::size_t kPageCount = std::size(kPages);

std::array<ByteMap, kPageCount> MakeRecodeMaps()
{
    std::array<ByteMap, kPageCount> maps{};
    for (std::size_t p = 0; p < kPageCount; ++p)
        for (int i = 0; i < 256; ++i)
            maps[p][i] = UnicodeToCp1250((*kPages[p].unicode)[i]).value_or('?');
    return maps;
}

int PageIndex(int codePage)
{
    for (std::size_t p = 0; p < kPageCount; ++p)
        if (kPages[p].number == codePage)
            return static_cast<int>(p);
    return -1;
}
} // namespace

bool IsPassThrough(int codePage)
{
    return codePage == 0 || codePage == 1250;
}

bool IsKnownCodePage(int codePage)
{
    return IsPassThrough(codePage) || PageIndex(codePage) >= 0;
}

const ByteMap* RecodeToCp1250(int codePage)
{
    static const std::array<ByteMap, kPageCount> maps = MakeRecodeMaps();
    int index = PageIndex(codePage);
    return index < 0 ? nullptr : &maps[index];
}

} // namespace text

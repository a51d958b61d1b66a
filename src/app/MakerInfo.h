#pragma once

#include <array>
#include <string_view>

// Who makes Wertal and how to reach them, as the About box shows it. A publisher replaces
// these lines, and only these.
namespace maker {

inline constexpr std::u16string_view Heading = u"Kontakt:";

// Name, postal code with town, street, e-mail, web address, telephone.
inline constexpr std::array<std::u16string_view, 6> ContactLines{
    u"Projekt Wertal",     u"00-000 Warszawa",        u"ul. Przykładowa 1",
    u"wertal@example.org", u"www.example.org/wertal", u"tel. +48 22 000 00 00",
};

} // namespace maker

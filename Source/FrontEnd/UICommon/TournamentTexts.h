#pragma once
// The tournament texts the screen and its overlays share: the period's name
// and the overlays' title "<prefix>     <id> (<period> <start>)", put
// together from the texts (never a format made of them). Main thread only.
#include <cstdint>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/UICommon/UICommon.h"

inline const char16_t* TournamentPeriodKey(uint32_t period) {
    static constexpr const char16_t* c_aszKeys[3] = {u"TSPUNKN", u"TSPDAIL", u"TSPWEEK"};
    return c_aszKeys[period < 3 ? period : 0];
}

inline std::u16string TournamentTitle(const char16_t* prefixKey, uint32_t id, uint32_t period, uint32_t startTime) {
    const auto text = [](const char16_t* s) { return std::u16string(s ? s : u""); };
    const std::string number = std::to_string(int32_t(id));
    return text(MainFastFindString(prefixKey)) + u"     " + std::u16string(number.begin(), number.end()) + u" (" +
           text(MainFastFindString(TournamentPeriodKey(period))) + u" " + text(FormatDateTime(startTime)) + u")";
}

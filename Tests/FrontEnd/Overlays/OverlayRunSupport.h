#pragma once
// What the overlays' whole-front-end runs share: the general dialog's texts
// taken as they queue, a run's last lines, wide texts as the servers write them.
#include <cstdint>
#include <string>
#include <vector>

#include "FrontEnd/Dialogs/GeneralDialog.h"

namespace OverlayRun {

// The general dialog's current and waiting texts, then none of them.
inline std::vector<std::u16string> TakeDialogs() {
    std::vector<std::u16string> out;
    if (GeneralDialog.CurrentType() != 0) out.push_back(GeneralDialog.Current().szText);
    for (int32_t i = 0; i < GeneralDialog.QueuedCount(); ++i) out.push_back(GeneralDialog.QueuedEntry(i).szText);
    for (int32_t n = 0; n < 64 && (GeneralDialog.CurrentType() != 0 || GeneralDialog.QueuedCount() > 0); ++n)
        GeneralDialog.Cancel(GeneralDialog.CurrentType() != 0 ? GeneralDialog.CurrentType() : GeneralDialog.QueuedType(0),
                             true);
    return out;
}

// The run's last lines, where a failure shows.
inline std::string Tail(const std::string& out) { return out.size() > 6000 ? out.substr(out.size() - 6000) : out; }

// The text's units, little-endian, and a terminator.
inline void AppendWide(std::vector<uint8_t>& out, const std::u16string& text) {
    for (char16_t c : text) out.insert(out.end(), {uint8_t(c & 0xFF), uint8_t(c >> 8)});
    out.insert(out.end(), {0, 0});
}

} // namespace OverlayRun

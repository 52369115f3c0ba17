#pragma once
// The texts a front-end run printed as drawn: "F text X Y HEIGHT 0xAARRGGBB
// TEXT" for a probe line naming texts, and "F awaited texts WORDS: X Y
// HEIGHT 0xAARRGGBB TEXT" for an await on texts that was met.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

struct SDrawnText {
    int32_t iFrame = -1;
    int32_t iX = 0, iY = 0, iHeight = 0;
    uint32_t uColour = 0;
    std::string strText;
};

// Reads "X Y HEIGHT 0xAARRGGBB TEXT"; false when it is not one.
inline bool ParseDrawnText(const std::string& place, SDrawnText& t) {
    std::istringstream in(place);
    std::string colour;
    if (!(in >> t.iX >> t.iY >> t.iHeight >> colour) || colour.size() != 10 || colour.rfind("0x", 0) != 0) return false;
    t.uColour = (uint32_t)std::stoul(colour.substr(2), nullptr, 16);
    if (in.get() != ' ') return false;
    std::getline(in, t.strText);
    return true;
}

// The texts the probe lines printed; only those of frame F when F >= 0.
inline std::vector<SDrawnText> DrawnTexts(const std::string& out, int32_t frame = -1) {
    std::vector<SDrawnText> texts;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
        const size_t at = l.find(" text ");
        if (at == std::string::npos || at == 0 || l.find_first_not_of("0123456789") != at) continue;
        SDrawnText t;
        t.iFrame = std::stoi(l.substr(0, at));
        if ((frame < 0 || t.iFrame == frame) && ParseDrawnText(l.substr(at + 6), t)) texts.push_back(t);
    }
    return texts;
}

// The text that met each await on WORDS, at the frame it was met.
inline std::vector<SDrawnText> AwaitedTexts(const std::string& out, const std::string& words) {
    std::vector<SDrawnText> texts;
    const std::string mark = " awaited texts " + words + ": ";
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
        const size_t at = l.find(mark);
        if (at == std::string::npos || at == 0 || l.find_first_not_of("0123456789") != at) continue;
        SDrawnText t;
        t.iFrame = std::stoi(l.substr(0, at));
        if (ParseDrawnText(l.substr(at + mark.size()), t)) texts.push_back(t);
    }
    return texts;
}

// The first frame that printed " REST" after its number; -1 if none did.
inline int32_t FrameOfLine(const std::string& out, const std::string& rest) {
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
        const size_t at = l.find(' ');
        if (at != std::string::npos && at > 0 && l.find_first_not_of("0123456789") == at && l.substr(at + 1) == rest)
            return std::stoi(l.substr(0, at));
    }
    return -1;
}

} // namespace TestSupport

#pragma once
// The headless runner's course input (zentro-match's "F key CODE down|up",
// "F button B down|up", "F mouse DX DY", "F press CODE" lines, at match
// frames), read for tests that play it in the whole front end: in process
// by their own hooks, or as zentro-frontend script lines.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

struct SCourseEvent {
    int32_t iFrame = 0;
    enum EKind { eKey, eButton, eMouse, ePress } eKind = eKey;
    int32_t iA = 0, iB = 0;
    bool bDown = false;
};

// The file's events in frame order, as the runner plays them: it lists a
// lesson's later release before the moves that come between. Empty when a
// line cannot be read.
inline std::vector<SCourseEvent> ReadCourse(const std::string& text) {
    std::vector<SCourseEvent> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream l(line);
        SCourseEvent e;
        std::string kind, a, b;
        if (!(l >> e.iFrame >> kind >> a)) return {};
        l >> b;
        try {
            e.iA = (int32_t)std::stol(a, nullptr, 0);
            if (kind == "key" || kind == "button") {
                e.eKind = kind == "key" ? SCourseEvent::eKey : SCourseEvent::eButton;
                e.bDown = b == "down";
            } else if (kind == "mouse") {
                e.eKind = SCourseEvent::eMouse;
                e.iB = (int32_t)std::stol(b);
            } else if (kind == "press") {
                e.eKind = SCourseEvent::ePress;
            } else {
                return {};
            }
        } catch (const std::exception&) {
            return {};
        }
        out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const SCourseEvent& x, const SCourseEvent& y) { return x.iFrame < y.iFrame; });
    return out;
}

// The events as zentro-frontend script lines, match frame F at system frame
// start + F: a press is Return (the runner's is Enter), the mouse's moves the
// device's own motion.
inline std::string CourseScriptLines(const std::vector<SCourseEvent>& events, int32_t start) {
    std::string out;
    for (const SCourseEvent& e : events) {
        out += std::to_string(start + e.iFrame);
        switch (e.eKind) {
        case SCourseEvent::eKey: out += (e.bDown ? " keydown " : " keyup ") + std::to_string(e.iA); break;
        case SCourseEvent::eButton: out += (e.bDown ? " press " : " release ") + std::to_string(e.iA); break;
        case SCourseEvent::eMouse: out += " motion " + std::to_string(e.iA) + " " + std::to_string(e.iB); break;
        case SCourseEvent::ePress: out += " key Return"; break;
        }
        out += "\n";
    }
    return out;
}

} // namespace TestSupport

#pragma once
// A debug-draw backend for tests: the lines on line Types as the client's
// backend has them, the texts recorded.
#include <string>
#include <vector>

#include "Application/Debug/DebugDrawBackend.h"

class CRecordingDebugDrawBackend : public CDebugLineBackend {
public:
    struct SText {
        float x, y, size;
        uint32_t colour;
        std::string text;
        bool centred;
    };

    bool CreateFont() override {
        if (m_bFailFont) return false;
        m_bHasFont = true;
        return true;
    }
    void ReleaseAssets() override {
        CDebugLineBackend::ReleaseAssets();
        m_bHasFont = false;
    }
    void DrawText(float x, float y, float size, uint32_t colour, const std::string& text, bool centred) override {
        m_Texts.push_back({x, y, size, colour, text, centred});
    }
    // Drops what was recorded (not the assets).
    void Clear() {
        m_iUpdates = 0;
        m_iRenders = 0;
        m_Texts.clear();
    }

    bool m_bFailFont = false;
    bool m_bHasFont = false;
    std::vector<SText> m_Texts;
};

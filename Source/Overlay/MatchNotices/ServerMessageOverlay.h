#pragma once
// A notice blinking in the bottom-right corner while messages from the
// servers wait in the general dialog's queue.
#include <cstdint>

#include "Overlay/MatchNotices/OverlayLines.h"

struct QvStaticGraphInst;

class CServerMessageOverlay {
public:
    static constexpr float c_fX = 824.0f, c_fY = 688.0f, c_fWidth = 192.0f, c_fHeight = 48.0f;
    static constexpr float c_fTextWidth = c_fWidth - 16.0f, c_fTextSize = 20.0f;
    static constexpr uint32_t c_uColour = 0xFF00FFFF;
    static constexpr int32_t c_iMaxChars = 63;

    bool Init();
    void Release();
    void Localise();
    void Render();

    // The notice's two lines for n waiting messages in a frame (none when
    // nothing waits or in the blink's dark half).
    COverlayLines Compose(int32_t waiting, int32_t frame, float xOffset) const;

private:
    QvStaticGraphInst* m_pPanel = nullptr;
    const char16_t* m_pszYouHave = nullptr; // "SMOTYHU"
    const char16_t* m_pszOne = nullptr; // "SMOTSM1"
    const char16_t* m_pszMany = nullptr; // "SMOTSM2"
};

extern CServerMessageOverlay ServerMessageOverlay;

void InstallServerMessageOverlay();

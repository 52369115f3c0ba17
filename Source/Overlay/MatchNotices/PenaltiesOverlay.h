#pragma once
// The penalty shoot-out's tally at the bottom of the screen: a row per team
// with its badge, name and five kick slots, each a football, ticked when
// scored and crossed when missed, the kick being taken blinking. The slot
// states are the match's (CPenaltiesOverlayState, in the state record).
#include <cstdint>

struct QvSpriteType;
struct QvStaticGraphInst;

class CPenaltiesOverlay {
public:
    static constexpr float c_fX = 224.0f, c_fY = 608.0f, c_fWidth = 576.0f, c_fHeight = 128.0f;
    static constexpr int32_t c_iMaxQuads = 10, c_iBlinkCycle = 31, c_iBlinkShownFrom = 10;
    enum ESprite : int32_t { eSprite_Football, eSprite_Tick, eSprite_Cross, eSprite_NumberOf };

    struct SCell {
        float fX0, fY0, fX1, fY1;
    };

    bool Init();
    void Release();
    // The overlay set's reset: every kick to be taken, the blink from 0.
    void Reset();
    // Only in the Penalties and PostGame states; the blink advances per
    // drawn frame.
    void Render();

    static SCell Cell(int32_t team, int32_t slot);
    // Fills the three sprites' quads from the slot states and the blink.
    void BuildQuads();
    int32_t QuadCount(ESprite sprite) const { return m_aiQuadCounts[sprite]; }
    int32_t BlinkCounter() const { return m_iBlinkCounter; }

private:
    QvStaticGraphInst* m_pPanel = nullptr;
    QvSpriteType* m_apSprites[eSprite_NumberOf] = {};
    int32_t m_aiQuadCounts[eSprite_NumberOf] = {};
    int32_t m_iBlinkCounter = 0;
};

extern CPenaltiesOverlay PenaltiesOverlay;

// Fills the overlay's HUD row and the shoot-out's text entry.
void InstallPenaltiesOverlay();

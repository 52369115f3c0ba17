#pragma once
// A framed groove with a bar inside it that grows with the progress (0 to
// 1) from the left, or from the right when reversed. The bar's texture wraps
// along it, repeating with the progress rather than stretching.
//
// Type files "GUI/<name>.prb": the bar margins (left, right, top, bottom),
// the groove's horizontal and vertical frames, the active and inactive
// groove and bar texture names. Inst files ".prbi": visible, active,
// progress, bar texture scale, position, size, groove and bar colours.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvProgressBarSystem;
extern QvProgressBarSystem QvProgressBar;
struct QvProgressBarInst;

struct QvProgressBarType : QvTypeRecord<QvProgressBarType, QvProgressBarInst, QvProgressBarSystem, QvProgressBar> {
    float m_fMarginLeft = 0.0f, m_fMarginRight = 0.0f, m_fMarginTop = 0.0f, m_fMarginBottom = 0.0f;
    QvGUIFrame m_GrooveHorizFrame, m_GrooveVertFrame;
    QvGUITextureSlot m_ActiveGroove, m_InactiveGroove, m_ActiveBar, m_InactiveBar;

    bool Load();
    bool Save() const;

    void SetBarMargins(float left, float right, float top, float bottom);
    void SetGrooveHorizFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_GrooveHorizFrame.Set(a, b, c, d); }
    void SetGrooveVertFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_GrooveVertFrame.Set(a, b, c, d); }
    // Null names leave their slots as they are.
    bool LoadTextureTypes(const char* activeGroove, const char* inactiveGroove, const char* activeBar,
                          const char* inactiveBar);
    // Insts showing the texture lose it first.
    void ReleaseActiveGrooveTextureType();
    void ReleaseInactiveGrooveTextureType();
    void ReleaseActiveBarTextureType();
    void ReleaseInactiveBarTextureType();
};

struct QvProgressBarInst : QvInstRecord<QvProgressBarInst, QvProgressBarType, QvProgressBarSystem, QvProgressBar>,
                           QvGUIWidgetState {
    bool IsReversed = false;
    float m_fProgress = 0.0f;
    float m_fBarTextureScale = 1.0f;
    QvVec2 m_BarPos = {0.0f, 0.0f}, m_BarSize = {0.0f, 0.0f};
    uint32_t m_uGrooveColour = 0xFFFFFFFF, m_uScreenGrooveColour = 0xFFFFFFFF;
    uint32_t m_uBarColour = 0xFFFFFFFF, m_uScreenBarColour = 0xFFFFFFFF;
    QvSpriteType* m_pGrooveSprite = nullptr; // 9 quads
    QvSpriteType* m_pBarSprite = nullptr;    // 1 quad, wrapping along the bar

    ~QvProgressBarInst();
    bool Init();
    bool Load();
    bool Save() const;

    void Update();
    void Render();
};

struct QvProgressBarSystem : QvKindSystem<QvProgressBarSystem, QvProgressBarType, QvProgressBarInst> {
    static constexpr const char* c_szKind = "QvProgressBar";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::ProgressBarTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::ProgressBarTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::ProgressBarInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::ProgressBarInstExt;
};

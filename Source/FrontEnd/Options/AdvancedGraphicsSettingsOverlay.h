#pragma once
// Overlay 25: the programmable pipeline, vertex declarations and the
// texture anisotropy of the display options. The widgets write the options
// as the user clicks; only OK (or Enter, or Escape) hands them to the engine
// configuration. The two boxes need shader model 2.0 of the device.
// Main thread only.
#include <cstdint>
#include <string>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvCheckBoxInst;
struct QvHorizSliderInst;

class CAdvancedGraphicsSettingsOverlay {
public:
    static constexpr float c_fX = 261.0f, c_fY = 204.0f, c_fWidth = 512.0f, c_fHeight = 360.0f;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Relayout() {}
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The device reports shader model 2.0 for vertices and pixels.
    static bool SupportsShaderModel2();
    // The slider's value text: "1x" to "16x".
    static const char16_t* AnisotropyText(int32_t index);
    void LoadWidgets();

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;
    QvTextButtonInst* m_pRestore = nullptr;
    QvTextButtonInst* m_pOK = nullptr;
    QvCheckBoxInst* m_pPipeline = nullptr;
    QvCheckBoxInst* m_pDeclarations = nullptr;
    QvHorizSliderInst* m_pAnisotropy = nullptr;
    enum ETip : int32_t { eTip_Pipeline, eTip_Declarations, eTip_Anisotropy, eTip_Restore, eTip_OK, c_iNumTips };
    const char16_t* m_apszTips[c_iNumTips] = {};
};

extern CAdvancedGraphicsSettingsOverlay AdvancedGraphicsSettingsOverlay;

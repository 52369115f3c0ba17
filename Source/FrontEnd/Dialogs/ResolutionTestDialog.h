#pragma once
// Asks, after the system options applied a new display mode, whether to keep
// it; without an answer in 15 focused seconds the previous mode comes back,
// so a mode the monitor cannot show reverts by itself. Main thread only.
#include <cstdint>

struct QvAlertBoxType;
struct QvAlertBoxInst;
struct QvStaticTextInst;

class CResolutionTestDialog {
public:
    bool Create();
    void Destroy();
    void Localise();
    void Relayout();
    void Open();
    void Process();
    void Render();

    bool IsActive() const { return m_bActive; }
    int32_t FramesLeft() const { return m_iFramesLeft; }
    QvAlertBoxInst* Alert() const { return m_pAlertInst; }
    QvStaticTextInst* CountDownText() const { return m_pCountDown; }

private:
    void Revert();

    QvAlertBoxType* m_pAlertType = nullptr;
    QvAlertBoxInst* m_pAlertInst = nullptr;
    QvStaticTextInst* m_pCountDown = nullptr;
    const char16_t* m_pTitle = nullptr;
    const char16_t* m_pMessage = nullptr;
    const char16_t* m_pButtons = nullptr;
    const char16_t* m_pCountDownFormat = nullptr;
    bool m_bActive = false;
    int32_t m_iFramesLeft = 0;
};

extern CResolutionTestDialog ResolutionTestDialog;

#pragma once
// Main screen 12, the way into the training course: a page on the course
// and the controls, and Continue, which plays the course as a local match
// in the boot-camp mode. The course tells the screen when its closing
// message was left; from then until the screen is shown again the page
// keeps only its first paragraph and Continue takes no input.
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvStaticTextInst;
struct QvTextBoxInst;
struct QvTextButtonInst;

class CPlayerTrainingScreen {
public:
    static constexpr int32_t c_iShortLines = 8, c_iLongLines = 10;
    static constexpr uint32_t c_uYellow = 0xFFFFFF00u, c_uRed = 0xFFFF4040u;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Deactivate();
    void Reactivate();
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // Told by the course when its closing message is left with Enter.
    void SetCourseFinished() { m_bCourseFinished = true; }
    bool IsCourseFinished() const { return m_bCourseFinished; }
    // Continue's steps before the match driver runs: the boot-camp mode
    // without power-ups, fresh match overlays, the sunny afternoon of the
    // first stadium.
    static void PrepareCourse();

    bool CanAct() const;
    bool IsOnScreen() const;

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvStaticGraphInst* m_pControlsPictorial = nullptr;
    QvStaticGraphInst* m_pPlayerPictorial = nullptr;
    QvTextBoxInst* m_apParagraphs[2] = {};
    QvStaticTextInst* m_apShortLines[c_iShortLines] = {};
    QvStaticTextInst* m_apLongLines[c_iLongLines] = {};
    QvTextButtonInst* m_pContinue = nullptr;
    const char16_t* m_pszContinueTip = nullptr;
    bool m_bCourseFinished = false;
};

extern CPlayerTrainingScreen PlayerTrainingScreen;

// Fills the screen's record and the course's finished-flag entry.
void InstallPlayerTrainingScreen();

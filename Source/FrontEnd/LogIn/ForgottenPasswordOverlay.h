#pragma once
// Overlay 4: the answers to the account's two security questions, whose
// right answers bring the password back into the log-in screen's box.
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvEditBoxInst;
struct QvTextButtonInst;

class CForgottenPasswordOverlay {
public:
    static constexpr int32_t c_iQuestionUnits = 64; // terminator included
    static constexpr int32_t c_iAnswerUnits = 32;
    static constexpr float c_fHeight = 224.0f, c_fMaxWidth = 1000.0f;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // The server's two questions, each cut within 64 units.
    void SetQuestions(const char16_t* first, const char16_t* second);
    // Wider question + 234, at most 1000 (the labels fitted to what is left).
    static float DialogWidth(float widestQuestion);

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvStaticGraphInst* m_pPicture = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pLogIn = nullptr;
    QvEditBoxInst* m_apAnswers[2] = {};
    char16_t m_aszQuestions[2][c_iQuestionUnits] = {};
    float m_fWidth = 400.0f;
    const char16_t* m_pszTitle = nullptr;
    const char16_t* m_pszMissingAnswer = nullptr;
    const char16_t* m_pszQuestionTip = nullptr;
    const char16_t* m_pszCancelTip = nullptr;
    const char16_t* m_pszLogInTip = nullptr;
};

extern CForgottenPasswordOverlay ForgottenPasswordOverlay;

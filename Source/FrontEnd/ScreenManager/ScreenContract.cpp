/*
 * Turns the shared slide and fade rules into QvGUITransition calls, and answers from a
 * transition's position and alpha, or from the ScreenManager's state, whether something may act.
 * Changes of place or alpha take the same 15 steps, except the two that place an object hidden at
 * once. Button reports and tool tips also pass through here.
 */
#include "FrontEnd/ScreenManager/ScreenContract.h"

#include <string>

#include "Application/Reporting/ErrorReporter.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "QvSystem/QvGUI/QvGUITransition.h"
#include "QvSystem/QvGUI/QvToolTip.h"

namespace ScreenContract {

namespace {
ButtonPressSink g_pfnSink = nullptr;
}

void PlaceScreenHidden(QvGUITransition& t, float hiddenX, float y) { t.Set(hiddenX, y, c_fFullAlpha); }

void ShowScreen(QvGUITransition& t, float y) { t.Start(c_iDelay, c_iSteps, c_fShownX, y, c_fFullAlpha); }

void HideScreen(QvGUITransition& t, float hiddenX, float y) { t.Start(c_iDelay, c_iSteps, hiddenX, y, c_fFullAlpha); }

// Aims at the target place, not the present one, so a screen dimmed in mid-slide still arrives.
// The dimmed alpha of 128 lies just under the 129 that CanAct asks for.
void DeactivateScreen(QvGUITransition& t) { t.Start(c_iDelay, c_iSteps, t.m_fTargetX, t.m_fTargetY, c_fDimmedAlpha); }

void ReactivateScreen(QvGUITransition& t) { t.Start(c_iDelay, c_iSteps, t.m_fTargetX, t.m_fTargetY, c_fFullAlpha); }

void PlaceOverlayHidden(QvGUITransition& t) { t.Set(t.m_fX, t.m_fY, 0.0f); }

void ShowOverlay(QvGUITransition& t) { t.Start(c_iDelay, c_iSteps, t.m_fTargetX, t.m_fTargetY, c_fFullAlpha); }

void HideOverlay(QvGUITransition& t) { t.Start(c_iDelay, c_iSteps, t.m_fTargetX, t.m_fTargetY, 0.0f); }

// One unit of slack: a screen hidden at -750 counts as on screen only right of -749.
bool IsOnScreen(const QvGUITransition& t, float hiddenX) { return t.m_fX > hiddenX + 1.0f; }

bool CanAct(const QvGUITransition& t, float hiddenX) { return IsOnScreen(t, hiddenX) && t.m_fAlpha >= c_fActingAlpha; }

bool IsOverlayVisible(const QvGUITransition& t) { return t.m_fAlpha > c_fOverlayVisibleAlpha; }

bool IsScreenPanelActive(int32_t screenId) {
    return ScreenManager.m_bNoModalDialog && ScreenManager.m_iMainScreen == screenId &&
           ScreenManager.m_iOverlay == CScreenManager::eOverlay_None;
}

bool IsOverlayPanelActive(int32_t overlayId) {
    return ScreenManager.m_bNoModalDialog && ScreenManager.m_iOverlay == overlayId;
}

void ReportButtonPress(const char* object, const char* button) {
    const std::string text = std::string(object) + ": " + button + " button pressed!";
    // A sink that is set takes the report instead of the error reporter, not in addition to it.
    if (g_pfnSink)
        g_pfnSink("UI", text.c_str(), 0);
    else
        ErrorReporter.ReportEvent("UI", text, 0);
}

void SetToolTip(const void* owner, const char16_t* text) {
    if (!ScreenManager.m_pToolTip) return;
    // The engine tells owners by a word; 0 means none, so no address maps to it.
    uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(owner));
    // Folds the upper half of the address in, so that widgets whose addresses differ only there
    // get different ids.
    id ^= static_cast<uint32_t>(reinterpret_cast<uintptr_t>(owner) >> 32);
    ScreenManager.m_pToolTip->SetText(id ? id : 1u, text);
}

void SetButtonPressSink(ButtonPressSink sink) { g_pfnSink = sink; }

} // namespace ScreenContract

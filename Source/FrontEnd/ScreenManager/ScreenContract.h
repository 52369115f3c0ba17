#pragma once
// What every screen, tab, overlay, bar and dialog of the front end shares:
// where main screens slide and overlays fade, when an object may act, when
// its panel takes the mouse, how a button press is reported and how a tool
// tip is set on the screen manager's shared tip.
//
// Main thread only.
#include <cstdint>

struct QvGUITransition;

namespace ScreenContract {

constexpr int32_t c_iDelay = 0;
constexpr int32_t c_iSteps = 15;
constexpr float c_fShownX = -20.0f;
constexpr float c_fHiddenX = -750.0f;
constexpr float c_fNewsHiddenX = -800.0f;
constexpr float c_fLogInHiddenX = -752.0f;
constexpr float c_fOptionsHiddenX = -1000.0f;
constexpr float c_fScreenY = 135.0f;
constexpr float c_fNewsY = 154.0f;
constexpr float c_fLogInY = 250.0f;
constexpr float c_fFullAlpha = 255.0f;
constexpr float c_fDimmedAlpha = 128.0f;
// An overlay at this alpha or below is neither updated nor drawn.
constexpr float c_fOverlayVisibleAlpha = 4.0f;
constexpr float c_fActingAlpha = 129.0f;

// A main screen: placed hidden at once, slid in or out at full alpha, dimmed
// under an overlay and back (at its current target place).
void PlaceScreenHidden(QvGUITransition& t, float hiddenX, float y);
void ShowScreen(QvGUITransition& t, float y);
void HideScreen(QvGUITransition& t, float hiddenX, float y);
void DeactivateScreen(QvGUITransition& t);
void ReactivateScreen(QvGUITransition& t);
// An overlay fades where it stands.
void PlaceOverlayHidden(QvGUITransition& t);
void ShowOverlay(QvGUITransition& t);
void HideOverlay(QvGUITransition& t);

// A screen or tab acts (Process, UpdateToolTips) only nearly slid in and
// not dimmed.
bool CanAct(const QvGUITransition& t, float hiddenX);
// Its widgets are updated while it is not slid out.
bool IsOnScreen(const QvGUITransition& t, float hiddenX);
// An overlay is updated and drawn above the near-transparent alpha.
bool IsOverlayVisible(const QvGUITransition& t);
// The panel's buttons respond: no modal dialog, the screen current, no
// overlay open; or for an overlay, no modal dialog and its own id.
bool IsScreenPanelActive(int32_t screenId);
bool IsOverlayPanelActive(int32_t overlayId);

// "<object>: <button> button pressed!", category "UI", value 0.
void ReportButtonPress(const char* object, const char* button);
// The shared tip shows the text, owned by the widget at that address.
void SetToolTip(const void* owner, const char16_t* text);

// Where the reports go (null: the error reporter); tests.
using ButtonPressSink = void (*)(const char* category, const char* text, int32_t value);
void SetButtonPressSink(ButtonPressSink sink);

} // namespace ScreenContract

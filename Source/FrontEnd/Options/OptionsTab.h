#pragma once
// What the options screen's five tabs share: the tab's dialog, panel and
// scene picture placed on the parent's transition, the column places of the
// widgets the layout leaves open, and small helpers for labels, tips and
// releases.
// Main thread only.
#include <cstdint>

#include "FrontEnd/UICommon/WidgetHelpers.h"

struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvStaticTextInst;
struct QvCheckBoxInst;
struct QvRadioButtonInst;
struct QvHorizSliderInst;
struct QvHorizSpinnerInst;
struct QvEditBoxInst;
struct QvTextButtonInst;
struct QvIconTextInst;
struct QvGUITransition;

namespace OptionsTab {

constexpr float c_fOffsetX = 28.0f, c_fOffsetY = 56.0f;
constexpr float c_fWidth = 973.0f, c_fHeight = 424.0f;
// Two columns of widgets, rows 40 apart, labels right-justified 10 left.
constexpr float c_fLeftColumn = 120.0f, c_fRightColumn = 560.0f;
constexpr float c_fFirstRow = 110.0f, c_fRowStep = 40.0f;
constexpr float c_fLabelWidth = 100.0f;

struct SShell {
    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pScene = nullptr;

    bool Create();
    void Destroy();
    // Placed and faded with the parent.
    void Animate(const QvGUITransition& parent);
    // Active under the parent's rule (input, main screen 9, no overlay, slid in).
    bool UpdateActivity(const QvGUITransition& parent);
};

// The tab acts: the parent slid in and not dimmed.
bool CanAct(const QvGUITransition& parent);

using UIWidgets::Free;

void SetButtonLabel(QvTextButtonInst* b, const char16_t* text);
void SetCheckLabel(QvCheckBoxInst* c, const char16_t* key);
void SetRadioLabel(QvRadioButtonInst* r, const char16_t* key);
void SetSliderLabel(QvHorizSliderInst* s, const char16_t* key);
void SetStaticText(QvStaticTextInst* t, const char16_t* key);
void SetHeading(QvIconTextInst* t, const char16_t* key);

bool IsOver(const QvCheckBoxInst* w);
bool IsOver(const QvRadioButtonInst* w);
bool IsOver(const QvHorizSliderInst* w);
bool IsOver(const QvTextButtonInst* w);
bool IsOver(const QvEditBoxInst* w);
// A transient button pressed this frame.
bool Fired(const QvTextButtonInst* b);

// A text of the UI glyph font centred on (x, y) of the screen.
void DrawCentredText(const char16_t* text, float x, float y, float size);

} // namespace OptionsTab

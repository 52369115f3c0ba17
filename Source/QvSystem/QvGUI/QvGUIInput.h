#pragma once
// What the input widgets share of their update and drawing.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"

struct QvGUIFontSettings;
struct QvGlyphFontInst;

// The start of an input widget's update: shown while the dialog and the
// widget are visible, the screen place from the dialog's; the answer is
// whether it takes input (dialog and widget active).
bool QvGUIBeginInput(QvGUIWidgetState& widget);
// The mouse within [x, x + width) x [y, y + height) of the screen place,
// while the widget is shown, takes input and the window has the focus.
bool QvGUIMouseInside(const QvGUIWidgetState& widget, bool input);
// The GUI font set for a widget's text: the settings' size and shadow
// offset, the widget's current colours; its quads emptied.
QvGlyphFontInst* QvGUIFontFor(const QvGUIFontSettings& settings, uint32_t textColour, uint32_t shadowColour);
// The GUI font's quads drawn.
void QvGUIFlushFont(QvGlyphFontInst* font);

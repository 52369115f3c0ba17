#pragma once
// The list both replay screens show in their tab: rows of 20 from y 81 of
// the tab's dialog, 15 visible, a scroll bar beside them, the hovered row's
// faint bar and the selections' bars over their rows. Main thread only.
#include <cstdint>

struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvVertScrollBarInst;

namespace ReplayList {

constexpr int32_t c_iVisibleRows = 15;
constexpr float c_fLeft = 20, c_fRight = 646, c_fTop = 81, c_fRowHeight = 20;

// A fresh listing of `count` rows starts at its top.
void ResetScroll(QvVertScrollBarInst* scrollBar, int32_t count);

// One frame of the list: the wheel and the keys scroll it while `active`,
// its first row kept within the count. Answers the row under the mouse, -1
// when none or while inactive.
int32_t Update(QvDialogBoxInst* dialog, QvVertScrollBarInst* scrollBar, bool active, int32_t count);

// Puts the bar over `row` while that row is one of the visible ones; hides
// it otherwise (no row, or scrolled out of view).
void PlaceBar(QvStaticGraphInst* bar, const QvVertScrollBarInst* scrollBar, int32_t row, int32_t count);

} // namespace ReplayList

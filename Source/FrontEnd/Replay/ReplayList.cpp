/*
 * Keeps a list's scroll bar, hovered row and selection bars in step with its row count, for
 * dialogs that own the widgets. The scroll position is kept in the scroll bar's m_iFirst, which
 * Update brings into range before PlaceBar should read it.
 */
#include "FrontEnd/Replay/ReplayList.h"

#include <algorithm>

#include "FrontEnd/UserInterface/UserInterface.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

namespace ReplayList {

void ResetScroll(QvVertScrollBarInst* scrollBar, int32_t count) {
    if (!scrollBar) return;
    scrollBar->m_iTotal = count;
    scrollBar->m_iPage = c_iVisibleRows;
    scrollBar->m_iFirst = 0;
}

int32_t Update(QvDialogBoxInst* dialog, QvVertScrollBarInst* scrollBar, bool active, int32_t count) {
    QvGUI.HandleScrollInput(scrollBar, active, c_iVisibleRows, count);
    scrollBar->m_iTotal = count;
    scrollBar->m_iPage = c_iVisibleRows;
    // The last page stays full: 20 rows allow a first row of at most 5, and 8 rows only 0.
    scrollBar->m_iFirst = std::clamp(scrollBar->m_iFirst, 0, std::max(0, count - c_iVisibleRows));
    return active && UserInterface.UpdateListHoverSilent(dialog, c_fLeft, c_fRight, c_fTop, c_fRowHeight, scrollBar,
                                                         c_iVisibleRows, count)
               ? UserInterface.m_iHoveredRow
               : -1;
}

void PlaceBar(QvStaticGraphInst* bar, const QvVertScrollBarInst* scrollBar, int32_t row, int32_t count) {
    const int32_t k = row - scrollBar->m_iFirst;
    bar->IsVisible = row >= 0 && row < count && k >= 0 && k < c_iVisibleRows;
    bar->SetRect(c_fLeft, c_fTop + c_fRowHeight * (float)k - 2, 627, 23);
}

} // namespace ReplayList

#pragma once
// The widget kinds the GUI tests empty at their end, owners before the kinds
// they own Insts of, so no owner outlives what it holds.
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizScrollBar.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvRadioButton.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvGUI/QvVertSpinner.h"

namespace GuiTest {

// The kinds every other widget is made of.
inline void ReleaseTextKinds() {
    QvIconText.ReleaseAllInsts();
    QvIconText.ReleaseAllTypes();
    QvStaticText.ReleaseAllInsts();
    QvStaticText.ReleaseAllTypes();
    QvStaticGraph.ReleaseAllInsts();
    QvStaticGraph.ReleaseAllTypes();
}

// The input kinds, then the text kinds.
inline void ReleaseInputKinds() {
    // The scroll bars own graph buttons.
    QvVertScrollBar.ReleaseAllInsts();
    QvVertScrollBar.ReleaseAllTypes();
    QvHorizScrollBar.ReleaseAllInsts();
    QvHorizScrollBar.ReleaseAllTypes();
    QvTextBox.ReleaseAllInsts();
    QvTextBox.ReleaseAllTypes();
    QvEditBox.ReleaseAllInsts();
    QvEditBox.ReleaseAllTypes();
    QvTextButton.ReleaseAllInsts();
    QvTextButton.ReleaseAllTypes();
    QvGraphButton.ReleaseAllInsts();
    QvGraphButton.ReleaseAllTypes();
    QvCheckBox.ReleaseAllInsts();
    QvCheckBox.ReleaseAllTypes();
    QvRadioButton.ReleaseAllInsts();
    QvRadioButton.ReleaseAllTypes();
    ReleaseTextKinds();
}

// The owners of edit boxes, scroll bars and graph buttons, before the input
// kinds.
inline void ReleaseCompoundKinds() {
    QvHorizSpinner.ReleaseAllInsts();
    QvHorizSpinner.ReleaseAllTypes();
    QvVertSpinner.ReleaseAllInsts();
    QvVertSpinner.ReleaseAllTypes();
    QvRichEditBox.ReleaseAllInsts();
    QvRichEditBox.ReleaseAllTypes();
}

// The alert boxes, before the dialog boxes and signs they are made of.
inline void ReleaseAlertKinds() {
    QvAlertBox.ReleaseAllInsts();
    QvAlertBox.ReleaseAllTypes();
    QvDialogBox.ReleaseAllInsts();
    QvDialogBox.ReleaseAllTypes();
    QvDialogSign.ReleaseAllInsts();
    QvDialogSign.ReleaseAllTypes();
}

} // namespace GuiTest

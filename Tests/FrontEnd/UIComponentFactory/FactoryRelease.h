#pragma once
// What the component factory's templates leave behind, in the order its
// owners need: the factory and the icons, then the kinds its templates make.
#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "GuiRelease.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvVertDivider.h"

namespace GuiTest {

inline void ReleaseFactoryKinds() {
    UIComponentFactory.Destroy();
    IconManager.Destroy();
    QvDialogBox.ReleaseAllInsts();
    QvDialogBox.ReleaseAllTypes();
    QvVertDivider.ReleaseAllInsts();
    QvVertDivider.ReleaseAllTypes();
    QvProgressBar.ReleaseAllInsts();
    QvProgressBar.ReleaseAllTypes();
    QvHorizSlider.ReleaseAllInsts();
    QvHorizSlider.ReleaseAllTypes();
    ReleaseCompoundKinds();
    ReleaseInputKinds();
}

} // namespace GuiTest

#pragma once
// The front end's quick menu look the menu tests share: item rows 32 high
// from the menu's y + 12, the name column from x + 56, the item box's texel
// bands those of the asset tree's 128-texel item box texture.
#include "QvSystem/QvGUI/QvQuickMenu.h"

namespace GuiTest {

inline void SetFrontEndQuickLook(QvQuickMenuType* type) {
    type->SetTextPads(4, 8, 4, 4);
    type->SetBorders(24, 32, 24, 32);
    type->SetContentOffsets(12, 20, 12, 20);
    type->SetColumns(32, 8, 12);
    type->SetIconPlace(4, 2, 28, 28);
    type->SetItemBoxHorizFrame(0, 24, 45, 52, 32, 0);
    type->SetItemBoxVertFrame(0, 24, 36, 32, 0);
    type->SetSelectorHorizFrame(0, 12, 12, 0);
    type->SetSelectorVertFrame(0, 12, 12, 0);
    type->SetFont(24, 24, 0xFF000000, 0xFFFFFFFF, 0xFF808080);
}

} // namespace GuiTest

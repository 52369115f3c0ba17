// The dialog sign, the tab menu and the group box on the null backends: the
// sign picked by its index, the tab menu's open top edge, its shown and
// selected tabs, the group box's label and its opening, the state textures
// and sounds, and the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "QvSystem/QvGUI/QvGroupBox.h"
#include "QvSystem/QvGUI/QvTabMenu.h"

using namespace GuiTest;

namespace {

// Runs the three widgets through DrawInDialog and checks the quads it returns by their index. A
// framed panel draws nine quads row by row, so 0 is the top left corner, 1 the top middle and 4
// the centre; the group box's hollow frame has eight, with its label's glyphs after them. Updates
// run with the dialog at (100, 200), so expected screen positions are the widget's rectangle plus
// that corner. The file cases save, release everything, check that no texture is left and load
// again, so that what they read can only come from the files.
class GuiFramesTest : public GuiInputFixture {
protected:
    void TearDown() override {
        // Each owns parts of the kinds the input fixture empties.
        QvTabMenu.ReleaseAllInsts();
        // Instances are released before the Types they were made from, for each of the three
        // kinds.
        QvTabMenu.ReleaseAllTypes();
        QvGroupBox.ReleaseAllInsts();
        QvGroupBox.ReleaseAllTypes();
        QvDialogSign.ReleaseAllInsts();
        QvDialogSign.ReleaseAllTypes();
        QvGUI.ReleaseFont();
        GuiInputFixture::TearDown();
    }
    std::vector<Quad> Draw(const Input& in, const std::function<void()>& update, const std::function<void()>& render) {
        return DrawInDialog(in, update, render);
    }
    // Normal, mouse-over and inactive textures are T0 to T2 and the sound is S0. The 32 is the
    // length of the tabs' text, not a texture width.
    QvTabMenuType* MakeTabMenuType() {
        QvTabMenuType* type = nullptr;
        EXPECT_TRUE(QvTabMenu.CreateType(type, "Tabs", 32));
        // The order is start inset, start border, end border, end inset: borders of 10 and 6 with
        // no insets. The top edge case takes its numbers from here.
        type->SetHorizFrameValues(0, 10, 6, 0);
        type->SetVertFrameValues(0, 8, 8, 0);
        type->SetTopEdge(150, 0);
        EXPECT_TRUE(type->LoadTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str()));
        EXPECT_TRUE(type->LoadSoundType(S(0).c_str()));
        return type;
    }
    QvTabMenuInst* MakeTabMenu(QvTabMenuType* type, int32_t tabs) {
        QvTabMenuInst* menu = nullptr;
        EXPECT_TRUE(type->CreateInst(menu, "Tabs", tabs));
        menu->SetRect(10, 40, 400, 300);
        // Tab positions count from the dialog's corner and not from the panel's, which is why TabX
        // adds 100 and not 110. Going by the instance's own count makes a menu without tabs work
        // here too.
        for (int32_t i = 0; i < menu->m_iTabCount; ++i) menu->m_ppTabs[i]->SetRect(20 + 60.0f * i, 20, 50, 20);
        return menu;
    }
    static float TabX(int i) { return 100 + 20 + 60.0f * i; } // on screen
};

// ---------------------------------------------------------------- dialog sign

TEST_F(GuiFramesTest, TheSignIndexPicksTheTextureAndEachSignKeepsItsOwn) {
    QvDialogSignType* type = nullptr;
    ASSERT_TRUE(QvDialogSign.CreateType(type, "Sign"));
    ASSERT_TRUE(type->LoadTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str(), T(3).c_str()));
    QvDialogSignInst* a = nullptr;
    QvDialogSignInst* b = nullptr;
    ASSERT_TRUE(type->CreateInst(a, "A"));
    ASSERT_TRUE(type->CreateInst(b, "B"));
    // The graph inside the sign is what gets drawn, so it is given the rectangle.
    a->m_pGraph->SetRect(0, 0, 80, 80);
    b->m_pGraph->SetRect(100, 0, 80, 80);
    struct Case {
        int32_t index;
        int texture; // -1: none
    };
    // There are four signs, 0 to 3. An index on either side of that range shows no texture, yet
    // the sign still draws its quads.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, -1}, {-1, -1}};
    for (const Case& c : cases) {
        a->m_iSignIndex = c.index;
        // Both signs share one Type; b stays at 2 to show that a's index does not reach it.
        b->m_iSignIndex = 2;
        const auto q = Draw(
            {},
            [&] {
                a->Update();
                b->Update();
            },
            [&] {
                a->Render();
                b->Render();
            });
        // Nine quads for each sign: a has 0 to 8 and b has 9 to 17, so their centres are 4 and 13.
        ASSERT_EQ(q.size(), 18u) << c.index;
        const QvTextureType* expected = c.texture >= 0 ? type->m_aSigns[c.texture].m_pType : nullptr;
        EXPECT_EQ(a->m_pGraph->m_pSprite->m_pTexture, expected) << c.index;
        EXPECT_EQ(q[4].texture, expected ? expected->m_pTex : nullptr) << c.index;
        EXPECT_EQ(q[13].texture, type->m_aSigns[2].m_pType->m_pTex) << c.index;
        // No borders are set, so the centre quad alone spans the sign, and its texture coordinate
        // runs to 1.
        EXPECT_FLOAT_EQ(q[4].left, 100) << c.index; // the whole picture over the rectangle
        EXPECT_FLOAT_EQ(q[4].u1, 1) << c.index;
    }
}

TEST_F(GuiFramesTest, SignSlotsCreateLoadAndMoveReferences) {
    QvDialogSignType* type = nullptr;
    ASSERT_TRUE(QvDialogSign.CreateType(type, "Sign"));
    ASSERT_TRUE(type->LoadSignTextureType(1, T(1).c_str()));
    QvTextureType* loaded = type->m_aSigns[1].m_pType;
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->m_bLoaded);
    // Creating fills the slot with a texture Type by name without loading a file, whereas the load
    // above does both.
    ASSERT_TRUE(type->CreateSignTextureType(0, "UI/Unloaded"));
    EXPECT_FALSE(type->m_aSigns[0].m_pType->m_bLoaded);
    // Slot numbers outside 0 to 3 are refused: creating returns false and setting returns null.
    EXPECT_FALSE(type->CreateSignTextureType(4, "UI/Nowhere"));
    EXPECT_EQ(type->SetSignTextureType(-1, loaded), nullptr);

    // Moving the loaded texture into slot 3: one more reference, none taken
    // from slot 1; setting the one held changes nothing.
    EXPECT_EQ(loaded->m_iRefs, 1);
    EXPECT_EQ(type->SetSign3TextureType(loaded), loaded);
    EXPECT_EQ(loaded->m_iRefs, 2);
    EXPECT_EQ(type->SetSign3TextureType(loaded), loaded);
    EXPECT_EQ(loaded->m_iRefs, 2);
    // Setting null empties slot 3 and gives back its reference only; slot 1 still holds the
    // texture, so the count ends at 1 and not 0.
    EXPECT_EQ(type->SetSign3TextureType(nullptr), nullptr);
    EXPECT_EQ(loaded->m_iRefs, 1);
}

TEST_F(GuiFramesTest, SignFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.DialogSignTypeDir);
    QvDialogSignType* type = nullptr;
    ASSERT_TRUE(QvDialogSign.CreateType(type, "Saved"));
    // Slots 1 and 3 are left empty on purpose, so the file has to keep each texture in its own
    // slot and not close the gaps.
    ASSERT_TRUE(type->LoadTextureTypes(T(3).c_str(), nullptr, T(5).c_str(), nullptr));
    ASSERT_TRUE(type->Save());
    QvDialogSignInst* sign = nullptr;
    ASSERT_TRUE(type->CreateInst(sign, "Saved"));
    // The sign has a position, size and colour of its own beside the rectangle of its graph, and
    // the file has to keep both.
    sign->m_Position = {1, 2};
    sign->m_Size = {64, 48};
    sign->m_uColour = 0x11223344;
    sign->m_pGraph->SetRect(5, 6, 7, 8);
    ASSERT_TRUE(sign->Save());
    sign->Release();
    type->Release();
    // With no texture left alive, the ones found after loading must have been brought back by the
    // sign file.
    ASSERT_EQ(QvTexture.m_iTypeCount, 0);

    ASSERT_TRUE(QvDialogSign.LoadType(type, "Saved")) << AllMessages();
    ASSERT_NE(type->m_aSigns[0].m_pType, nullptr);
    EXPECT_STREQ(type->m_aSigns[0].m_pType->m_szName, T(3).c_str());
    EXPECT_EQ(type->m_aSigns[1].m_pType, nullptr);
    EXPECT_NE(type->m_aSigns[2].m_pType, nullptr);
    ASSERT_TRUE(type->LoadInst(sign, "Saved")) << AllMessages();
    EXPECT_FLOAT_EQ(sign->m_Position.y, 2);
    EXPECT_FLOAT_EQ(sign->m_Size.x, 64);
    EXPECT_EQ(sign->m_uColour, 0x11223344u);
    EXPECT_FLOAT_EQ(sign->m_pGraph->m_Size.y, 8);
}

// ---------------------------------------------------------------- tab menu

TEST_F(GuiFramesTest, TheTopEdgeOpensUpToTheTabsPlace) {
    // Borders 10 and 6: the top middle starts at start + 8, or past a panel
    // narrower than both at start + 16 - width / 2; the rest is the frame.
    struct Case {
        float width;
        float topMiddleLeft;
    };
    // Both come from 150 + 16 - half, where half is half of the smaller of the width and the
    // borders' sum of 16. At width 400 that is 8, giving 268 on screen; at width 10 it is 5,
    // giving 271.
    const Case cases[] = {{400, 110 + 150 + 8}, {10, 110 + 150 + 16 - 5}};
    QvTabMenuType* type = MakeTabMenuType();
    // Without tabs the panel's nine quads are all that is drawn.
    QvTabMenuInst* menu = MakeTabMenu(type, 0);
    for (const Case& c : cases) {
        menu->m_Size.x = c.width;
        const auto q = Draw(
            {}, [&] { menu->Update(); }, [&] { menu->Render(); });
        ASSERT_EQ(q.size(), 9u) << c.width;
        EXPECT_FLOAT_EQ(q[1].left, c.topMiddleLeft) << c.width;
        // The opening only moves the left end of the top middle; its right end still meets the
        // corner.
        EXPECT_FLOAT_EQ(q[1].right, q[2].left) << c.width;
        // The texture still starts at the border, 10 of 32, although the quad starts further
        // right: the span is squeezed into the shorter quad, not cut.
        EXPECT_FLOAT_EQ(q[1].u0, 10.0f / 32) << c.width; // the full texture span
        EXPECT_FLOAT_EQ(q[4].left, q[3].right) << c.width; // the centre is there
        EXPECT_FLOAT_EQ(q[0].left, 110) << c.width;
        EXPECT_FLOAT_EQ(q[0].top, 240) << c.width;
    }
}

TEST_F(GuiFramesTest, ShownTabsAreUpdatedAndDrawnAndTheLastSelectedWins) {
    QvTabMenuType* type = MakeTabMenuType();
    QvTabMenuInst* menu = MakeTabMenu(type, 3);
    // The tabs are radio buttons from creation on, which is what lets one click deselect the
    // others further down.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->m_ppTabs[i]->m_iMode, QvButtonMode_Radio);
    auto update = [&] { menu->Update(); };
    auto render = [&] { menu->Render(); };

    // None shown: the panel alone, and the selection as it was.
    menu->m_ppTabs[1]->IsSelected = true;
    auto q = Draw({}, update, render);
    EXPECT_EQ(q.size(), 9u);
    EXPECT_EQ(menu->m_iSelectedTab, 0);

    // Several selected at once: the last of the shown ones.
    menu->m_iShownTabs = 3;
    menu->m_ppTabs[0]->IsSelected = true;
    menu->m_ppTabs[2]->IsSelected = true;
    q = Draw({}, update, render);
    EXPECT_EQ(menu->m_iSelectedTab, 2);
    // Nine quads for the panel and nine for each of three tabs, 36 in all; the empty labels add
    // none.
    EXPECT_EQ(q.size(), 9u + 3 * 9u);
    // Tab 2 is still selected but no longer shown, so the last selected one among tabs 0 and 1
    // wins.
    menu->m_iShownTabs = 2;
    Draw({}, update, render);
    EXPECT_EQ(menu->m_iSelectedTab, 1);

    // A click on the first tab selects it alone (its group deselected).
    menu->m_iShownTabs = 3;
    // Deselected first, so that the click has something to change.
    menu->m_ppTabs[0]->IsSelected = false;
    // A tab's top is at 200 + 20 = 220, so y = 225 is inside it. The frame with the button up
    // makes the next one a fresh press, and the press alone selects.
    Draw({.x = TabX(0) + 5, .y = 225, .buttons = 0}, update, render);
    Draw({.x = TabX(0) + 5, .y = 225, .buttons = 1}, update, render);
    EXPECT_EQ(menu->m_iSelectedTab, 0);
    EXPECT_TRUE(menu->m_ppTabs[0]->IsSelected);
    EXPECT_FALSE(menu->m_ppTabs[1]->IsSelected);
    EXPECT_FALSE(menu->m_ppTabs[2]->IsSelected);
}

TEST_F(GuiFramesTest, ShownTabsAreHeldWithinTheTabCount) {
    QvTabMenuType* type = MakeTabMenuType();
    QvTabMenuInst* menu = MakeTabMenu(type, 2);
    // The update writes the held value back into the field: 5 becomes 2, the number of tabs, and
    // -3 becomes 0.
    const int32_t asked[] = {5, -3, 2};
    const int32_t held[] = {2, 0, 2};
    for (size_t i = 0; i < std::size(asked); ++i) {
        menu->m_iShownTabs = asked[i];
        const auto q = Draw(
            {}, [&] { menu->Update(); }, [&] { menu->Render(); });
        EXPECT_EQ(menu->m_iShownTabs, held[i]) << asked[i];
        EXPECT_EQ(q.size(), 9u + 9u * (size_t)held[i]) << asked[i];
    }
    // Drawn without an update after the owner set too many.
    menu->m_iShownTabs = 7;
    Null()->ClearDraws();
    // No update has corrected the 7, so Render must keep to the two tabs by itself or it would
    // read past the end of the tab array.
    menu->Render();
    EXPECT_EQ(Quads().size(), 9u + 2 * 9u);

    QvTabMenuInst* none = MakeTabMenu(type, 0);
    // With no tabs at all, any number asked for has to come down to 0.
    none->m_iShownTabs = 4;
    const auto q = Draw(
        {}, [&] { none->Update(); }, [&] { none->Render(); });
    EXPECT_EQ(q.size(), 9u);
}

TEST_F(GuiFramesTest, PanelAndGroupBoxStateTexturesAndTheMouseOverSound) {
    QvTabMenuType* menuType = MakeTabMenuType();
    // No tabs, so the panel is the only part of the menu that reacts to the pointer.
    QvTabMenuInst* menu = MakeTabMenu(menuType, 0);
    QvGroupBoxType* boxType = nullptr;
    ASSERT_TRUE(QvGroupBox.CreateType(boxType, "Group", 32));
    ASSERT_TRUE(boxType->LoadTextureTypes(T(3).c_str(), T(4).c_str(), T(5).c_str()));
    ASSERT_TRUE(boxType->LoadSoundType(S(1).c_str()));
    QvGroupBoxInst* box = nullptr;
    ASSERT_TRUE(boxType->CreateInst(box, "Group"));
    // Sharing one place lets a single pointer script drive both widgets; sound 0 is then the
    // panel's and 1 the box's.
    box->SetRect(10, 40, 400, 300); // the same place as the panel

    struct Step {
        Input in;
        bool enabled;
        int texture; // 0 normal, 1 mouse-over, 2 inactive
        std::vector<int> heard;
    };
    // On screen both cover (110, 240) to (510, 540). Entering sounds once and moving about inside
    // is silent. Enabling them again under a resting or moving pointer counts as a new entry, so
    // step 4 sounds again. In the last step the pointer is still inside, but without the window's
    // focus that does not count.
    const Step steps[] = {
        {{.x = 50, .y = 50}, true, 0, {}},       {{.x = 200, .y = 300}, true, 1, {0, 1}},
        {{.x = 210, .y = 300}, true, 1, {}},     {{.x = 210, .y = 300}, false, 2, {}},
        {{.x = 220, .y = 300}, true, 1, {0, 1}}, {{.x = 220, .y = 300, .focus = 0}, true, 0, {}},
    };
    Draw(
        {}, [&] {}, [&] {});
    // Discards whatever has been heard so far, so that each step's list holds its own sounds only.
    Heard();
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        menu->IsEnabled = box->IsEnabled = s.enabled;
        // The state texture is put on the sprite by the update, so nothing needs to be rendered
        // for these checks.
        Draw(
            s.in,
            [&] {
                menu->Update();
                box->Update();
            },
            [&] {});
        EXPECT_EQ(menu->m_pSprite->m_pTexture, menuType->m_aTextures[s.texture].m_pType) << i;
        EXPECT_EQ(box->m_pSprite->m_pTexture, boxType->m_aTextures[s.texture].m_pType) << i;
        // The label is handed the box's state each frame: active while the box is enabled, and
        // mouse-over only when the box itself is.
        EXPECT_EQ(box->m_pLabel->IsActive, s.enabled) << i;
        EXPECT_EQ(box->m_pLabel->IsMouseOver, s.texture == 1) << i;
        EXPECT_EQ(Heard(), s.heard) << i;
    }

    // A texture released is taken off the sprites that show it.
    menuType->ReleaseTextureType(QvTabMenuType::Normal);
    boxType->ReleaseTextureType(QvGroupBoxType::Normal);
    EXPECT_EQ(menu->m_pSprite->m_pTexture, nullptr);
    EXPECT_EQ(box->m_pSprite->m_pTexture, nullptr);
    EXPECT_EQ(menuType->m_aTextures[QvTabMenuType::Normal].m_pType, nullptr);
}

TEST_F(GuiFramesTest, TabMenuFilesReadBackAndALoadReplacesTheTabButtonType) {
    AssetFolder(QvConfig.TabMenuTypeDir);
    QvTabMenuType* type = MakeTabMenuType();
    type->SetTopEdge(150, 333);
    // Changed from what creation gives, so the value can be recognised on the tab button Type the
    // load makes.
    type->m_pTabType->SetTextMargins(8, 8, 0, 0);
    ASSERT_TRUE(type->Save());
    QvTabMenuInst* menu = MakeTabMenu(type, 3);
    menu->IsEnabled = false;
    menu->m_uColour = 0x80402010;
    menu->m_ppTabs[2]->m_pLabel->m_pText->SetText(u"Options");
    ASSERT_TRUE(menu->Save());
    // Released before the load below replaces the tab button Type that its tabs were made from.
    menu->Release();

    // Loaded into the Type that has its tab button Type: that one goes.
    ASSERT_EQ(QvTextButton.m_iTypeCount, 1);
    // Copied, because the load releases the Type that owns the name.
    const std::string tabTypeName = type->m_pTabType->m_szName;
    ASSERT_TRUE(type->Load()) << AllMessages();
    EXPECT_EQ(QvTextButton.m_iTypeCount, 1);
    ASSERT_NE(type->m_pTabType, nullptr);
    // The replacement carries the same name, and its one reference is the menu Type's own, so
    // releasing the menu Type frees it too.
    EXPECT_EQ(QvTextButton.FindType(tabTypeName.c_str()), type->m_pTabType);
    EXPECT_EQ(type->m_pTabType->m_iRefs, 1);
    type->Release();
    ASSERT_EQ(QvTextButton.m_iTypeCount, 0);
    ASSERT_EQ(QvTexture.m_iTypeCount, 0);

    // A Type made by LoadType has its tab buttons sized by the file.
    ASSERT_TRUE(QvTabMenu.LoadType(type, "Tabs")) << AllMessages();
    // LoadType is given no length; 32 comes from the file and is passed on to the tab buttons'
    // labels.
    EXPECT_EQ(type->m_iTabTextLength, 32);
    ASSERT_NE(type->m_pTabType, nullptr);
    EXPECT_EQ(type->m_pTabType->m_iLabelMaxLength, 32);
    EXPECT_FLOAT_EQ(type->m_pTabType->m_fMarginLeft, 8);
    EXPECT_FLOAT_EQ(type->m_fTopEdgeEnd, 333);
    EXPECT_EQ(type->m_HorizFrame.m_iStartBorder, 10);
    EXPECT_NE(type->m_aTextures[QvTabMenuType::Inactive].m_pType, nullptr);
    EXPECT_NE(type->m_MouseOverSound.m_pType, nullptr);
    ASSERT_TRUE(type->LoadInst(menu, "Tabs")) << AllMessages();
    EXPECT_FALSE(menu->IsEnabled);
    EXPECT_EQ(menu->m_uColour, 0x80402010u);
    // The tab count comes from the instance file, and the load makes that many tabs before their
    // own values are read back.
    ASSERT_EQ(menu->m_iTabCount, 3);
    EXPECT_FLOAT_EQ(menu->m_ppTabs[1]->m_Position.x, 80);
    EXPECT_EQ(menu->m_ppTabs[2]->m_iMode, QvButtonMode_Radio);
    EXPECT_EQ(std::u16string(menu->m_ppTabs[2]->m_pLabel->m_pText->m_pText), u"Options");
}

TEST_F(GuiFramesTest, ATabMenuInstFileWithATabCountOutOfRangeDoesNotLoad) {
    QvTabMenuType* type = MakeTabMenuType();
    const std::string dir = AssetFolder(QvConfig.TabMenuInstDir);
    QvTabMenuInst* saved = nullptr;
    // Saved without tabs, so that no tab data follows the count and the file ends with it.
    ASSERT_TRUE(type->CreateInst(saved, "Bad", 0));
    ASSERT_TRUE(saved->Save());
    saved->Release();
    const std::string path = dir + "Bad" + QvConfig.TabMenuInstExt;
    const std::string file = TestSupport::ReadFileBytes(path);
    ASSERT_GE(file.size(), 3u);
    ASSERT_EQ(file.substr(file.size() - 3), "0\r\n"); // the tab count last
    for (const char* count : {"-1", "65", "2000000000"}) {
        // Everything but the last three bytes, the 0 and its line end, is kept, so the count is
        // the only thing that differs from a file that loads.
        TestSupport::WriteFileBytes(path, file.substr(0, file.size() - 3) + count + "\r\n");
        QvTabMenuInst* menu = nullptr;
        EXPECT_FALSE(type->LoadInst(menu, "Bad")) << count;
        // A failed load still hands out an instance. It has no tabs, has to stand an update and a
        // render, and is released by the caller.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_iTabCount, 0) << count;
        menu->m_iShownTabs = 3;
        Draw(
            {}, [&] { menu->Update(); }, [&] { menu->Render(); });
        menu->Release();
    }
    // None of the refused files may leave tab buttons behind.
    EXPECT_EQ(QvTextButton.m_iInstCount, 0);
}

// ---------------------------------------------------------------- group box

TEST_F(GuiFramesTest, TheLabelSitsInTheTopEdgeAndGetsItsFullOpening) {
    // The label's width is measured with the GUI font, so the font has to exist before the box is
    // updated.
    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
    QvGroupBoxType* type = nullptr;
    ASSERT_TRUE(QvGroupBox.CreateType(type, "Group", 64));
    type->SetHorizFrameValues(0, 12, 4, 0);
    type->SetVertFrameValues(0, 8, 8, 0);
    // The label is moved 6 right and 2 down from its place in the top edge.
    type->SetLabelOffset(6, 2);
    // A different colour for each state, so the glyph colour checked at the end also tells that
    // the normal one was used.
    type->m_pLabelType->SetFont(16, 20, 0, 0xFF00FF00, 0xFF00FF01, 0xFF00FF02, 0xFF00FF03);
    ASSERT_TRUE(type->LoadTextureTypes(T(0).c_str(), nullptr, nullptr));
    QvGroupBoxInst* box = nullptr;
    ASSERT_TRUE(type->CreateInst(box, "Group"));
    // Borders 12 and 4: the opening begins after half of them (or past a
    // box narrower than both) and runs on past a box the label outgrows.
    struct Case {
        const char16_t* label;
        float width;
    };
    // A box with room for its label, one narrower than its label, and one narrower than its two
    // borders together, 10 against 16.
    const Case cases[] = {{u"Sound", 300}, {u"A label longer than its box", 60}, {u"Tiny box", 10}};
    for (const Case& c : cases) {
        box->SetRect(20, 50, c.width, 120);
        box->m_pLabel->SetText(c.label);
        // The font instance is shared and measures at its current character size, so it is set to
        // the label's 16 by 20 before the expected width is taken.
        QvGUI.m_pFontInst->m_fCharacterWidth = 16;
        QvGUI.m_pFontInst->m_fCharacterHeight = 20;
        const float w = QvGUI.m_pFontInst->GetTextWidth(c.label);
        ASSERT_GT(w, 0.0f);
        const auto q = Draw(
            {}, [&] { box->Update(); }, [&] { box->Render(); });
        const std::string name = std::string(c.label, c.label + 5);
        // Border plus offset: 20 + 12 + 6 = 38, counted from the dialog.
        EXPECT_FLOAT_EQ(box->m_pLabel->m_Position.x, 20 + 12 + 6) << name;
        // Half the text height above the box's top centres the label on the edge, and the offset
        // then lowers it: 50 - 10 + 2 = 42.
        EXPECT_FLOAT_EQ(box->m_pLabel->m_Position.y, 50 - 10 + 2) << name;
        EXPECT_FLOAT_EQ(box->m_pLabel->m_Size.x, w) << name;
        EXPECT_FLOAT_EQ(box->m_pLabel->m_Size.y, 20) << name;
        ASSERT_GE(q.size(), 8u) << name;
        const float half = std::min(c.width, 16.0f) / 2;
        // The offset is left free on both sides of the text, hence twice 6. At width 300, half is
        // 8 and the edge resumes at 140 + w; at width 10 it is 5, giving 143 + w.
        EXPECT_FLOAT_EQ(q[1].left, 120 + 2 * 6 + w + 16 - half) << name;
        EXPECT_FLOAT_EQ(q[0].left, 120) << name;
        // The right corner stays at the box's own edge even when the opening runs past it.
        EXPECT_FLOAT_EQ(q[2].right, 120 + c.width) << name;
        EXPECT_FLOAT_EQ(q[0].top, 250) << name;
        // The label's text follows the hollow frame's eight quads.
        EXPECT_GT(q.size(), 8u) << name;
        EXPECT_EQ(q[8].colour, 0xFF00FF00u) << name;
    }
}

TEST_F(GuiFramesTest, GroupBoxFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.GroupBoxTypeDir);
    QvGroupBoxType* type = nullptr;
    ASSERT_TRUE(QvGroupBox.CreateType(type, "Saved", 24));
    type->SetLabelOffset(3, -1.5f);
    // Four different values, so that any two swapped in the file would show.
    type->SetHorizFrameValues(1, 2, 3, 4);
    // Only the mouse-over slot is filled; the normal one must come back empty and not take its
    // texture.
    ASSERT_TRUE(type->LoadTextureTypes(nullptr, T(1).c_str(), nullptr));
    ASSERT_TRUE(type->LoadSoundType(S(2).c_str()));
    ASSERT_TRUE(type->Save());
    QvGroupBoxInst* box = nullptr;
    ASSERT_TRUE(type->CreateInst(box, "Saved"));
    box->IsEnabled = false;
    box->SetRect(1, 2, 30, 40);
    box->m_uColour = 0x01020304;
    box->m_pLabel->SetText(u"Video");
    ASSERT_TRUE(box->Save());
    box->Release();
    type->Release();
    // As with the signs, no texture may be alive here, or the load could pass without restoring
    // it.
    ASSERT_EQ(QvTexture.m_iTypeCount, 0);

    ASSERT_TRUE(QvGroupBox.LoadType(type, "Saved")) << AllMessages();
    // A negative fraction, so both the sign and the part after the point have to survive the file.
    EXPECT_FLOAT_EQ(type->m_LabelOffset.y, -1.5f);
    EXPECT_EQ(type->m_HorizFrame.m_iEndInset, 4);
    EXPECT_EQ(type->m_aTextures[QvGroupBoxType::Normal].m_pType, nullptr);
    EXPECT_NE(type->m_aTextures[QvGroupBoxType::MouseOver].m_pType, nullptr);
    EXPECT_NE(type->m_MouseOverSound.m_pType, nullptr);
    // LoadType takes no label length; the 24 given at creation has to be read back.
    EXPECT_EQ(type->m_iLabelMaxLength, 24);
    ASSERT_TRUE(type->LoadInst(box, "Saved")) << AllMessages();
    EXPECT_FALSE(box->IsEnabled);
    EXPECT_FLOAT_EQ(box->m_Size.y, 40);
    EXPECT_EQ(box->m_uColour, 0x01020304u);
    // The text belongs to the label inside the box, so the box's file has to carry its parts as
    // well.
    EXPECT_EQ(std::u16string(box->m_pLabel->m_pText), u"Video");
}

} // namespace

// The pop-up menus on the null backends with the GUI's glyph font: the quick
// menu's keys, mouse, sounds, place on screen and item box; the menu bar's
// menus and items, its box and its use inside a dialog's context; the list
// menu's keys and mouse; the item lists' look-ups and removals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QuickMenuLook.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDropDownMenu.h"
#include "QvSystem/QvGUI/QvListMenu.h"
#include "QvSystem/QvGUI/QvQuickMenu.h"

using namespace GuiTest;

namespace {

using QM = QvQuickMenuType;

// Adds to the input fixture what the menus need: a font for the GUI and the 128 by 128 box texture
// whose texels the cell tests count in. The quick menu tests build their menu through QuickMenu,
// which makes the type, fills in the items and opens it through Open. They then run frames with
// one key or mouse state and read back the pick, the selection and the open flag. The fixtures for
// the menu bar and the list menu derive from this one and build their own type and instance on
// top.
class GuiMenusTest : public GuiInputFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, as the texture written below joins the "UI" files it lays
        // down. A failed ASSERT in a gtest SetUp keeps the test body from running.
        GuiInputFixture::SetUp();
        ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
        // At 128 texels a side, a cell border at texel 24 is expected at the texture coordinate 24
        // / 128.
        TextureFiles::WriteTGA("Assets/Texture/UI/Box.tga", 128, 128);
    }
    void TearDown() override {
        // The menus own static texts and static graphs.
        QvQuickMenu.ReleaseAllInsts();
        // For each menu kind the instances go before the types they were made from, and all the
        // menus go before the base TearDown empties the input kinds whose texts and graphs they
        // own.
        QvQuickMenu.ReleaseAllTypes();
        QvDropDownMenu.ReleaseAllInsts();
        QvDropDownMenu.ReleaseAllTypes();
        QvListMenu.ReleaseAllInsts();
        QvListMenu.ReleaseAllTypes();
        QvGUI.ReleaseFont();
        GuiInputFixture::TearDown();
    }

    // The front end's quick menu look: item rows 32 high from y + 12, text
    // column from x + 56.
    QvQuickMenuType* QuickType() {
        QvQuickMenuType* type = nullptr;
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and so
        // compile only in functions returning void.
        EXPECT_TRUE(QvQuickMenu.CreateType(type, "General"));
        SetFrontEndQuickLook(type);
        EXPECT_TRUE(type->LoadTextureTypes("UI/Box", T(1).c_str(), T(2).c_str(), T(3).c_str()));
        EXPECT_TRUE(type->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str()));
        return type;
    }
    // Items 1 to count named "Item 1" and on, opened at (x, y) as the owner does.
    QvQuickMenuInst* QuickMenu(int count, float x = 100, float y = 100) {
        QvQuickMenuInst* menu = nullptr;
        EXPECT_TRUE(QuickType()->CreateInst(menu, "Buddy"));
        for (int i = 1; i <= count; ++i) {
            // The number is one character counted on from '0', so count can be 9 at most. Id i
            // sits at index i - 1, which is why a selection of 1 picks id 2 in the tests below.
            const std::u16string name = u"Item " + std::u16string(1, (char16_t)(u'0' + i));
            EXPECT_TRUE(menu->AddItem(i, name.c_str(), nullptr));
        }
        Open(menu, x, y);
        return menu;
    }
    static void Open(QvQuickMenuInst* menu, float x, float y) {
        // Closing has to come first: done after the flag is set, it would close this menu again
        // too. Nothing here calls Update, so a sound for the opening can come only with the next
        // frame's update.
        QvQuickMenu.CloseAllInsts();
        menu->IsOpen = true;
        menu->m_iSelected = 0;
        menu->SetPos(x, y);
    }
    // The centre of visible row r of a quick menu at (100, 100) without separators.
    static Input QuickRow(int r, int32_t buttons) {
        // Rows start 12 below the menu's top and are 32 high, and 16 more reaches the middle: row
        // 2 gives 100 + 12 + 64 + 16 = 192.
        return {.x = 150, .y = 100 + 12 + 32.0f * r + 16, .buttons = buttons};
    }
};

// ---------------------------------------------------------------- quick menu

TEST_F(GuiMenusTest, QuickMenuKeysStepOverHiddenItemsAndPickOnlyEnabledOnes) {
    // The hidden and disabled lists hold item ids, counted from 1, while selected and
    // expectSelected are indices from 0 over all items, hidden ones included. A pick is an id, or
    // -1 for none.
    struct Case {
        const char* name;
        std::vector<int> hidden, disabled; // item ids
        int32_t selected;
        int32_t scanCode;
        int32_t expectSelected, expectPick;
        bool expectOpen, expectConsumed;
    };
    // Wrapping goes on until a visible item turns up: with ids 3 and 4 hidden, up from index 0
    // passes indices 3 and 2 and ends on 1. With nothing visible the selection stays where it was
    // and the key is left for others.
    const Case cases[] = {
        {"down on the last visible wraps", {4}, {}, 2, SDL_SCANCODE_DOWN, 0, -1, true, true},
        {"down skips a hidden item", {2}, {}, 0, SDL_SCANCODE_DOWN, 2, -1, true, true},
        {"up skips a hidden item", {2}, {}, 2, SDL_SCANCODE_UP, 0, -1, true, true},
        {"up on the first wraps past hidden ones", {4, 3}, {}, 0, SDL_SCANCODE_UP, 1, -1, true, true},
        {"select picks an enabled item", {}, {}, 1, SDL_SCANCODE_RETURN, 1, 2, false, true},
        {"select on a disabled item stays open", {}, {2}, 1, SDL_SCANCODE_RETURN, 1, -1, true, true},
        {"close key", {}, {}, 1, SDL_SCANCODE_ESCAPE, 1, -1, false, true},
        {"up with no visible item", {1, 2, 3, 4}, {}, 2, SDL_SCANCODE_UP, 2, -1, true, false},
        {"down with no visible item", {1, 2, 3, 4}, {}, 2, SDL_SCANCODE_DOWN, 2, -1, true, false},
    };
    for (const Case& c : cases) {
        // A new menu for each case, released at the end of the loop body, so hidden items, the
        // selection and the open flag do not carry over.
        QvQuickMenuInst* menu = QuickMenu(4);
        for (int id : c.hidden) menu->SetItemVisible(id, false);
        for (int id : c.disabled) menu->SetItemEnabled(id, false);
        menu->m_iSelected = c.selected;
        // No case expects 0, so an update that never ran would show as a failure.
        int32_t picked = 0;
        // The mouse is parked far from the menu, since hovering a row also selects it and would
        // hide what the key did.
        Frame({.x = 900, .y = 700, .scanCode = c.scanCode}, [&] { picked = menu->Update(); });
        EXPECT_EQ(picked, c.expectPick) << c.name;
        EXPECT_EQ(menu->m_iSelected, c.expectSelected) << c.name;
        EXPECT_EQ(menu->IsOpen, c.expectOpen) << c.name;
        // A key is taken by setting LastKey to 0; any other value means that it is still there for
        // the next reader.
        EXPECT_EQ(QvGUI.LastKey == 0, c.expectConsumed) << c.name;
        menu->Release();
    }
}

TEST_F(GuiMenusTest, QuickMenuWithoutItemsTakesKeysAndClicksWithoutFailing) {
    QvQuickMenuInst* menu = QuickMenu(0);
    // With no items the selection is still 0, an index that names nothing. Return must check for
    // that before it looks the item up, and the arrows must not step or wrap over a count of zero.
    for (int32_t key : {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}) {
        int32_t picked = 0;
        Frame(
            {.scanCode = key}, [&] { picked = menu->Update(); }, [&] { menu->Render(); });
        EXPECT_EQ(picked, -1);
        EXPECT_EQ(menu->m_iSelected, 0);
    }
    EXPECT_EQ(menu->m_iQuadCount, 0) << "nothing drawn";
}

TEST_F(GuiMenusTest, QuickMenuMouseSelectsRowsAndClicksPickCloseOrStay) {
    struct Case {
        const char* name;
        Input at;
        int32_t expectPick, expectSelected;
        bool expectOpen;
    };
    // Item 2 is disabled and has a 12 high separator below it, so the rows span y 112 to 144, 144
    // to 176 and 188 to 220. The third row's middle is therefore 204 instead of 192. The hover
    // case still aims at 192, which lies 4 inside that row. The rows begin 12 in from the menu's
    // left edge, so x 105 misses them although it is on the menu.
    const Case cases[] = {
        {"hover selects the row", QuickRow(2, 0), -1, 2, true},
        {"a click picks an enabled item", QuickRow(0, 1), 1, 0, false},
        {"a click on a disabled item stays open", QuickRow(1, 1), -1, 1, true},
        {"a click past the separator lands on the row below it",
         {.x = 150, .y = 112 + 32 * 2 + 12 + 16, .buttons = 1},
         3,
         2,
         false},
        {"a click outside closes", {.x = 600, .y = 500, .buttons = 1}, -1, 0, false},
        {"a click left of the rows closes", {.x = 105, .y = 128, .buttons = 1}, -1, 0, false},
    };
    for (const Case& c : cases) {
        QvQuickMenuInst* menu = QuickMenu(3);
        menu->SetItemEnabled(2, false);
        menu->SetItemSeparator(2, true);
        // A frame with the button up and the mouse elsewhere comes first, so that the press in the
        // next frame is a new click.
        Frame({.x = 900, .y = 700, .buttons = 0});
        int32_t picked = 0;
        Frame(c.at, [&] { picked = menu->Update(); });
        EXPECT_EQ(picked, c.expectPick) << c.name;
        EXPECT_EQ(menu->m_iSelected, c.expectSelected) << c.name;
        EXPECT_EQ(menu->IsOpen, c.expectOpen) << c.name;
        // Every click is expected to be taken, also the one that closes the menu from outside and
        // the one refused by a disabled item; otherwise a widget behind the menu could react to it
        // as well. The hover case has no click to take.
        EXPECT_EQ(QvGUI.m_pMouse->IsClicked(0), false) << c.name << ": the click is taken";
        menu->Release();
        // Lets the button go before the next case, after the menu is gone, so that this frame does
        // not touch it.
        Frame({.buttons = 0});
    }
}

TEST_F(GuiMenusTest, QuickMenuSoundsOpenMoveAndClose) {
    QvQuickMenuInst* menu = QuickMenu(3);
    // Empties the play slots, so that the lists below hold the sounds of one frame each.
    Heard();
    Frame({.x = 900, .y = 700}, [&] { menu->Update(); });
    EXPECT_EQ(Heard(), std::vector<int>{QM::OpenSound}) << "the first update after the owner opened it";
    Frame({.scanCode = SDL_SCANCODE_DOWN}, [&] { menu->Update(); });
    EXPECT_EQ(Heard(), std::vector<int>{QM::MoveSound});
    Frame({}, [&] { menu->Update(); });
    EXPECT_TRUE(Heard().empty());
    // Down moved the selection from index 0 to 1, which holds id 2.
    Frame({.scanCode = SDL_SCANCODE_RETURN}, [&] { EXPECT_EQ(menu->Update(), 2); });
    EXPECT_EQ(Heard(), std::vector<int>{QM::CloseSound});
    EXPECT_FALSE(QvQuickMenu.IsAnyInstOpen());
    // Opened again, and opened again elsewhere while it is open.
    Open(menu, 200, 200);
    EXPECT_TRUE(QvQuickMenu.IsAnyInstOpen());
    Frame({}, [&] { menu->Update(); });
    EXPECT_EQ(Heard(), std::vector<int>{QM::OpenSound});
    // No update runs between the closing and the opening inside Open, so the menu's flag is true
    // at both updates. The opening sound must still come again, which means that the flag alone
    // cannot tell the menu it was reopened.
    Open(menu, 300, 300);
    Frame({}, [&] { menu->Update(); });
    EXPECT_EQ(Heard(), std::vector<int>{QM::OpenSound});
}

TEST_F(GuiMenusTest, QuickMenuOpenedNearTheCornerIsMovedOntoTheScreen) {
    QvQuickMenuInst* menu = QuickMenu(3, 1000, 760);
    Frame({}, [&] { menu->Update(); });
    // The menu is moved until its far edges meet those of the 1024 by 768 screen. It is 12 + 3 *
    // 32 + 20 = 128 high, so y goes from 760 to 640.
    EXPECT_FLOAT_EQ(menu->m_Position.x + menu->m_Size.x, 1024.0f);
    EXPECT_FLOAT_EQ(menu->m_Position.y + menu->m_Size.y, 768.0f);
    EXPECT_FLOAT_EQ(menu->m_Size.y, 12 + 3 * 32 + 20);
    // One that fits stays where it was opened.
    Open(menu, 300, 200);
    // From y 200 the menu ends at 328, well inside the screen, so the move must not touch it.
    Frame({}, [&] { menu->Update(); });
    EXPECT_EQ(menu->m_Position.x, 300.0f);
    EXPECT_EQ(menu->m_Position.y, 200.0f);
}

TEST_F(GuiMenusTest, QuickMenuItemBoxCellsFollowTheTexelsAndTheRows) {
    QvQuickMenuInst* menu = QuickMenu(3, 300, 200);
    menu->SetItemSeparator(1, true);
    Frame(
        {.x = 900, .y = 700}, [&] { menu->Update(); }, [&] { menu->Render(); });
    // Top strip, three items, one separator, bottom strip.
    ASSERT_EQ(menu->m_iQuadCount, 6 * 5);
    // The text column is as wide as the menu measured it, so the width is read back after the
    // update and not computed here. It stretches the fourth column and shifts the fifth; the
    // others have fixed widths.
    const float textWidth = menu->m_fTextWidth;
    const float columns[6] = {300, 324, 344, 352, 352 + textWidth, 384 + textWidth};
    // The column borders in the texture are at texels 24, 45, 52 and 96 of 128. They need not
    // match the widths on screen: the second column shows 21 texels over 20 pixels.
    const float us[6] = {0, 24 / 128.0f, 45 / 128.0f, 52 / 128.0f, 96 / 128.0f, 1};
    // Screen edges of a strip and its texture range. Item rows really start at 212, but the top
    // strip covers 200 to 224, so the first is drawn from 224. The menu is 12 + 3 * 32 + 12 + 20 =
    // 140 high and ends at 340; its bottom strip takes the last 32, so the third item, due to end
    // at 320, is cut at 308.
    struct Row {
        float top, bottom, v0, v1;
    };
    // The first item is drawn from the top strip's end, the last up to the
    // bottom strip's start.
    const Row rows[6] = {{200, 224, 0, 24 / 128.0f},           {224, 244, 36 / 128.0f, 96 / 128.0f},
                         {244, 256, 24 / 128.0f, 36 / 128.0f}, {256, 288, 36 / 128.0f, 96 / 128.0f},
                         {288, 308, 36 / 128.0f, 96 / 128.0f}, {308, 340, 96 / 128.0f, 1}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) {
            // Quads are stored strip by strip, five to a strip. Corners 0 and 2 are opposite ones,
            // top left and bottom right, so the two of them fix the whole cell.
            const QvSpriteCorner* q = menu->m_pItemBoxSprite->m_pQuads[r * 5 + c].m_aCorners;
            SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
            EXPECT_FLOAT_EQ(q[0].x, columns[c]);
            EXPECT_FLOAT_EQ(q[2].x, columns[c + 1]);
            EXPECT_FLOAT_EQ(q[0].y, rows[r].top);
            EXPECT_FLOAT_EQ(q[2].y, rows[r].bottom);
            EXPECT_FLOAT_EQ(q[0].u, us[c]);
            EXPECT_FLOAT_EQ(q[2].u, us[c + 1]);
            EXPECT_FLOAT_EQ(q[0].v, rows[r].v0);
            EXPECT_FLOAT_EQ(q[2].v, rows[r].v1);
        }
    // The fixed columns add up to 84, so the menu is 84 wider than its text column.
    EXPECT_FLOAT_EQ(menu->m_Size.x, columns[5] - 300);
    // The selector on the first row, in the selector texture.
    const QvSpriteCorner* s = menu->m_pSelectorSprite->m_pQuads[0].m_aCorners;
    // The selector sits 12 in from the menu's corner both ways. It starts at the row's own top,
    // 212, and not at 224 where the first item's cells begin.
    EXPECT_FLOAT_EQ(s[0].x, 312);
    EXPECT_FLOAT_EQ(s[0].y, 212);
    EXPECT_EQ(menu->m_pSelectorSprite->m_pTexture, menu->m_pType->m_aTextures[QM::Selector].m_pType);
}

TEST_F(GuiMenusTest, QuickMenuDrawsNothingWhenItsItemsAreAllHidden) {
    QvQuickMenuInst* menu = QuickMenu(2);
    menu->SetItemVisible(1, false);
    menu->SetItemVisible(2, false);
    // Drops what was drawn before, so that Quads holds this frame alone.
    Null()->ClearDraws();
    Frame(
        {}, [&] { menu->Update(); }, [&] { menu->Render(); });
    EXPECT_TRUE(Quads().empty());
    // A disabled menu shows the inactive item box and takes no key.
    menu->SetItemVisible(1, true);
    // One item is visible again, so a key left unread now is due to the disabled menu and not to
    // an empty one.
    menu->IsEnabled = false;
    Frame(
        {.scanCode = SDL_SCANCODE_DOWN}, [&] { menu->Update(); }, [&] { menu->Render(); });
    EXPECT_NE(QvGUI.LastKey, 0u);
    EXPECT_EQ(menu->m_pItemBoxSprite->m_pTexture, menu->m_pType->m_aTextures[QM::ItemBoxInactive].m_pType);
}

TEST_F(GuiMenusTest, QuickMenuSelectionStaysOnAnItemThatIsThereAfterRemovals) {
    QvQuickMenuInst* menu = QuickMenu(3);
    // Index 2 is the last item, id 3. Removing it leaves indices 0 and 1, so the selection has to
    // step back to 1, where Return finds id 2.
    menu->m_iSelected = 2;
    EXPECT_TRUE(menu->RemoveMenuItem(3));
    EXPECT_EQ(menu->m_iSelected, 1);
    Frame({.scanCode = SDL_SCANCODE_RETURN}, [&] { EXPECT_EQ(menu->Update(), 2); });
    EXPECT_TRUE(menu->RemoveMenuItem(1));
    EXPECT_TRUE(menu->RemoveMenuItem(2));
    // With the list empty the selection rests at 0, the same value that a newly opened menu has.
    EXPECT_EQ(menu->m_iSelected, 0);
    // The pick above closed the menu, so it is opened again; a closed one would give -1 whatever
    // its items are.
    Open(menu, 100, 100);
    Frame({.scanCode = SDL_SCANCODE_RETURN}, [&] { EXPECT_EQ(menu->Update(), -1); });
}

TEST_F(GuiMenusTest, QuickMenuItemLookUpsReportUnknownIdsAndChangeNothing) {
    QvQuickMenuInst* menu = QuickMenu(2);
    // Clears the messages of the set-up, so that those found below come from the calls with id 7.
    m_Messages.clear();
    menu->SetItemText(7, u"x");
    menu->SetItemVisible(7, false);
    EXPECT_FALSE(menu->RemoveMenuItem(7));
    EXPECT_TRUE(HasMessage("[QvQuickMenu] (Inst FindItemFromID) Item ID 7 (for Inst \"Buddy\") not found!"))
        << AllMessages();
    EXPECT_TRUE(HasMessage("[QvQuickMenu] (Inst RemoveMenuItem) Item ID 7 (for Inst \"Buddy\") not found!"));
    EXPECT_EQ(menu->ItemCount(), 2);
    // An unknown id to insert before puts the item first, with its message.
    EXPECT_TRUE(menu->InsertItemBefore(9, 5, u"Five", nullptr));
    EXPECT_TRUE(HasMessage("[QvQuickMenu] (Inst FindPreviousItemFromID) Item ID 9 (for Inst \"Buddy\") not found!"));
    EXPECT_TRUE(menu->InsertItemBefore(2, 6, u"Six", nullptr));
    // Walks the links from the head, as the order is what counts. Id 5 went first because its
    // target was unknown, giving 5, 1, 2; then 6 went in before 2.
    std::vector<int> ids;
    for (QvGUIMenuItem* i = menu->m_Items.m_pHead; i; i = i->m_pNext) ids.push_back(i->m_iID);
    EXPECT_EQ(ids, (std::vector<int>{5, 1, 6, 2}));
}

TEST_F(GuiMenusTest, EntryNamesAreCutToTheirRoomAndNeverFormatted) {
    QvQuickMenuInst* quick = QuickMenu(1);
    const std::u16string longName(100, u'w');
    quick->SetItemText(1, longName.c_str());
    // Of the 100 characters the item keeps the first 63; a name longer than its room is cut, not
    // refused.
    EXPECT_EQ(std::u16string(quick->m_Items.m_pHead->Text()), longName.substr(0, 63));
    // A name used as a format string would make %s and %n reach for arguments that nobody passed.
    // It must come back character for character.
    quick->SetItemText(1, u"%s%n%d");
    EXPECT_EQ(std::u16string(quick->m_Items.m_pHead->Text()), u"%s%n%d");

    QvDropDownMenuType* type = nullptr;
    ASSERT_TRUE(QvDropDownMenu.CreateType(type, "Bar"));
    QvDropDownMenuInst* bar = nullptr;
    ASSERT_TRUE(type->CreateInst(bar, "Bar"));
    ASSERT_TRUE(bar->AddMenu(1, longName.c_str()));
    // A menu's name in the bar has less room than an item's name: 31 characters are kept.
    EXPECT_EQ(std::u16string(bar->m_Menus.m_pHead->Text()), longName.substr(0, 31));
}

// ---------------------------------------------------------------- drop-down menu

class GuiDropDownMenuTest : public GuiMenusTest {
protected:
    using DM = QvDropDownMenuType;

    void SetUp() override {
        // Loads the font and the box texture first, which the names and the item box of the type
        // below use.
        GuiMenusTest::SetUp();
        ASSERT_TRUE(QvDropDownMenu.CreateType(m_pType, "Bar"));
        m_pType->SetMenuStartX(10);
        m_pType->SetMenuPads(5, 5, 2, 2);
        // An item row is the character height and the two vertical pads: 16 + 2 + 2 = 20.
        m_pType->SetItemPads(4, 4, 2, 2);
        m_pType->SetBoxBorders(6, 6, 8, 8);
        // The box hangs 30 below the top of the bar, as high as the bar itself, and its rows start
        // 8 further down, hence the first row at y 38.
        m_pType->SetBoxOffsets(6, 8, 8, 30);
        m_pType->SetColumns(20, 4, 6);
        m_pType->m_MenuNames.SetFont(16, 16, 0xFF000001, 0xFF000002, 0xFF000003);
        m_pType->m_ItemNames.SetFont(16, 16, 0xFF000001, 0xFF000002, 0xFF000003);
        ASSERT_TRUE(m_pType->LoadMenuTextureTypes(T(0).c_str(), T(1).c_str(), T(2).c_str(), T(3).c_str()));
        ASSERT_TRUE(m_pType->LoadItemTextureTypes("UI/Box", T(1).c_str(), T(4).c_str(), T(5).c_str()));
        ASSERT_TRUE(m_pType->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str(), S(3).c_str()));
        ASSERT_TRUE(m_pType->CreateInst(m_pBar, "Bar"));
        m_pBar->SetRect(0, 0, 600, 30);
        // Menus 10, 20, 30 with items 11-13, 21-23, 31-33.
        for (int m = 1; m <= 3; ++m) {
            // An item's id is its menu's id plus its place, so a chosen 23 names both the menu and
            // the item.
            ASSERT_TRUE(m_pBar->AddMenu(m * 10, u"Menu"));
            for (int i = 1; i <= 3; ++i) ASSERT_TRUE(m_pBar->AddMenuItem(m * 10, m * 10 + i, u"Item", nullptr));
        }
        // One update with the mouse away from the bar comes before the tests, and the sounds up to
        // then are dropped.
        Frame({.x = 900, .y = 700}, [&] { m_pBar->Update(); });
        Heard();
    }
    // Runs one frame with an update and a render and gives what the update returned: the id of the
    // item chosen in that frame, or -1. The tests count on a choice being reported in one frame
    // only.
    int32_t Step(const Input& in) {
        int32_t chosen = 0;
        Frame(
            in, [&] { chosen = m_pBar->Update(); }, [&] { m_pBar->Render(); });
        return chosen;
    }
    // Mouse on menu m's name in the bar, or on visible item row r of the
    // open box (first row from y 38, rows 20 high).
    Input OnMenu(int m, int32_t buttons) const {
        // Here m is an index from 0 over all menus, not an id: 1 is the menu with id 20. The y of
        // 15 is the middle of the 30 high bar.
        const QvGUIDropDownMenu* menu = m_pBar->MenuAt(m);
        return {.x = menu->m_fX + 8, .y = 15, .buttons = buttons};
    }
    Input OnItem(int r, int32_t buttons) const {
        // Goes by the current menu, so that menu has to be made current before this is called. Row
        // 2 gives 38 + 40 + 10 = 88.
        const QvGUIDropDownMenu* menu = m_pBar->MenuAt(m_pBar->m_iCurrentMenu);
        return {.x = menu->m_fBoxX + 40, .y = 38.0f + 20 * r + 10, .buttons = buttons};
    }

    QvDropDownMenuType* m_pType = nullptr;
    QvDropDownMenuInst* m_pBar = nullptr;
};

TEST_F(GuiDropDownMenuTest, WithNoVisibleMenuKeysAndClicksDoNothing) {
    for (int id : {10, 20, 30}) m_pBar->SetMenuVisible(id, false);
    for (int32_t key : {SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
        EXPECT_EQ(Step({.scanCode = key}), -1);
        EXPECT_NE(QvGUI.LastKey, 0u) << "key " << key << " left for others";
    }
    // The click is on the bar, near where the first name would stand. With no menu to open there,
    // the bar must not take it.
    EXPECT_EQ(Step({.x = 20, .y = 15, .buttons = 1}), -1);
    EXPECT_TRUE(QvGUI.m_pMouse->IsClicked(0)) << "the click left for others";
    EXPECT_FALSE(m_pBar->IsOpen);
    EXPECT_EQ(m_pBar->m_iBoxQuadCount, 0);
}

TEST_F(GuiDropDownMenuTest, MenuKeysWrapOverVisibleMenus) {
    struct Case {
        const char* name;
        std::vector<int> hidden;
        int32_t current, scanCode, expect;
    };
    // Menus are numbered from 0, hidden ones included. With id 10 hidden, right from index 2 wraps
    // to 0, finds it hidden and goes on to 1. The last case presses no key: the update itself
    // moves off a current menu that is hidden.
    const Case cases[] = {
        {"next on the last wraps", {}, 2, SDL_SCANCODE_RIGHT, 0},
        {"next skips a hidden menu", {20}, 0, SDL_SCANCODE_RIGHT, 2},
        {"next on the last visible wraps past hidden ones", {10}, 2, SDL_SCANCODE_RIGHT, 1},
        {"previous on the first wraps", {}, 0, SDL_SCANCODE_LEFT, 2},
        {"previous skips a hidden menu", {20}, 2, SDL_SCANCODE_LEFT, 0},
        {"a hidden current menu moves to the next visible one", {20}, 1, 0, 2},
    };
    for (const Case& c : cases) {
        // One bar serves all the cases, so each starts by showing the menus that the case before
        // it hid.
        for (int id : {10, 20, 30}) m_pBar->SetMenuVisible(id, true);
        for (int id : c.hidden) m_pBar->SetMenuVisible(id, false);
        m_pBar->m_iCurrentMenu = c.current;
        Step({.scanCode = c.scanCode});
        EXPECT_EQ(m_pBar->m_iCurrentMenu, c.expect) << c.name;
    }
}

TEST_F(GuiDropDownMenuTest, KeysOpenStepAndChooseOnlyEnabledItems) {
    m_pBar->SetMenuItemEnabled(10, 12, false);
    // The first press opens the box and does nothing more: the current item stays at 0 and the
    // opening sound is the only one.
    EXPECT_EQ(Step({.scanCode = SDL_SCANCODE_DOWN}), -1);
    EXPECT_TRUE(m_pBar->IsOpen) << "down opens a closed menu";
    EXPECT_EQ(Heard(), std::vector<int>{DM::OpenedSound});
    EXPECT_EQ(m_pBar->MenuAt(0)->m_iCurrentItem, 0);
    // The step lands on item 12 although it is disabled. Keys pass over hidden items only; a
    // disabled one can be current but not chosen.
    Step({.scanCode = SDL_SCANCODE_DOWN});
    EXPECT_EQ(m_pBar->MenuAt(0)->m_iCurrentItem, 1) << "and steps the items of an open one";
    EXPECT_EQ(Heard(), std::vector<int>{DM::ItemChangedSound});
    EXPECT_EQ(Step({.scanCode = SDL_SCANCODE_RETURN}), -1) << "item 12 is disabled";
    EXPECT_TRUE(m_pBar->IsOpen);
    Step({.scanCode = SDL_SCANCODE_UP});
    EXPECT_EQ(Step({.scanCode = SDL_SCANCODE_RETURN}), 11);
    EXPECT_FALSE(m_pBar->IsOpen);
    // Both sounds belong to the last two steps, up and the choice. The refused Return before them
    // adds nothing to the list.
    EXPECT_EQ(Heard(), (std::vector<int>{DM::ItemChangedSound, DM::ClosedSound}));
    EXPECT_EQ(Step({.scanCode = SDL_SCANCODE_RETURN}), -1) << "chosen once";
    Step({.scanCode = SDL_SCANCODE_DOWN});
    Step({.scanCode = SDL_SCANCODE_ESCAPE});
    EXPECT_FALSE(m_pBar->IsOpen);
}

TEST_F(GuiDropDownMenuTest, TheMouseOpensChoosesAndClosesWithoutChoosing) {
    // One click on a name both makes that menu current and opens it; opening chooses nothing,
    // hence -1.
    EXPECT_EQ(Step(OnMenu(1, 1)), -1);
    EXPECT_EQ(m_pBar->m_iCurrentMenu, 1);
    EXPECT_TRUE(m_pBar->IsOpen);
    EXPECT_FALSE(QvGUI.m_pMouse->IsClicked(0));
    // Ends the press, so that the next step with the button down is a new click. The same is done
    // between the clicks below.
    Step({.buttons = 0});
    m_pBar->SetMenuItemEnabled(20, 22, false);
    EXPECT_EQ(Step(OnItem(1, 1)), -1) << "a disabled item is not chosen";
    EXPECT_TRUE(m_pBar->IsOpen);
    // The refused click still made the item current.
    EXPECT_EQ(m_pBar->MenuAt(1)->m_iCurrentItem, 1);
    Step({.buttons = 0});
    EXPECT_EQ(Step(OnItem(2, 1)), 23);
    EXPECT_FALSE(m_pBar->IsOpen);
    Step({.buttons = 0});
    // Opened again, a click elsewhere closes it and chooses nothing.
    Step(OnMenu(1, 1));
    Step({.buttons = 0});
    EXPECT_EQ(Step({.x = 700, .y = 600, .buttons = 1}), -1);
    EXPECT_FALSE(m_pBar->IsOpen);
    // The click that closes the box is taken too, so nothing behind it gets it.
    EXPECT_FALSE(QvGUI.m_pMouse->IsClicked(0));
    // A disabled menu is not opened by a click.
    Step({.buttons = 0});
    m_pBar->SetMenuEnabled(30, false);
    Step(OnMenu(2, 1));
    // The click makes the disabled menu current, as for the others; only the opening is refused.
    EXPECT_EQ(m_pBar->m_iCurrentMenu, 2);
    EXPECT_FALSE(m_pBar->IsOpen);
}

TEST_F(GuiDropDownMenuTest, ABoxOfTwoHundredItemsKeepsToItsQuads) {
    ASSERT_TRUE(m_pBar->AddMenu(40, u"Long"));
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(m_pBar->AddMenuItem(40, 1000 + i, u"Row", nullptr));
    // Separators after every seventh item put strips of a second kind among the rows.
    for (int i = 0; i < 200; i += 7) m_pBar->SetMenuItemSeparator(40, 1000 + i, true);
    m_pBar->m_iCurrentMenu = 3;
    m_pBar->IsOpen = true;
    Null()->ClearDraws();
    Step({});
    // 200 rows of five cells would need 1000 quads, but the box stops at 128. That is 25 whole
    // strips and three cells of the next, so the limit has to be checked per cell and not per
    // strip.
    EXPECT_EQ(m_pBar->m_iBoxQuadCount, 128);
    EXPECT_EQ(m_pBar->m_pItemBoxSprite->m_iCount, 128);
    // The top strip, then item rows: the cells drawn are the first ones.
    EXPECT_FLOAT_EQ(m_pBar->m_pItemBoxSprite->m_pQuads[0].m_aCorners[0].y, 30);
    // Quad 5 is the first cell of the second strip, which is the first item row, 8 below the box's
    // top.
    EXPECT_FLOAT_EQ(m_pBar->m_pItemBoxSprite->m_pQuads[5].m_aCorners[0].y, 38);
}

TEST_F(GuiDropDownMenuTest, AMissingIdLogsItsMessageAndChangesNothing) {
    struct Case {
        // The calls are wrapped so that one loop can clear the messages, run a call and compare.
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {[&] { m_pBar->SetMenuText(99, u"x"); },
         "[QvDropDownMenu] (Type FindMenuFromID) Menu ID 99 (for Inst \"Bar\") not found!"},
        {[&] { m_pBar->RemoveMenu(99); },
         "[QvDropDownMenu] (Type FindMenuFromID) Menu ID 99 (for Inst \"Bar\") not found!"},
        {[&] { m_pBar->SetMenuItemVisible(10, 99, false); },
         "[QvDropDownMenu] (Menu FindItemFromID) Item ID 99 (for Menu) not found!"},
        {[&] { m_pBar->RemoveMenuItem(10, 99); },
         "[QvDropDownMenu] (Type RemoveMenuItem) Item ID 99 (for Inst \"Bar\") not found!"},
        {[&] { m_pBar->InsertMenu(99, 40, u"Front"); },
         "[QvDropDownMenu] (Type FindPreviousMenuFromID) Menu ID 99 (for Inst \"Bar\") not found!"},
        {[&] { m_pBar->InsertMenuItem(20, 99, 24, u"Front", nullptr); },
         "[QvDropDownMenu] (Menu FindPreviousItemFromID) Item ID 99 (for Menu) not found!"},
    };
    for (const Case& c : cases) {
        m_Messages.clear();
        c.call();
        // Comparing the whole list also fails when a call logs a second message on its way through
        // the look-ups.
        EXPECT_EQ(m_Messages, std::vector<std::string>{c.message});
    }
    // Inserted ones go first; nothing else changed.
    EXPECT_EQ(m_pBar->MenuAt(0)->m_iID, 40);
    EXPECT_EQ(m_pBar->MenuCount(), 4);
    EXPECT_EQ(m_pBar->MenuAt(2)->m_Items.m_pHead->m_iID, 24);
    EXPECT_EQ(m_pBar->MenuAt(1)->m_Items.m_iCount, 3);
    EXPECT_TRUE(m_pBar->MenuAt(1)->m_Items.At(2)->IsVisible);
}

TEST_F(GuiDropDownMenuTest, CurrentIndicesStayInsideTheListsAfterRemovals) {
    m_pBar->m_iCurrentMenu = 2;
    // Both indices point at the last entry, the place where a removal would leave them past the
    // end.
    m_pBar->MenuAt(2)->m_iCurrentItem = 2;
    m_pBar->IsOpen = true;
    EXPECT_TRUE(m_pBar->RemoveMenuItem(30, 33));
    // Items 31 and 32 are left, so index 2 falls back to 1 and Return chooses 32.
    EXPECT_EQ(m_pBar->MenuAt(2)->m_iCurrentItem, 1);
    EXPECT_EQ(Step({.scanCode = SDL_SCANCODE_RETURN}), 32);
    EXPECT_TRUE(m_pBar->RemoveMenu(30));
    EXPECT_EQ(m_pBar->m_iCurrentMenu, 1);
    m_pBar->RemoveMenuItems(20);
    // The choice of 32 closed the bar. It is opened again so that Return reaches the empty menu's
    // current item, which names nothing.
    m_pBar->IsOpen = true;
    EXPECT_EQ(Step({.scanCode = SDL_SCANCODE_RETURN}), -1) << "an empty menu chooses nothing";
}

TEST_F(GuiDropDownMenuTest, InsideADialogItTakesTheDialogsPlaceActivityAndColour) {
    // As a dialog box's component update sets the context around it.
    auto inDialog = [&](const Input& in, bool active = true) {
        int32_t chosen = 0;
        Frame(
            in,
            [&] {
                // The context is shared GUI state, so it is set just before the bar's call and
                // reset right after, or the rest of the frame would run as if inside the dialog.
                QvGUI.DialogPos = {200, 100};
                QvGUI.DialogIsActive = active;
                QvGUI.DialogBaseCol = 0x80FFFFFF;
                chosen = m_pBar->Update();
                QvGUI.ResetDialogState();
            },
            [&] {
                // The render gets the position only. The activity and the base colour are set
                // around the update alone, and the colour checked further down has to come from
                // there.
                QvGUI.DialogPos = {200, 100};
                m_pBar->Render();
                QvGUI.ResetDialogState();
            });
        return chosen;
    };
    Input onMenu = OnMenu(1, 1);
    // OnMenu gives the place in a bar at the screen's corner; the mouse works in screen
    // coordinates, so the dialog's (200, 100) is added.
    onMenu.x += 200, onMenu.y += 100;
    inDialog(onMenu, false);
    EXPECT_FALSE(m_pBar->IsOpen) << "an inactive dialog takes no input";
    // The same input again, with no frame between to let the button go. The inactive bar left the
    // click alone, so the active one can still use it.
    inDialog(onMenu);
    EXPECT_TRUE(m_pBar->IsOpen);
    EXPECT_EQ(m_pBar->m_iCurrentMenu, 1);
    inDialog({.buttons = 0});
    EXPECT_FLOAT_EQ(m_pBar->m_pBarSprite->m_pQuads[0].m_aCorners[0].x, 200);
    // The dialog's 100 plus the box's own 30.
    EXPECT_FLOAT_EQ(m_pBar->m_pItemBoxSprite->m_pQuads[0].m_aCorners[0].y, 130);
    EXPECT_EQ(m_pBar->m_pItemBoxSprite->m_pQuads[0].m_aCorners[0].colour, 0x80FFFFFFu);
    const QvGUIDropDownMenu* menu = m_pBar->MenuAt(1);
    // From the box's left edge: 6 of box offset, 20 and 4 from the columns and 4 of item pad, all
    // moved by the dialog's 200.
    EXPECT_FLOAT_EQ(menu->m_Items.m_pHead->m_pName->m_ScreenPos.x, 200 + menu->m_fBoxX + 6 + 20 + 4 + 4);
    Input onItem = OnItem(0, 1);
    onItem.x += 200, onItem.y += 100;
    EXPECT_EQ(inDialog(onItem), 21);
}

TEST_F(GuiDropDownMenuTest, ADisabledBarShowsItsInactiveTexturesAndTakesNoInput) {
    m_pBar->IsEnabled = false;
    // Down would open an enabled bar. Here the key also stays in LastKey, as it does when the
    // mouse is tried next and the current menu does not change.
    EXPECT_EQ(Step({.scanCode = SDL_SCANCODE_DOWN}), -1);
    EXPECT_FALSE(m_pBar->IsOpen);
    EXPECT_NE(QvGUI.LastKey, 0u);
    EXPECT_EQ(Step(OnMenu(1, 1)), -1);
    EXPECT_EQ(m_pBar->m_iCurrentMenu, 0);
    EXPECT_FALSE(m_pBar->IsOpen);
    EXPECT_EQ(m_pBar->m_pBarSprite->m_pTexture, m_pType->m_aTextures[DM::MenuBarInactive].m_pType);
    EXPECT_EQ(m_pBar->m_pItemBoxSprite->m_pTexture, m_pType->m_aTextures[DM::ItemBoxInactive].m_pType);
    // The item box and the selector carry their inactive textures although the box was never
    // opened, so the textures follow the enabled flag and not the open one.
    EXPECT_EQ(m_pBar->m_pMenuSelectorSprite->m_pTexture, m_pType->m_aTextures[DM::MenuSelectorDisabled].m_pType);
}

TEST_F(GuiDropDownMenuTest, ReleasingATextureTakesItOffTheSpritesShowingIt) {
    m_pBar->IsOpen = true;
    // One frame with the box open, after which the item box and the selector are checked to hold
    // the textures about to be released.
    Step({});
    ASSERT_EQ(m_pBar->m_pItemBoxSprite->m_pTexture, m_pType->m_aTextures[DM::ItemBox].m_pType);
    ASSERT_EQ(m_pBar->m_pItemSelectorSprite->m_pTexture, m_pType->m_aTextures[DM::ItemSelector].m_pType);
    m_pType->ReleaseTextureType(DM::ItemBox);
    m_pType->ReleaseTextureType(DM::ItemSelector);
    EXPECT_EQ(m_pType->m_aTextures[DM::ItemBox].m_pType, nullptr);
    // The sprites hold plain pointers to the texture as well, so releasing it through the type has
    // to clear them in the type's instances. A sprite left with the old pointer would draw from a
    // texture it no longer has a claim on.
    EXPECT_EQ(m_pBar->m_pItemBoxSprite->m_pTexture, nullptr);
    EXPECT_EQ(m_pBar->m_pItemSelectorSprite->m_pTexture, nullptr);
    EXPECT_NE(m_pBar->m_pBarSprite->m_pTexture, nullptr) << "the others keep theirs";
    Step({}); // and it draws on without them
    // The layout does not depend on the texture: a top strip, three items and a bottom strip, five
    // cells each.
    EXPECT_EQ(m_pBar->m_iBoxQuadCount, 5 * 5);
}

// ---------------------------------------------------------------- list menu

class GuiListMenuTest : public GuiMenusTest {
protected:
    using LM = QvListMenuType;

    void SetUp() override {
        GuiMenusTest::SetUp();
        ASSERT_TRUE(QvListMenu.CreateType(m_pType, "List"));
        m_pType->SetItemPads(4, 4, 2, 2);
        m_pType->SetBoxBorders(6, 6, 8, 8);
        m_pType->SetBoxOffsets(6, 8, 8);
        m_pType->SetColumns(20, 4, 6);
        m_pType->m_ItemNames.SetFont(16, 16, 0xFF000001, 0xFF000002, 0xFF000003);
        ASSERT_TRUE(m_pType->LoadTextureTypes("UI/Box", T(1).c_str(), T(4).c_str(), T(5).c_str()));
        ASSERT_TRUE(m_pType->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str()));
        ASSERT_TRUE(m_pType->CreateInst(m_pList, "List"));
        // The ids start at 100 while the indices run from 0 to 3, so a result shows at once which
        // of the two it is.
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(m_pList->AddMenuItem(100 + i, u"Entry", nullptr));
        m_pList->SetPosition(300, 200);
    }
    int32_t Step(const Input& in) {
        // Unlike the bar and the quick menu, the list gives the index of the chosen entry and not
        // its id, so 0 stands for the first entry and -1 for none.
        int32_t chosen = 0;
        Frame(
            in, [&] { chosen = m_pList->Update(); }, [&] { m_pList->Render(); });
        return chosen;
    }
    // Visible row r: rows 20 high from y 208.
    static Input Row(int r, int32_t buttons) { return {.x = 340, .y = 208.0f + 20 * r + 10, .buttons = buttons}; }

    QvListMenuType* m_pType = nullptr;
    QvListMenuInst* m_pList = nullptr;
};

TEST_F(GuiListMenuTest, AClosedListIgnoresEveryKeyAndClick) {
    // Down is among them because it opens a closed menu bar; a closed list must not answer to it,
    // and is opened by its owner through IsOpen.
    const Input inputs[] = {{.scanCode = SDL_SCANCODE_DOWN},
                            {.scanCode = SDL_SCANCODE_UP},
                            {.scanCode = SDL_SCANCODE_RETURN},
                            {.scanCode = SDL_SCANCODE_ESCAPE},
                            Row(1, 1),
                            {.x = 800, .y = 700, .buttons = 1}};
    for (const Input& in : inputs) {
        EXPECT_EQ(Step(in), -1);
        EXPECT_EQ(m_pList->m_iCurrentItem, 0);
        EXPECT_FALSE(m_pList->IsOpen);
        if (in.scanCode) {
            EXPECT_NE(QvGUI.LastKey, 0u) << "the key left for others";
        }
        if (in.buttons == 1) {
            EXPECT_TRUE(QvGUI.m_pMouse->IsClicked(0)) << "the click left for others";
        }
        // Lets the button go, so that each of the two clicks is a new one.
        Step({.buttons = 0});
    }
}

TEST_F(GuiListMenuTest, TheMouseChoosesByTheIndexOverAllItems) {
    // With index 1 hidden the visible rows are indices 0, 2 and 3. Row 1, at y 208 + 20 + 10 =
    // 238, is therefore index 2.
    m_pList->SetMenuItemVisible(101, false);
    m_pList->IsOpen = true;
    Step({.buttons = 0});
    EXPECT_EQ(Step(Row(1, 0)), -1);
    EXPECT_EQ(m_pList->m_iCurrentItem, 2) << "the second visible row is the third item";
    EXPECT_EQ(Step(Row(1, 1)), 2);
    EXPECT_FALSE(m_pList->IsOpen);
    // The opening and the change of item have not been collected yet, so just the last sound is
    // compared.
    EXPECT_EQ(Heard().back(), LM::ClosedSound);
}

TEST_F(GuiListMenuTest, KeysWrapAndChooseTheCurrentIndex) {
    m_pList->SetMenuItemVisible(100, false);
    m_pList->IsOpen = true;
    // From index 3, down wraps to 0, which is hidden, and goes on to 1; up from 1 passes 0 the
    // same way and wraps to 3.
    m_pList->m_iCurrentItem = 3;
    Step({.scanCode = SDL_SCANCODE_DOWN});
    EXPECT_EQ(m_pList->m_iCurrentItem, 1) << "next on the last wraps to the first visible";
    Step({.scanCode = SDL_SCANCODE_UP});
    EXPECT_EQ(m_pList->m_iCurrentItem, 3);
    m_pList->SetMenuItemEnabled(103, false);
    EXPECT_EQ(Step({.scanCode = SDL_SCANCODE_RETURN}), -1);
    EXPECT_TRUE(m_pList->IsOpen);
    Step({.scanCode = SDL_SCANCODE_DOWN});
    // Index 1 is the entry with id 101. The refused Return left the list open, so the keys still
    // work.
    EXPECT_EQ(Step({.scanCode = SDL_SCANCODE_RETURN}), 1);
}

TEST_F(GuiListMenuTest, AClickOutsideClosesWithoutAResult) {
    m_pList->IsOpen = true;
    Step({.buttons = 0});
    EXPECT_EQ(Step({.x = 100, .y = 100, .buttons = 1}), -1);
    EXPECT_FALSE(m_pList->IsOpen);
    EXPECT_FALSE(QvGUI.m_pMouse->IsClicked(0));
}

TEST_F(GuiListMenuTest, ItsPlaceIsTheScreensWhateverTheDialogContext) {
    m_pList->IsOpen = true;
    Frame({}, [&] {
        // If the list added the dialog's position, its box would start at (350, 250) instead of
        // the (300, 200) it was given.
        QvGUI.DialogPos = {50, 50};
        m_pList->Update();
        m_pList->Render();
        QvGUI.ResetDialogState();
    });
    const QvSpriteCorner* q = m_pList->m_pItemBoxSprite->m_pQuads[0].m_aCorners;
    EXPECT_FLOAT_EQ(q[0].x, 300);
    EXPECT_FLOAT_EQ(q[0].y, 200);
    EXPECT_FLOAT_EQ(m_pList->m_Items.m_pHead->m_pName->m_ScreenPos.x, 300 + 6 + 20 + 4 + 4);
    // Four entries with a top and a bottom strip.
    EXPECT_EQ(m_pList->m_iBoxQuadCount, 6 * 5);
}

// ---------------------------------------------------------------- files

TEST_F(GuiMenusTest, QuickMenuFilesReadBackWhatWasSaved) {
    // The folder has to be there before the type and the instance are saved into it.
    AssetFolder(QvConfig.QuickMenuTypeDir);
    QvQuickMenuType* type = QuickType();
    // The values set here differ from one another, so a field read back from another's place would
    // show.
    type->SetShadow(2, 3, 0xFF000011, 0xFF000012, 0xFF000013);
    type->m_aiKeys[QM::CloseKey] = 8;
    ASSERT_TRUE(type->Save());
    QvQuickMenuInst* menu = nullptr;
    ASSERT_TRUE(type->CreateInst(menu, "Buddy"));
    menu->SetPos(7, 8);
    menu->m_uSelectorColour = 0x11223344;
    menu->m_iStyle = QvFontStyle_Bordered;
    ASSERT_TRUE(menu->Save());
    // Both are released before loading, the instance before its type, so that what is checked
    // below comes from the files and not from objects still in memory.
    menu->Release();
    type->Release();

    ASSERT_TRUE(QvQuickMenu.LoadType(type, "General")) << AllMessages();
    // The separator height, icon size, box columns and selector border were set by the front end's
    // look in QuickType, the shadow and the close key above.
    EXPECT_FLOAT_EQ(type->m_fSeparatorHeight, 12);
    EXPECT_FLOAT_EQ(type->m_IconSize.y, 28);
    EXPECT_EQ(type->m_ItemBox.m_aiColumns[4], 32);
    EXPECT_EQ(type->m_SelectorVert.m_iEndBorder, 12);
    EXPECT_NE(type->m_aSounds[QM::CloseSound].m_pType, nullptr);
    EXPECT_EQ(type->m_Names.m_auText[2], 0xFF808080u);
    EXPECT_EQ(type->m_Names.m_auShadow[2], 0xFF000013u);
    EXPECT_EQ(type->m_aiKeys[QM::CloseKey], 8);
    // The instance is loaded through its type, so the type has to be loaded first.
    ASSERT_TRUE(type->LoadInst(menu, "Buddy")) << AllMessages();
    EXPECT_EQ(menu->m_Position.y, 8.0f);
    EXPECT_EQ(menu->m_uSelectorColour, 0x11223344u);
    EXPECT_EQ(menu->m_iStyle, QvFontStyle_Bordered);
}

TEST_F(GuiDropDownMenuTest, FilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.DropDownMenuTypeDir);
    m_pType->m_fSeparatorHeight = 5;
    // Eight different values, the last being the vertical end inset checked below; reading one
    // field too few or too many would change it.
    m_pType->SetItemSelectorFrame(1, 2, 3, 4, 5, 6, 7, 8);
    m_pType->m_ItemNames.SetShadow(2, 3, 0xFF000011, 0xFF000012, 0xFF000013);
    m_pType->SetKeys(1, 2, 3, 4, 5, 6, 7);
    ASSERT_TRUE(m_pType->Save());
    m_pBar->m_auColour[QvDropDownMenuInst::ItemSelectorColour] = 0x11223344;
    m_pBar->m_iItemStyle = QvFontStyle_Shadowed;
    ASSERT_TRUE(m_pBar->Save());
    // The bar goes before the type it was made from, and m_pBar is not used again until LoadInst
    // sets it.
    QvDropDownMenu.ReleaseAllInsts();
    m_pType->Release();

    ASSERT_TRUE(QvDropDownMenu.LoadType(m_pType, "Bar")) << AllMessages();
    EXPECT_FLOAT_EQ(m_pType->m_fBoxYOffset, 30);
    EXPECT_FLOAT_EQ(m_pType->m_fSeparatorHeight, 5);
    EXPECT_EQ(m_pType->m_ItemSelectorVert.m_iEndInset, 8);
    EXPECT_NE(m_pType->m_aTextures[DM::ItemSelectorDisabled].m_pType, nullptr);
    EXPECT_EQ(m_pType->m_ItemNames.m_auShadow[2], 0xFF000013u);
    // SetKeys fills the keys in order, with the opening key sixth and the closing key seventh.
    EXPECT_EQ(m_pType->m_aiKeys[DM::OpenKey], 6);
    EXPECT_EQ(m_pType->m_aiKeys[DM::CloseKey], 7);
    ASSERT_TRUE(m_pType->LoadInst(m_pBar, "Bar")) << AllMessages();
    // The bar's width comes from the rectangle given in SetUp, saved with the instance and not
    // with the type.
    EXPECT_EQ(m_pBar->m_Size.x, 600.0f);
    EXPECT_EQ(m_pBar->m_auColour[QvDropDownMenuInst::ItemSelectorColour], 0x11223344u);
    EXPECT_EQ(m_pBar->m_iItemStyle, QvFontStyle_Shadowed);
}

TEST_F(GuiListMenuTest, FilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.ListMenuTypeDir);
    m_pType->m_fSeparatorHeight = 5;
    m_pType->m_ItemNames.SetShadow(2, 3, 0xFF000011, 0xFF000012, 0xFF000013);
    m_pType->SetKeys(1, 2, 3, 4);
    ASSERT_TRUE(m_pType->Save());
    m_pList->m_auColour[QvListMenuInst::ItemSelectorColour] = 0x11223344;
    m_pList->m_iStyle = QvFontStyle_Shadowed;
    ASSERT_TRUE(m_pList->Save());
    // As for the other kinds, nothing may be left in memory when the files are read.
    QvListMenu.ReleaseAllInsts();
    m_pType->Release();

    ASSERT_TRUE(QvListMenu.LoadType(m_pType, "List")) << AllMessages();
    // The 8 is the last value given to SetBoxOffsets in SetUp.
    EXPECT_FLOAT_EQ(m_pType->m_fRowsBottomOffset, 8);
    EXPECT_FLOAT_EQ(m_pType->m_fSeparatorHeight, 5);
    EXPECT_NE(m_pType->m_aSounds[LM::ClosedSound].m_pType, nullptr);
    EXPECT_EQ(m_pType->m_ItemNames.m_auShadow[2], 0xFF000013u);
    // The list has four keys where the bar has seven, and closing is the last of them.
    EXPECT_EQ(m_pType->m_aiKeys[LM::CloseKey], 4);
    ASSERT_TRUE(m_pType->LoadInst(m_pList, "List")) << AllMessages();
    EXPECT_EQ(m_pList->m_Position.x, 300.0f);
    EXPECT_EQ(m_pList->m_auColour[QvListMenuInst::ItemSelectorColour], 0x11223344u);
    EXPECT_EQ(m_pList->m_iStyle, QvFontStyle_Shadowed);
}

} // namespace

// The file select on the null backends over a scratch folder tree: the
// listing and its limits, the paths it refuses, walking up and into folders,
// choosing a file, selection by keys, wheel and clicks, the selectors, the
// buttons' enabling and the rows drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvFileSelect.h"

using namespace GuiTest;

namespace {

// Drives one file select through injected frames over folders made under Tree/ and compares its
// entries, boxes, buttons, selectors and drawn quads with what each case expects. A case builds
// its tree, calls Open to list it, then steps frames whose update runs the widget's Update, where
// input takes effect and buttons are enabled or disabled. Clicks are given in screen coordinates
// worked out from the rectangles set in SetUp, so the helpers and those rectangles must change
// together. The two row colours differ so that drawn glyphs can be told apart as folder or file.
constexpr uint32_t c_uDirColour = 0xFF0000A1, c_uFileColour = 0xFF0000B2, c_uSelector = 0xFF00C0C0;

class GuiFileSelectTest : public GuiInputFixture {
protected:
    void SetUp() override {
        GuiInputFixture::SetUp();
        ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
        ASSERT_TRUE(QvFileSelect.CreateType(m_pType, "Files", 64, 32, 32, 16, 16)) << AllMessages();
        // Five rows of 20 fill the list's height of 100 set below; the scrolling and row-clicking
        // cases count on both numbers.
        m_pType->m_iVisibleRows = 5;
        m_pType->m_fRowHeight = 20;
        m_pType->SetListLook(10, 16, c_uDirColour, c_uFileColour, 0, 0, c_uSelector);
        ASSERT_TRUE(m_pType->LoadSoundType(QvFileSelectType::HoveredSound, S(3).c_str()));
        ASSERT_TRUE(m_pType->LoadSoundType(QvFileSelectType::SelectedSound, S(4).c_str()));
        ASSERT_TRUE(m_pType->CreateInst(m_pSelect, "Files")) << AllMessages();
        m_pSelect->m_pDialog->SetRect(100, 100, 700, 400);
        m_pSelect->m_pFileList->SetRect(10, 40, 600, 100); // 5 rows of 20
        m_pSelect->m_pUp->SetRect(10, 300, 80, 30);
        m_pSelect->m_pOpen->SetRect(100, 300, 80, 30);
    }
    // The instances go before their Types, and the file select before the dialog kind it builds
    // on. GuiFixture's teardown counts the sprites and textures still alive, so the widgets must
    // be gone before the base teardown runs.
    void TearDown() override {
        QvFileSelect.ReleaseAllInsts();
        QvFileSelect.ReleaseAllTypes();
        QvDialogBox.ReleaseAllInsts();
        QvDialogBox.ReleaseAllTypes();
        QvGUI.ReleaseFont();
        GuiInputFixture::TearDown();
    }

    static void Dir(const std::string& path) { std::filesystem::create_directories("Tree/" + path); }
    // Makes the parent folders itself, so a case needs no Dir call first. The byte count matters
    // only where the size column is checked.
    static void File(const std::string& path, size_t bytes = 3) {
        std::filesystem::create_directories(std::filesystem::path("Tree/" + path).parent_path());
        TestSupport::WriteFileBytes("Tree/" + path, std::string(bytes, 'x'));
    }
    // The extension is passed without its dot, and the listed names come back without either.
    void Open(const char16_t* path) { m_pSelect->Open(u"Tree/", path, nullptr, u"rpl"); }
    void Step(const Input& in) {
        Frame(in, [&] { m_pSelect->Update(); });
    }
    // A click: over, pressed, released.
    void Click(float x, float y) {
        // The frame with the button up comes first so that the next one is a fresh press at a
        // place the pointer already rests on. Ending with the button up leaves the next Click the
        // same start.
        Step({.x = x, .y = y, .buttons = 0});
        Step({.x = x, .y = y, .buttons = 1});
        Step({.x = x, .y = y, .buttons = 0});
    }
    // Dialog corner, list corner, then the middle of the row: row 2 is clicked at (160, 190). The
    // row is a place on screen, not an entry index, so the two agree only while the list is
    // unscrolled.
    void ClickRow(int row) { Click(100 + 10 + 50, 100 + 40 + 20.0f * row + 10); }
    void ClickUp() { Click(100 + 10 + 40, 100 + 300 + 15); }
    // Folders carry a trailing slash in the listing, which is how the cases tell them from files.
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (int32_t i = 0; i < m_pSelect->m_iEntryCount; ++i) names.push_back(m_pSelect->m_pEntries[i].m_szName);
        return names;
    }
    // A null text reads as empty, since a string cannot be built from a null pointer.
    static std::u16string Text(const char16_t* text) { return text ? text : u""; }
    std::u16string PathText() const { return Text(m_pSelect->m_pPathBox->m_pText); }
    std::u16string NameText() const { return Text(m_pSelect->m_pFileNameBox->m_pText); }

    QvFileSelectType* m_pType = nullptr;
    QvFileSelectInst* m_pSelect = nullptr;
};

TEST_F(GuiFileSelectTest, AListingHoldsAtMost512EntriesFoldersFirst) {
    // 600 entries on disk against room for 512: all 300 folders come first, which leaves 212
    // files, f1000 to f1211. Counting from 1000 gives each name four digits, so the order by name
    // is also the order by number.
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(1000 + i);
        Dir("d" + n);
        File("f" + n + ".rpl");
    }
    Open(u"");
    EXPECT_EQ(m_pSelect->m_iEntryCount, 512);
    EXPECT_EQ(m_pSelect->m_iDirectoryCount, 300);
    const auto names = Names();
    EXPECT_EQ(names[0], u"d1000/");
    EXPECT_EQ(names[299], u"d1299/");
    EXPECT_EQ(names[300], u"f1000");
    EXPECT_EQ(names[511], u"f1211");
    // The scroll bar covers the entries held, not the 600 on disk.
    EXPECT_EQ(m_pSelect->m_pScrollBar->m_iTotal, 512);
    EXPECT_EQ(m_pSelect->m_pScrollBar->m_iFirst, 0);
    EXPECT_TRUE(m_pSelect->m_pFileNameBox->HasFocus);
}

TEST_F(GuiFileSelectTest, HiddenFoldersAndOtherFilesAreNotListed) {
    Dir(".hidden");
    Dir("Maps");
    Dir("Maps/Inner");
    File("Maps/deep.rpl");
    File("game.rpl", 1234);
    File("LOUD.RPL");
    // A name that is nothing but the extension is left out like the hidden folder, and
    // archive.rpl.bak fails because its last extension is the one compared.
    File(".rpl");
    File("notes.txt");
    File("archive.rpl.bak");
    Open(u"");
    // LOUD.RPL shows that the extension matches in either case. Its place after game shows that
    // sorting ignores case too: by character code, L would come before g.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Maps/", u"game", u"LOUD"}));
    EXPECT_EQ(m_pSelect->m_iDirectoryCount, 1);
    EXPECT_EQ(m_pSelect->m_pEntries[1].m_iSize, 1234);
    // A full year, not one counted from 1900. The file is written while the test runs, so only a
    // lower bound can be given.
    EXPECT_GE(m_pSelect->m_pEntries[1].m_iYear, 2000);
    Open(u"Maps/");
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Inner/", u"deep"}));
}

TEST_F(GuiFileSelectTest, OnlyARelativePathBelowTheRootIsListed) {
    Dir("a");
    File("a/x.rpl");
    Dir("Tree2");
    File("Tree2/outside.rpl");
    const std::u16string longPath = u"a/" + std::u16string(600, u'b') + u"/";
    // The path a/../ would end at the root itself and is refused all the same. The root holds two
    // folders, so a count of 0 there means a refusal and not an empty folder.
    const std::u16string cases[] = {u"../", u"/etc/", u"a/../", u"a\\", u"../Tree2/", longPath};
    for (const std::u16string& path : cases) {
        // A good path is listed before each bad one, so that a count of 0 also proves the earlier
        // listing was dropped.
        Open(u"a/");
        ASSERT_EQ(m_pSelect->m_iEntryCount, 1);
        Open(path.c_str());
        EXPECT_EQ(m_pSelect->m_iEntryCount, 0)
            << std::string(path.begin(), path.begin() + std::min<size_t>(9, path.size()));
    }
    // A root too long to hold is not cut into some other folder.
    const std::u16string longRoot = u"Tree/" + std::u16string(600, u'/');
    // Repeated slashes count as one in a path, so a root cut short would still reach Tree/a/ and
    // list x.rpl. The count of 0 therefore shows a refusal.
    m_pSelect->Open(longRoot.c_str(), u"a/", nullptr, u"rpl");
    EXPECT_EQ(m_pSelect->m_iEntryCount, 0);
}

TEST_F(GuiFileSelectTest, UpRemovesTheLastFolderOfThePath) {
    Dir("a/b");
    File("a/b/x.rpl");
    struct Case {
        const char16_t* path;
        const char16_t* up;
        int32_t entries;
    };
    // Each parent holds exactly one folder, hence one entry after going up. The last path lacks
    // its trailing slash and still loses its only folder.
    const Case cases[] = {{u"a/", u"", 1}, {u"a/b/", u"a/", 1}, {u"a", u"", 1}};
    for (const Case& c : cases) {
        Open(c.path);
        // Filled in so that the check below can see it emptied by the change of folder.
        m_pSelect->m_pFileNameBox->SetText(u"x");
        ClickUp();
        // Two characters can be read even from the path "a", whose second one is the terminator.
        EXPECT_EQ(PathText(), Text(c.up)) << std::string(c.path, c.path + 2);
        EXPECT_EQ(m_pSelect->m_iEntryCount, c.entries);
        EXPECT_EQ(NameText(), u"");
        EXPECT_FALSE(m_pSelect->m_pUp->IsSelected);
    }
    // With an empty path Up cannot be pressed.
    Step({});
    EXPECT_FALSE(m_pSelect->m_pUp->IsEnabled);
}

TEST_F(GuiFileSelectTest, ClickingTheSelectedRowAgainEntersAFolderOrChoosesAFile) {
    Dir("sub");
    File("sub/inner.rpl");
    File("top.rpl");
    Open(u"");
    // Row 0 is the folder, as folders are listed before files.
    ClickRow(0);
    EXPECT_EQ(m_pSelect->m_iSelected, 0);
    EXPECT_EQ(NameText(), u"sub/");
    // Hovered, then selected, at full volume rather than the GUI's.
    std::vector<std::pair<std::string, int32_t>> heard;
    // The null mixer never ends a voice, so this lists what has been played so far. The click's
    // three frames over the row give the hover sound once.
    for (const Sound& s : Sounds()) heard.emplace_back(s.type->m_szName, s.volume);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int32_t>>{{S(3), 0}, {S(4), 0}}));
    ClickRow(0);
    EXPECT_EQ(PathText(), u"sub/");
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"inner"}));
    EXPECT_EQ(NameText(), u"");
    // Row 0 now names another entry, so the old selection must not carry over into the new folder.
    EXPECT_EQ(m_pSelect->m_iSelected, -1);
    EXPECT_FALSE(m_pSelect->m_pOpen->IsSelected) << "entering a folder chooses nothing";
    EXPECT_EQ(Text(m_pSelect->m_szChosenPath), u"");
    ClickRow(0);
    EXPECT_EQ(NameText(), u"inner");
    // The press alone chooses; a whole Click would run another update before Open's selection is
    // read.
    Step({.buttons = 1});
    EXPECT_TRUE(m_pSelect->m_pOpen->IsSelected);
    EXPECT_EQ(Text(m_pSelect->m_szChosenPath), u"sub/inner");
}

TEST_F(GuiFileSelectTest, OpenWithATypedNameChoosesPathAndName) {
    Dir("replays");
    struct Case {
        const char16_t* path;
        const char16_t* typed;
        const char16_t* chosen;
    };
    // A typed name that leaves the root chooses nothing.
    const Case cases[] = {
        {u"replays/", u"final", u"replays/final"},
        {u"", u"replays/mine", u"replays/mine"},
        {u"replays/", u"../../etc/passwd", u""},
        {u"", u"/etc/passwd", u""},
    };
    for (const Case& c : cases) {
        Open(c.path);
        m_pSelect->m_pFileNameBox->SetText(c.typed);
        // The middle of the Open button, (240, 415) on screen.
        Click(100 + 100 + 40, 100 + 300 + 15);
        // The second case leaves replays/mine behind, so an empty result in the third also shows
        // that no earlier choice survives.
        EXPECT_EQ(Text(m_pSelect->m_szChosenPath), Text(c.chosen));
    }
    // Nothing typed: Open and Delete stay disabled.
    Open(u"");
    m_pSelect->m_pFileNameBox->SetText(u"");
    // The buttons follow the text only once an update has run, hence a step after each SetText.
    Step({});
    EXPECT_FALSE(m_pSelect->m_pOpen->IsEnabled);
    EXPECT_FALSE(m_pSelect->m_pDelete->IsEnabled);
    m_pSelect->m_pFileNameBox->SetText(u"n");
    Step({});
    EXPECT_TRUE(m_pSelect->m_pOpen->IsEnabled);
    EXPECT_TRUE(m_pSelect->m_pDelete->IsEnabled);
}

TEST_F(GuiFileSelectTest, KeysAndTheWheelMoveTheSelectionAndScrollTheList) {
    for (int i = 0; i < 8; ++i) File("r" + std::to_string(i) + ".rpl");
    Open(u"");
    ClickRow(1);
    ASSERT_EQ(m_pSelect->m_iSelected, 1);
    struct Case {
        int32_t scanCode, wheel;
        int32_t selected, first;
    };
    // With five rows visible, selecting entry 5 needs first = 5 - 4 = 1, and the last entry, 7,
    // needs 3. Going back up, entries 6 to 3 are still inside rows 3 to 7, so the list stays put
    // until entry 2 pulls it to 2.
    const Case cases[] = {
        {SDL_SCANCODE_DOWN, 0, 2, 0},
        {SDL_SCANCODE_DOWN, 0, 3, 0},
        {SDL_SCANCODE_DOWN, 0, 4, 0},
        {SDL_SCANCODE_DOWN, 0, 5, 1},
        {0, -1, 6, 2},
        {0, -1, 7, 3},
        {0, -1, 7, 3}, // the last entry
        {SDL_SCANCODE_UP, 0, 6, 3},
        {0, 1, 5, 3},
        {0, 1, 4, 3},
        {0, 1, 3, 3},
        {0, 1, 2, 2},
    };
    for (const Case& c : cases) {
        // The pointer is outside the dialog, so neither the keys nor the wheel need it over the
        // list, and no row is hovered.
        Step({.x = 5, .y = 5, .wheel = c.wheel, .scanCode = c.scanCode});
        EXPECT_EQ(m_pSelect->m_iSelected, c.selected) << c.scanCode << " " << c.wheel;
        EXPECT_EQ(m_pSelect->m_pScrollBar->m_iFirst, c.first) << c.selected;
        EXPECT_EQ(NameText(), u"r" + std::u16string(1, u'0' + c.selected));
    }
    // The keys are left for others.
    Step({.x = 5, .y = 5, .scanCode = SDL_SCANCODE_DOWN});
    // LastKey would be 0 had the update taken the key. It holds a key code, not the scan code that
    // was sent.
    EXPECT_EQ(QvGUI.LastKey, 40u);
}

TEST_F(GuiFileSelectTest, TheSelectorsMarkTheHoveredAndSelectedRowsWhileVisible) {
    for (int i = 0; i < 8; ++i) File("r" + std::to_string(i) + ".rpl");
    Open(u"");
    ClickRow(2);
    // This is y = 225, inside row 4, which runs from 220 to 240 on screen.
    Step({.x = 160, .y = 100 + 40 + 20 * 4 + 5}); // over row 4
    EXPECT_EQ(m_pSelect->m_iHovered, 4);
    const QvStaticGraphInst* hovered = m_pSelect->m_pHoveredSelector;
    const QvStaticGraphInst* pressed = m_pSelect->m_pPressedSelector;
    ASSERT_TRUE(hovered->IsVisible);
    EXPECT_FLOAT_EQ(hovered->m_Position.y, 40 + 4 * 20);
    EXPECT_FLOAT_EQ(hovered->m_Size.x, 600);
    EXPECT_FLOAT_EQ(hovered->m_Size.y, 24);
    // The selector colour with its alpha lowered from FF to 20; the selected row keeps the full
    // colour.
    EXPECT_EQ(hovered->m_uColour, 0x2000C0C0u);
    EXPECT_FLOAT_EQ(hovered->m_ScreenPos.y, 100 + 40 + 4 * 20) << "drawn where it was put this frame";
    ASSERT_TRUE(pressed->IsVisible);
    EXPECT_FLOAT_EQ(pressed->m_Position.y, 40 + 2 * 20);
    EXPECT_EQ(pressed->m_uColour, c_uSelector);
    // Scrolled so that the selected row is above the list: its selector goes.
    m_pSelect->m_pScrollBar->m_iFirst = 3;
    Step({.x = 5, .y = 5});
    EXPECT_FALSE(pressed->IsVisible);
    EXPECT_FALSE(hovered->IsVisible);
    EXPECT_EQ(m_pSelect->m_iHovered, -1);
}

TEST_F(GuiFileSelectTest, RowsShowNamesSizesDatesAndTimesAsText) {
    // Names full of format specifiers would come out changed, or read missing arguments, if they
    // were ever used as a format string.
    Dir("%s%n");
    File("%d%s%n.rpl", 1234);
    Open(u"");
    ASSERT_EQ(Names(), (std::vector<std::u16string>{u"%s%n/", u"%d%s%n"}));
    Null()->ClearDraws();
    Frame(
        {}, [&] { m_pSelect->Update(); }, [&] { m_pSelect->Render(); });
    // The list's glyphs by row and column, in the row colours.
    const float x = 100 + 10, y0 = 100 + 40 + 4;
    int dirName = 0, fileName = 0, size = 0, date = 0, time = 0;
    float sizeRight = 0;
    for (const Quad& q : Quads()) {
        if (q.colour == c_uDirColour && q.top >= y0 - 1 && q.top < y0 + 19) ++dirName;
        if (q.colour != c_uFileColour || q.top < y0 + 19 || q.top >= y0 + 40) continue;
        // Columns are told apart by a glyph's left edge: names before 324 from the list's left,
        // sizes before 400, dates before 520, times after that.
        if (q.left < x + 324)
            ++fileName;
        else if (q.left < x + 400)
            ++size, sizeRight = std::max(sizeRight, q.right);
        else if (q.left < x + 520)
            ++date;
        else
            ++time;
    }
    EXPECT_EQ(dirName, 5); // "%s%n/", drawn as it is
    EXPECT_EQ(fileName, 6); // "%d%s%n"
    EXPECT_EQ(size, 4); // "1234"
    // Sizes are right-aligned, so the last digit's edge is checked instead of the first digit's.
    EXPECT_NEAR(sizeRight, x + 396, 3.0f);
    EXPECT_EQ(date, 10); // dd/mm/yyyy
    EXPECT_EQ(time, 5); // hh:mm
}

TEST_F(GuiFileSelectTest, FileSelectFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.FileSelectTypeDir);
    m_pType->m_uSelectorColour = 0xFF123456;
    ASSERT_TRUE(m_pType->Save()) << AllMessages();
    m_pSelect->m_pPathBox->SetText(u"saved/");
    m_pSelect->m_pScrollBar->m_iFirst = 0;
    ASSERT_TRUE(m_pSelect->Save()) << AllMessages();
    QvFileSelectInst* copy = nullptr;
    ASSERT_TRUE(m_pType->LoadInst(copy, "Files")) << AllMessages();
    // 64 is the first length given to CreateType in SetUp.
    EXPECT_EQ(copy->m_pPathBox->m_iCapacity, 64);
    EXPECT_FLOAT_EQ(copy->m_pFileList->m_Size.x, 600);
    EXPECT_FLOAT_EQ(copy->m_pOpen->m_Position.x, 100);
    EXPECT_EQ(copy->m_pDialog->m_iComponentCount, 14);
    // Both are spoiled so that only values read from the file can pass the checks after Load.
    m_pType->m_uSelectorColour = 0;
    m_pType->m_iVisibleRows = 0;
    EXPECT_TRUE(m_pType->Load()) << AllMessages();
    EXPECT_EQ(m_pType->m_uSelectorColour, 0xFF123456u);
    EXPECT_EQ(m_pType->m_iVisibleRows, 5);
    EXPECT_FLOAT_EQ(m_pType->m_ListCharSize.y, 16);
}

} // namespace

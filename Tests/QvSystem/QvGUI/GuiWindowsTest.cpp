// The windows assembled from widgets, on the null backends: the alert box's
// layout, results and drawing order, the info box's layout, and their files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "QvSystem/QvGUI/QvInfoBox.h"
#include "QvSystem/QvTexture/TextureFiles.h"

using namespace GuiTest;

namespace {

// An expected place and size, in the order that ExpectRect compares. The parts of a window are
// given relative to its dialog, the dialog itself relative to the screen.
struct Rect {
    float x, y, w, h;
};

// The position in the array is the sign index passed to Open, and also the slot of the sign Type
// that MakeGeneral loads the texture into.
const char* const c_aSigns[4] = {"UI/Component/DialogSign_InformationMark", "UI/Component/DialogSign_QuestionMark",
                                 "UI/Component/DialogSign_ExclamationMark", "UI/Component/DialogSign_ErrorCross"};

// Shared setup for the window tests: the sign pictures, the GUI font that all texts are measured
// and drawn with, and helpers that build an alert with known layout values and check its parts.
class GuiWindowsTest : public GuiInputFixture {
protected:
    void SetUp() override {
        GuiInputFixture::SetUp();
        for (const char* sign : c_aSigns) TextureFiles::WriteTGA(std::string("Assets/Texture/") + sign + ".tga", 8, 8);
        // Layout depends on measured text, so without the font no expectation below could hold; a
        // fatal failure here keeps the test body from running.
        ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
    }
    void TearDown() override {
        // The windows own parts of every kind below them.
        QvAlertBox.ReleaseAllInsts();
        // Within each kind the Insts go before their Types, and the font goes last, after the
        // texts that use it.
        QvAlertBox.ReleaseAllTypes();
        QvInfoBox.ReleaseAllInsts();
        QvInfoBox.ReleaseAllTypes();
        QvDialogBox.ReleaseAllInsts();
        QvDialogBox.ReleaseAllTypes();
        QvDialogSign.ReleaseAllInsts();
        QvDialogSign.ReleaseAllTypes();
        QvGUI.ReleaseFont();
        GuiInputFixture::TearDown();
    }

    // The front end's "General" alert Type, with heading and message text
    // settings of its own choosing.
    QvAlertBoxType* MakeGeneral() {
        // Fatal assertions need a function that returns void, so this one records failures with
        // EXPECT and returns null; the tests check the pointer themselves.
        QvAlertBoxType* type = nullptr;
        // The counts are the heading's length, the message's lines and their length, and the
        // buttons and the length of their labels. They size the parts of every Inst, so they are
        // fixed here, before any Inst is made.
        EXPECT_TRUE(QvAlertBox.CreateType(type, "General", 128, 16, 128, 4, 64)) << AllMessages();
        if (!type) return nullptr;
        // In order: heading strip 45 high, edge margin 13, gap 8, heading offset 6, sign 80 x 80,
        // line spacing 24, buttons 160 x 34 and close button 32 x 32. The expected numbers in the
        // alert tests are all worked out from these.
        type->SetLayout(45, 13, 8, 6, 80, 80, 24, 160, 34, 32, 32);
        type->m_pDialogType->SetHorizFrame(0, 32, 32, 0);
        type->m_pDialogType->SetVertFrame(0, 64, 32, 0);
        // Dialog, buttons and close button each get a texture of their own, which lets the drawing
        // order test tell the parts apart by texture alone.
        EXPECT_TRUE(type->m_pDialogType->LoadTextureTypes(T(0).c_str(), nullptr, nullptr, nullptr));
        EXPECT_TRUE(type->m_pSignType->LoadTextureTypes(c_aSigns[0], c_aSigns[1], c_aSigns[2], c_aSigns[3]));
        type->m_pButtonType->SetHorizFrame(0, 16, 16, 0);
        type->m_pButtonType->SetTextMargins(8, 8, 0, 0);
        type->m_pButtonType->SetTextOffsets(0, -1, 0, -1);
        EXPECT_TRUE(type->m_pButtonType->LoadTextureTypes(T(1).c_str(), nullptr, nullptr, nullptr, nullptr));
        EXPECT_TRUE(type->m_pButtonType->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str()));
        EXPECT_TRUE(type->m_pCloseType->LoadTextureTypes(T(2).c_str(), nullptr, nullptr, nullptr, nullptr));
        // Heading and message differ in character size, so a text measured with the other one's
        // settings gives a wrong width. Tests that call Widest must pass the same sizes, 16 x 24
        // and 12 x 20.
        type->m_pHeadingType->m_pTextType->SetFont(16, 24, 0, 0xFF000001, 0xFF000001, 0xFF000001, 0xFF000001);
        type->m_pMessageType->SetFont(12, 20, 0, 0xFF000002, 0xFF000002, 0xFF000002, 0xFF000002);
        return type;
    }
    QvAlertBoxInst* MakeAlert(QvAlertBoxType* type) {
        QvAlertBoxInst* alert = nullptr;
        EXPECT_TRUE(type->CreateInst(alert, "Alert")) << AllMessages();
        return alert;
    }
    // The widest line at the General message size, measured here.
    static float Widest(const std::vector<std::u16string>& lines, float charWidth, float charHeight) {
        // The character size is state of the shared font instance and GetTextWidth measures with
        // whatever was set last, so it is set before every measurement.
        QvGUI.m_pFontInst->m_fCharacterWidth = charWidth;
        QvGUI.m_pFontInst->m_fCharacterHeight = charHeight;
        float widest = 0;
        for (const std::u16string& l : lines) widest = std::max(widest, QvGUI.m_pFontInst->GetTextWidth(l.c_str()));
        return widest;
    }
    static void ExpectRect(const QvVec2& at, const QvVec2& size, const Rect& r, const std::string& what) {
        EXPECT_FLOAT_EQ(at.x, r.x) << what;
        EXPECT_FLOAT_EQ(at.y, r.y) << what;
        EXPECT_FLOAT_EQ(size.x, r.w) << what;
        EXPECT_FLOAT_EQ(size.y, r.h) << what;
    }
    // Makes a string of it, so that EXPECT_EQ compares the characters and not the two addresses.
    static std::u16string Text(const char16_t* text) { return text; }
};

// ---------------------------------------------------------------- alert box

TEST_F(GuiWindowsTest, TheGeneralAlertIsLaidOutFromItsLayoutValues) {
    QvAlertBoxType* type = MakeGeneral();
    ASSERT_NE(type, nullptr);
    QvAlertBoxInst* alert = MakeAlert(type);
    ASSERT_NE(alert, nullptr);
    // Two 160-wide buttons make the widest row (2 * 168 - 8 = 328), so the
    // window is 2 * (13 + 8) + 328 = 370 wide; the message block (80 sign,
    // 8 gap, the text) is centred in it; the sign is taller than three lines
    // (3 * 24), so the height is 45 + 80 + 34 + 3 * 8 + 13 = 196.
    struct Case {
        const char16_t* message;
        std::vector<std::u16string> lines;
        std::vector<float> lineY;
    };
    // The text is centred against the 80 high sign, which starts at 45 + 8 = 53. One line of 24
    // starts at 53 + 28 = 81; three take 72 and start at 53 + 4 = 57, then follow 24 apart.
    const Case cases[] = {
        {u"Connection lost.", {u"Connection lost."}, {45 + 8 + (80 - 24) / 2.0f}},
        {u"The match is over.|Your team won.|Well played!",
         {u"The match is over.", u"Your team won.", u"Well played!"},
         {57, 81, 105}},
    };
    for (const Case& c : cases) {
        // The first eight characters label the failures, so the first line of every case needs at
        // least that many.
        const std::string name(c.lines[0].begin(), c.lines[0].begin() + 8);
        // The same alert is opened again for each case, so texts, counts and places from the
        // previous one must be replaced completely.
        alert->Open(u"Notice", 1, c.message, u"OK|Cancel");
        const float mw = Widest(c.lines, 12, 20);
        ASSERT_GT(mw, 0.0f);
        // The fixed window width of 370 only holds while sign, gap and text together stay narrower
        // than the two buttons.
        ASSERT_LT(80 + 8 + mw, 328.0f) << "the button row must stay the widest";
        const float bw = 80 + 8 + mw;
        ExpectRect(alert->m_pDialog->m_Position, alert->m_pDialog->m_Size,
                   {(1024 - 370) / 2, (768 - 196) / 2, 370, 196}, name + " dialog");
        // The drag area is the heading strip from the left edge up to 6 before the close button,
        // 319 wide, so that pressing the button does not start a drag.
        ExpectRect(alert->m_pDialog->m_DragAreaOffset, alert->m_pDialog->m_DragAreaSize, {0, 0, 370 - 6 - 32 - 13, 45},
                   name + " drag area");
        // The button sits 13 from the right edge, 370 - 13 - 32 = 325, and is centred in the strip
        // and lowered by the heading offset: (45 - 32) / 2 + 6 = 12.5.
        ExpectRect(alert->m_pClose->m_Position, alert->m_pClose->m_Size, {325, 12.5f, 32, 32}, name + " close");
        ExpectRect(alert->m_pHeading->m_pText->m_Position, alert->m_pHeading->m_pText->m_Size,
                   {13, (45 - 24) / 2.0f + 6, 370 - 26 - 32 - 8, 24}, name + " heading");
        ExpectRect(alert->m_pSign->m_pGraph->m_Position, alert->m_pSign->m_pGraph->m_Size, {(370 - bw) / 2, 53, 80, 80},
                   name + " sign");
        ASSERT_EQ(alert->m_iShownLines, (int32_t)c.lines.size()) << name;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // Every line gets the width of the widest one, so shorter lines start at the same left
            // edge.
            ExpectRect(alert->m_ppLines[i]->m_Position, alert->m_ppLines[i]->m_Size,
                       {(370 - bw) / 2 + 88, c.lineY[i], mw, 20}, name + " line " + std::to_string(i));
            EXPECT_EQ(Text(alert->m_ppLines[i]->m_pText), c.lines[i]) << name;
        }
        ASSERT_EQ(alert->m_iShownButtons, 2) << name;
        for (int k = 0; k < 2; ++k) {
            // The row of 328 is centred in 370, which puts the buttons at 21 and 189. They start
            // at 141, one gap below the sign, and end at 175, leaving the gap of 8 and the margin
            // of 13 below.
            ExpectRect(alert->m_ppButtons[k]->m_Position, alert->m_ppButtons[k]->m_Size,
                       {21 + 168.0f * k, 45 + 8 + 80 + 8, 160, 34}, name + " button " + std::to_string(k));
        }
        EXPECT_EQ(Text(alert->m_ppButtons[0]->m_pLabel->m_pText->m_pText), u"OK");
        EXPECT_EQ(Text(alert->m_ppButtons[1]->m_pLabel->m_pText->m_pText), u"Cancel");
        EXPECT_EQ(Text(alert->m_pHeading->m_pText->m_pText), u"Notice");
        // -2 stands for no answer yet; -1 is the close button and 0 upwards are the buttons.
        EXPECT_EQ(alert->m_iResult, -2);
    }
}

TEST_F(GuiWindowsTest, AnAlertShowsWhatItsTypeHoldsAndAtLeastOneButton) {
    QvAlertBoxType* type = MakeGeneral();
    ASSERT_NE(type, nullptr);
    QvAlertBoxInst* alert = MakeAlert(type);
    std::u16string twenty;
    // Builds "La|Lb|...|Lt": every line can be recognised by its letter, and the sixteenth is
    // "Lp".
    for (int i = 0; i < 20; ++i) twenty += (i ? u"|L" : u"L") + std::u16string(1, u'a' + i);
    struct Case {
        std::u16string message, labels;
        int32_t lines, buttons;
    };
    // Twenty lines are cut to the 16 the Type holds and five labels to its 4 buttons. An empty
    // text still counts as one line or one label, so an alert of this Type can always be answered.
    const Case cases[] = {
        {twenty, u"1|2|3|4|5", 16, 4},
        {u"One", u"", 1, 1},
        {u"", u"Close", 1, 1},
    };
    for (const Case& c : cases) {
        alert->Open(u"Heading", 0, c.message.c_str(), c.labels.c_str());
        EXPECT_EQ(alert->m_iShownLines, c.lines);
        EXPECT_EQ(alert->m_iShownButtons, c.buttons);
    }
    alert->Open(u"Heading", 0, twenty.c_str(), u"1|2|3|4|5");
    // The surplus is dropped at the end: the last line and button shown are the sixteenth and
    // fourth of what was passed.
    EXPECT_EQ(Text(alert->m_ppLines[15]->m_pText), u"Lp");
    EXPECT_EQ(Text(alert->m_ppButtons[3]->m_pLabel->m_pText->m_pText), u"4");
    // One empty label makes a single centred button with no text.
    alert->Open(u"Heading", 0, u"One", u"");
    EXPECT_FLOAT_EQ(alert->m_ppButtons[0]->m_Position.x, (alert->m_pDialog->m_Size.x - 160) / 2);
    EXPECT_EQ(Text(alert->m_ppButtons[0]->m_pLabel->m_pText->m_pText), u"");
}

TEST_F(GuiWindowsTest, AWideHeadingWidensTheAlertAndTheBlockStaysCentred) {
    QvAlertBoxType* type = MakeGeneral();
    ASSERT_NE(type, nullptr);
    QvAlertBoxInst* alert = MakeAlert(type);
    const char16_t* heading = u"A heading far wider than the message block and the buttons";
    alert->Open(heading, 0, u"Short.", u"OK");
    const float hw = Widest({heading}, 16, 24);
    ASSERT_GT(hw, 328.0f);
    // The heading now decides the width, with a margin of 13 and a gap of 8 on either side of it.
    const float W = 2 * (13 + 8) + hw;
    EXPECT_FLOAT_EQ(alert->m_pDialog->m_Size.x, W);
    EXPECT_FLOAT_EQ(alert->m_pDialog->m_Position.x, (1024 - W) / 2);
    const float mw = Widest({u"Short."}, 12, 20);
    const float blockLeft = alert->m_pSign->m_pGraph->m_Position.x;
    // The window grows on both sides of the message block, so the middle of sign, gap and text
    // stays in the middle of the window.
    EXPECT_FLOAT_EQ(blockLeft + (80 + 8 + mw) / 2, W / 2);
    EXPECT_FLOAT_EQ(alert->m_ppLines[0]->m_Position.x, blockLeft + 88);
    EXPECT_FLOAT_EQ(alert->m_ppButtons[0]->m_Position.x, (W - 160) / 2);
    // The heading's box starts at 13 and ends 8 before the close button, which itself starts 45
    // from the right edge.
    EXPECT_FLOAT_EQ(alert->m_pHeading->m_pText->m_Size.x, W - 26 - 32 - 8);
}

TEST_F(GuiWindowsTest, TheResultIsTheHighestButtonPressedOrTheCloseButton) {
    QvAlertBoxType* type = MakeGeneral();
    ASSERT_NE(type, nullptr);
    QvAlertBoxInst* alert = MakeAlert(type);
    alert->Open(u"Choose", 1, u"Which one?", u"A|B|C|D");
    const QvVec2 at = alert->m_pDialog->m_Position;
    // Widgets keep their place relative to the dialog while the mouse is given in screen
    // coordinates, so the dialog's position is added before aiming at the middle.
    auto centre = [&](const QvGUIWidgetState& w) {
        return Input{.x = at.x + w.m_Position.x + w.m_Size.x / 2, .y = at.y + w.m_Position.y + w.m_Size.y / 2};
    };
    alert->m_ppButtons[1]->m_iHotKey1 = 38; // the up arrow
    alert->m_ppButtons[3]->m_iHotKey1 = 40; // the down arrow
    // A click and a key can hit two different widgets in the same update; the table pairs them in
    // both orders of index.
    struct Case {
        int clicked; // -1: the close button
        int32_t scanCode;
        int32_t result;
    };
    // A click and a hot key in one frame: the higher index wins, whichever
    // was updated first.
    const Case cases[] = {
        {3, SDL_SCANCODE_UP, 3}, {0, SDL_SCANCODE_DOWN, 3}, {2, 0, 2}, {-1, 0, -1}, {-1, SDL_SCANCODE_UP, 1},
    };
    for (const Case& c : cases) {
        // The mouse first rests on the widget with no button down, which must give no result. The
        // press then comes as a change in the next frame.
        Input in = c.clicked < 0 ? centre(*alert->m_pClose) : centre(*alert->m_ppButtons[c.clicked]);
        Frame(in, [&] { alert->Update(); });
        EXPECT_EQ(alert->m_iResult, -2) << c.clicked;
        in.buttons = 1;
        in.scanCode = c.scanCode;
        Frame(in, [&] { alert->Update(); });
        // With the close button clicked and the up arrow pressed together, 1 beats -1: the close
        // button ranks below all others.
        EXPECT_EQ(alert->m_iResult, c.result) << c.clicked << " " << c.scanCode;
        // The alert lends its place and colour to its parts during the update and must have given
        // both back by now.
        EXPECT_EQ(QvGUI.DialogPos.x, 0.0f);
        EXPECT_EQ(QvGUI.DialogBaseCol, 0xFFFFFFFFu);
        // A result lasts for one update only. The owner has to read it in the frame of the press,
        // because the next update sets it back to -2.
        Frame({.buttons = 0}, [&] { alert->Update(); });
        EXPECT_EQ(alert->m_iResult, -2);
    }
}

TEST_F(GuiWindowsTest, TheSignShowsItsIndexedPictureAndIndexFourNone) {
    QvAlertBoxType* type = MakeGeneral();
    ASSERT_NE(type, nullptr);
    QvAlertBoxInst* alert = MakeAlert(type);
    // 0 and 3 are the ends of the valid range, 4 and -1 lie just outside. Going from 3 to 4 also
    // shows that the sprite lets go of the earlier picture.
    for (int32_t index : {0, 3, 4, -1}) {
        alert->Open(u"Sign", index, u"Text", u"OK");
        Null()->ClearDraws();
        Frame(
            {}, [&] { alert->Update(); }, [&] { alert->Render(); });
        const QvTextureType* shown = alert->m_pSign->m_pGraph->m_pSprite->m_pTexture;
        if (index >= 0 && index < 4)
            EXPECT_EQ(shown, type->m_pSignType->m_aSigns[index].m_pType) << index;
        else
            EXPECT_EQ(shown, nullptr) << index;
    }
}

TEST_F(GuiWindowsTest, TheAlertDrawsItsPartsInOrderAtTheDialogsPlace) {
    QvAlertBoxType* type = MakeGeneral();
    ASSERT_NE(type, nullptr);
    QvAlertBoxInst* alert = MakeAlert(type);
    alert->Open(u"Order", 2, u"Line", u"OK|No");
    // Set after Open and before the update, in which the parts take over the dialog's colour.
    alert->m_pDialog->BaseCol = 0xFF808080;
    Null()->ClearDraws();
    Frame(
        {}, [&] { alert->Update(); }, [&] { alert->Render(); });
    // Dialog frame, close button, sign, heading, line, buttons: the first
    // quad of each by its texture.
    std::vector<const Platform::Graphics::Texture*> order;
    // Neighbouring quads with one texture become a single entry, so the nine quads of a frame or
    // the glyphs of a whole text count once.
    for (const Quad& q : Quads())
        if (order.empty() || order.back() != q.texture) order.push_back(q.texture);
    auto device = [](QvTextureType* t) { return t ? (const Platform::Graphics::Texture*)t->m_pTex : nullptr; };
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], device(type->m_pDialogType->m_aTextures[0].m_pType));
    EXPECT_EQ(order[1], device(type->m_pCloseType->m_aTextures[0].m_pType));
    EXPECT_EQ(order[2], device(type->m_pSignType->m_aSigns[2].m_pType));
    // Then the heading's glyphs, the line's and the buttons' frames, each
    // with its label's glyphs, last.
    ASSERT_GE(order.size(), 6u);
    const auto* button = device(type->m_pButtonType->m_aTextures[0].m_pType);
    // Entry 3 is the font's texture, shared by heading and message line, which therefore merge. A
    // search of the first four entries that returns their end means that no button was drawn
    // before the texts.
    EXPECT_EQ(std::find(order.begin(), order.begin() + 4, button), order.begin() + 4);
    EXPECT_NE(std::find(order.begin() + 4, order.end(), button), order.end());
    // The last thing drawn uses the font's texture again: the label of the last button, on top of
    // its frame.
    EXPECT_EQ(order.back(), order[3]);
    // Parts reach the screen at the dialog's place, in its base colour.
    const QvVec2 at = alert->m_pDialog->m_Position;
    // The widgets' own positions stay relative to the dialog; only the screen position computed by
    // the update includes the dialog's place.
    EXPECT_FLOAT_EQ(alert->m_pSign->m_pGraph->m_ScreenPos.x, at.x + alert->m_pSign->m_pGraph->m_Position.x);
    EXPECT_FLOAT_EQ(alert->m_ppButtons[1]->m_ScreenPos.y, at.y + alert->m_ppButtons[1]->m_Position.y);
    EXPECT_EQ(alert->m_pSign->m_pGraph->m_uScreenColour, 0xFF808080u);
}

TEST_F(GuiWindowsTest, AlertFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.AlertBoxTypeDir);
    QvAlertBoxType* type = MakeGeneral();
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->Save()) << AllMessages();
    QvAlertBoxInst* alert = MakeAlert(type);
    alert->Open(u"Saved", 3, u"A|B", u"Yes|No");
    ASSERT_TRUE(alert->Save()) << AllMessages();

    QvAlertBoxType* loaded = nullptr;
    // The load fails but still sets the pointer, so the Type it made is released before the
    // variable is used again.
    ASSERT_TRUE(QvAlertBox.LoadType(loaded, "Copy") == false); // no such file
    loaded->Release();
    // The file is copied under a second name, so that the loaded Type exists beside the original
    // and can be compared with it.
    ASSERT_TRUE(std::filesystem::copy_file(AssetFolder(QvConfig.AlertBoxTypeDir) + "General.abx",
                                           AssetFolder(QvConfig.AlertBoxTypeDir) + "Copy.abx"));
    ASSERT_TRUE(QvAlertBox.LoadType(loaded, "Copy")) << AllMessages();
    EXPECT_EQ(loaded->m_iHeadingLength, 128);
    EXPECT_EQ(loaded->m_iMessageLines, 16);
    EXPECT_EQ(loaded->m_iButtonCount, 4);
    EXPECT_EQ(loaded->m_pMessageType->m_iMaxLength, 128);
    EXPECT_EQ(loaded->m_pButtonType->m_iLabelMaxLength, 64);
    EXPECT_FLOAT_EQ(loaded->m_ButtonSize.x, 160);
    EXPECT_FLOAT_EQ(loaded->m_fLineSpacing, 24);
    EXPECT_EQ(loaded->m_pMessageType->m_Settings.m_fCharWidth, 12.0f);
    // The original still holds its sign textures, so loading the same names must give the same
    // texture Type and not a second copy.
    EXPECT_EQ(loaded->m_pSignType->m_aSigns[3].m_pType, type->m_pSignType->m_aSigns[3].m_pType);
    QvAlertBoxInst* copy = nullptr;
    ASSERT_TRUE(std::filesystem::copy_file(AssetFolder(QvConfig.AlertBoxInstDir) + "Alert.abxi",
                                           AssetFolder(QvConfig.AlertBoxInstDir) + "Copy.abxi"));
    ASSERT_TRUE(loaded->LoadInst(copy, "Copy")) << AllMessages();
    EXPECT_EQ(Text(copy->m_ppLines[1]->m_pText), u"B");
    EXPECT_EQ(Text(copy->m_ppButtons[1]->m_pLabel->m_pText->m_pText), u"No");
    EXPECT_EQ(copy->m_pSign->m_iSignIndex, 0) << "the index is the owner's, not the file's";
    // The file's texts were laid out again on loading: the copy has the same width as the alert
    // that was saved.
    EXPECT_FLOAT_EQ(copy->m_pDialog->m_Size.x, alert->m_pDialog->m_Size.x);
    EXPECT_TRUE(copy->m_pDialog->IsDraggable);
    // A Type is not reloaded under the Insts made for its counts.
    EXPECT_FALSE(loaded->Load());
    // The refused load must not have touched the counts either, since the existing Insts hold
    // arrays of exactly these sizes.
    EXPECT_EQ(loaded->m_iMessageLines, 16);
}

TEST_F(GuiWindowsTest, AnAlertTypeWithoutLengthsHasNoSizedPartsAndItsInstsStillOpen) {
    QvAlertBoxType* type = nullptr;
    // All counts and lengths are zero. Heading, message and button Types are then not made at all,
    // while the close button, which needs no length, still is.
    ASSERT_TRUE(QvAlertBox.CreateType(type, "Bare", 0, 0, 0, 0, 0));
    EXPECT_EQ(type->m_pHeadingType, nullptr);
    EXPECT_EQ(type->m_pMessageType, nullptr);
    EXPECT_EQ(type->m_pButtonType, nullptr);
    ASSERT_NE(type->m_pCloseType, nullptr);
    QvAlertBoxInst* alert = MakeAlert(type);
    ASSERT_NE(alert, nullptr);
    // Opening has to cope with the absent parts: the texts are dropped, and even the one button
    // that an alert otherwise shows is left out.
    alert->Open(u"H", 0, u"M", u"B");
    EXPECT_EQ(alert->m_iShownLines, 0);
    EXPECT_EQ(alert->m_iShownButtons, 0);
    Frame(
        {}, [&] { alert->Update(); }, [&] { alert->Render(); });
    EXPECT_EQ(alert->m_iResult, -2);
    QvAlertBoxType* bad = nullptr;
    // One line above the limit is refused before anything is handed out, so the pointer stays null
    // and there is nothing to release.
    EXPECT_FALSE(QvAlertBox.CreateType(bad, "TooMany", 8, QvAlertBoxType::c_iMaxLines + 1, 8, 1, 8));
    EXPECT_EQ(bad, nullptr);
}

// ---------------------------------------------------------------- info box

class GuiInfoBoxTest : public GuiWindowsTest {
protected:
    QvInfoBoxType* MakeType(int32_t lines = 3) {
        QvInfoBoxType* type = nullptr;
        // The counts are the heading's length, the number of message lines and the length of each
        // line.
        EXPECT_TRUE(QvInfoBox.CreateType(type, "Info", 64, lines, 64)) << AllMessages();
        if (!type) return nullptr;
        // A 40, B 10, C 6, D 2, sign 50 x 60, line spacing 22.
        type->SetLayout(40, 10, 6, 2, 50, 60, 22);
        type->m_pHeadingType->m_pTextType->SetFont(14, 18, 0, 0xFF000001, 0xFF000001, 0xFF000001, 0xFF000001);
        type->m_pLineType->SetFont(10, 16, 0, 0xFF000002, 0xFF000002, 0xFF000002, 0xFF000002);
        // Only the first two sign slots are filled, so the info box tests use the indices 0 and 1.
        EXPECT_TRUE(type->m_pSignType->LoadTextureTypes(c_aSigns[0], c_aSigns[1], nullptr, nullptr));
        return type;
    }
    QvInfoBoxInst* MakeInfo(QvInfoBoxType* type) {
        QvInfoBoxInst* info = nullptr;
        EXPECT_TRUE(type->CreateInst(info, "Info")) << AllMessages();
        return info;
    }
};

TEST_F(GuiInfoBoxTest, TheWindowIsLaidOutAroundTheText) {
    QvInfoBoxType* type = MakeType();
    ASSERT_NE(type, nullptr);
    QvInfoBoxInst* info = MakeInfo(type);
    struct Case {
        const char16_t* message;
        std::vector<std::u16string> all, shown;
    };
    // Four lines in a Type of three show three (3 * 22 = 66, taller than the
    // sign), measured over all four; an empty message is one empty line and
    // as tall as the sign.
    const Case cases[] = {
        {u"First line|Second|Third one|A longer fourth line",
         {u"First line", u"Second", u"Third one", u"A longer fourth line"},
         {u"First line", u"Second", u"Third one"}},
        {u"", {u""}, {u""}},
    };
    for (const Case& c : cases) {
        info->Open(u"Hi", 1, c.message);
        // The width is taken over all four lines although the last one is not shown, so the window
        // may be wider than its visible text needs.
        const float M = Widest(c.all, 10, 16);
        const int n = (int)c.shown.size();
        // The taller of sign and text sets the block's height: three lines give 66 and a window of
        // 40 + 66 + 12 + 10 = 128, the empty message gives 60 and 122.
        const float H = std::max(60.0f, n * 22.0f);
        const float T = 50 + 6 + M;
        const float hw = Widest({u"Hi"}, 14, 18);
        const float W = 2 * (10 + 6) + std::max(hw, T);
        const float Hw = 40 + H + 12 + 10;
        const std::string name = std::to_string(n);
        ASSERT_EQ(info->m_iShownLines, n);
        ExpectRect(info->m_pDialog->m_Position, info->m_pDialog->m_Size, {(1024 - W) / 2, (768 - Hw) / 2, W, Hw},
                   name + " window");
        // The info box has no close button to leave out, so the drag area spans the whole width of
        // the heading strip.
        ExpectRect(info->m_pDialog->m_DragAreaOffset, info->m_pDialog->m_DragAreaSize, {0, 0, W, 40}, name + " drag");
        ExpectRect(info->m_pHeading->m_pText->m_Position, info->m_pHeading->m_pText->m_Size,
                   {10, (40 - 18) / 2.0f + 2, W - 20, 18}, name + " heading");
        const float X = (W - T) / 2;
        // 46 is the heading strip of 40 plus the gap of 6. Beside three lines the sign is centred
        // in 66 and starts at 49.
        ExpectRect(info->m_pSign->m_pGraph->m_Position, info->m_pSign->m_pGraph->m_Size, {X, (H - 60) / 2 + 46, 50, 60},
                   name + " sign");
        for (int i = 0; i < n; ++i) {
            // 56 is the sign's width plus the gap. Three lines fill the block and start at 46, 68
            // and 90; the single empty one is centred against the sign at 19 + 46 = 65.
            ExpectRect(info->m_ppLines[i]->m_Position, info->m_ppLines[i]->m_Size,
                       {X + 56, i * 22 + (H - n * 22) / 2 + 46, M, 16}, name + " line " + std::to_string(i));
            EXPECT_EQ(Text(info->m_ppLines[i]->m_pText), c.shown[i]);
        }
    }
    // The info box still holds the last case here, so the empty message must stay at the end of
    // the table.
    EXPECT_FLOAT_EQ(info->m_pDialog->m_Size.y, 40 + 60 + 12 + 10) << "an empty message is as tall as the sign";
}

TEST_F(GuiInfoBoxTest, ALongHeadingWidensTheWindowAndTheBlockIsCentred) {
    QvInfoBoxType* type = MakeType();
    ASSERT_NE(type, nullptr);
    QvInfoBoxInst* info = MakeInfo(type);
    const char16_t* heading = u"A heading much longer than the single short line";
    info->Open(heading, 0, u"Short");
    const float hw = Widest({heading}, 14, 18), M = Widest({u"Short"}, 10, 16);
    // The heading has to be wider than sign, gap and text together, or it would not decide the
    // window's width.
    ASSERT_GT(hw, 56 + M);
    const float W = 32 + hw;
    EXPECT_FLOAT_EQ(info->m_pDialog->m_Size.x, W);
    EXPECT_FLOAT_EQ(info->m_pSign->m_pGraph->m_Position.x + (56 + M) / 2, W / 2);
    EXPECT_FLOAT_EQ(info->m_pHeading->m_pText->m_Size.x, W - 20);
}

TEST_F(GuiInfoBoxTest, UpdateLendsTheDialogsPlaceAndColourToItsParts) {
    QvInfoBoxType* type = MakeType();
    ASSERT_NE(type, nullptr);
    QvInfoBoxInst* info = MakeInfo(type);
    info->Open(u"Hi", 1, u"One|Two");
    info->m_pDialog->BaseCol = 0xFF808080;
    Null()->ClearDraws();
    Frame(
        {}, [&] { info->Update(); }, [&] { info->Render(); });
    const QvVec2 at = info->m_pDialog->m_Position;
    EXPECT_FLOAT_EQ(info->m_ppLines[1]->m_ScreenPos.y, at.y + info->m_ppLines[1]->m_Position.y);
    EXPECT_FLOAT_EQ(info->m_pSign->m_pGraph->m_ScreenPos.x, at.x + info->m_pSign->m_pGraph->m_Position.x);
    // Texts are tinted as well: the line's own colour is multiplied by the dialog's grey, the way
    // the sign is.
    EXPECT_EQ(info->m_ppLines[0]->m_uScreenTextColour, QvGUI.ModulateCol(0xFF808080, 0xFF000002));
    EXPECT_EQ(info->m_pSign->m_pGraph->m_pSprite->m_pTexture, type->m_pSignType->m_aSigns[1].m_pType);
    EXPECT_EQ(QvGUI.DialogPos.x, 0.0f);
    EXPECT_EQ(QvGUI.DialogBaseCol, 0xFFFFFFFFu);
}

TEST_F(GuiInfoBoxTest, LoadingATypeFileReplacesTheSubTypesItWasMadeWith) {
    AssetFolder(QvConfig.InfoBoxTypeDir);
    QvInfoBoxType* type = MakeType(5);
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->Save()) << AllMessages();
    // Counted with the Type's own sub-Types already made. If loading kept the old ones beside the
    // new, these totals would rise.
    const int32_t iconTexts = QvIconText.m_iTypeCount, texts = QvStaticText.m_iTypeCount;
    // The same Type loads its own file: the sub-Types made with its lengths
    // go, the file's take their place, none left over.
    ASSERT_TRUE(type->Load()) << AllMessages();
    EXPECT_EQ(QvIconText.m_iTypeCount, iconTexts);
    EXPECT_EQ(QvStaticText.m_iTypeCount, texts);
    // Five is not what MakeType uses by default, so the value shows that the file's count was
    // taken.
    EXPECT_EQ(type->m_iLineCount, 5);
    EXPECT_EQ(type->m_pLineType->m_iMaxLength, 64);
    EXPECT_FLOAT_EQ(type->m_pLineType->m_Settings.m_fCharHeight, 16);
    EXPECT_FLOAT_EQ(type->m_fLineSpacing, 22);

    QvInfoBoxInst* info = MakeInfo(type);
    info->Open(u"Saved", 1, u"a|b");
    AssetFolder(QvConfig.InfoBoxInstDir);
    ASSERT_TRUE(info->Save());
    QvInfoBoxInst* copy = nullptr;
    // The saved Inst is loaded under its own name while the first is still alive; the texts prove
    // that the copy was filled from the file.
    ASSERT_TRUE(type->LoadInst(copy, "Info")) << AllMessages();
    EXPECT_EQ(Text(copy->m_ppLines[1]->m_pText), u"b");
    EXPECT_EQ(Text(copy->m_pHeading->m_pText->m_pText), u"Saved");
    // The Type loaded its file above while it had no Insts. Now two exist whose lines were made
    // for its counts, so the same call is refused.
    EXPECT_FALSE(type->Load()) << "not under its Insts";
}

} // namespace

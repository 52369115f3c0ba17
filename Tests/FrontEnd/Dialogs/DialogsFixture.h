/*
 * Steers and records everything the three dialogs ask of the rest of the program through one
 * SWorld, which the fakes reach by the global g_pWorld. SetUp points that global at the test's own
 * world first, then writes the files, loads the string table and fills the callbacks, and only
 * then creates the dialogs, which need all of these. A test changes answers in m_World, drives the
 * general dialog with Step or Answer, and reads the recorded calls or the text on screen. TearDown
 * destroys the dialogs before the kinds, sounds and strings they use, and clears the global once
 * no callback can reach it.
 */
#pragma once
// The three dialogs made for real on the null backends: their textures and
// sounds on disk as placeholders, the client's own English table, and every
// neighbour filled with a fake that records its call (the check boxes and
// the count-down text made from bare widget Types).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Startup/Application.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/Dialogs/NATTestDialog.h"
#include "FrontEnd/Dialogs/ResolutionTestDialog.h"
#include "GuiFixture.h"
#include "GuiRelease.h"
#include "LangGen.h"
#include "Platform/Text/Utf.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvDialogSign.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvSound/WaveFixture.h"
#include "QvSystem/QvTexture/TextureFiles.h"
#include "TestSupport/ScratchDir.h"

namespace DialogsTest {

// What the fakes were asked, in order ("QueueMarkingMessageAsRead 7").
struct SWorld {
    std::vector<std::string> calls;
    std::vector<std::string> reports; // "category: text"
    std::vector<std::string> urls;
    // From here on the fields are answers, not records. The fakes read them at the moment they are
    // called, so a test may change one between two frames and the next call sees the new value.
    int32_t iMainScreen = 3;
    bool bInGameSession = false;
    uint32_t uGameSession = 0;
    bool bShowingChallenges = false;
    bool bMatchRunning = true;
    bool bDedicated = false;
    // Answers both for the free spectator joins and for the free replay views, so a test cannot
    // give the two different values.
    int32_t iFreeLeft = 0;
    std::u16string strRedirection = u"https://127.0.0.1/moved";
    // What the dialogs are told was remembered. Asking to remember new settings is only recorded
    // in calls and does not change these three.
    bool bRememberedFull = false, bRememberedAA = false;
    int32_t iRememberedMode = 0;
    uint8_t uNAT = 255;
    // Null until the first check box or text is asked for, then reused for later ones. They belong
    // to the world, so a new test starts with null again and carries no pointer over from the last
    // one.
    QvCheckBoxType* pCheckType = nullptr;
    QvStaticTextType* pTextType = nullptr;
};
// The callbacks are lambdas without captures, so they need a global to find their test. It is set
// only between SetUp and TearDown; a fake called outside that time would go through a null
// pointer.
inline SWorld* g_pWorld = nullptr;

inline void Call(const std::string& what) { g_pWorld->calls.push_back(what); }

// Names without folder or extension; SetUp puts "Assets/Texture/" before and ".tga" after each. A
// texture that a dialog newly needs has to be added here, or it will have no placeholder on disk.
inline const std::vector<const char*>& DialogTextures() {
    static const std::vector<const char*> names = {"UI/Component/LightBlueRoundedDialogBox_Opaque",
                                                   "UI/Component/CloseDialogRoundedButton_Normal",
                                                   "UI/Component/CloseDialogRoundedButton_Hovered",
                                                   "UI/Component/CloseDialogRoundedButton_Pressed",
                                                   "UI/Component/CloseDialogRoundedButton_Disabled",
                                                   "UI/Component/DialogSign_InformationMark",
                                                   "UI/Component/DialogSign_QuestionMark",
                                                   "UI/Component/DialogSign_ExclamationMark",
                                                   "UI/Component/DialogSign_ErrorCross",
                                                   "UI/Component/DarkBlueRoundedButton_Normal",
                                                   "UI/Component/DarkBlueRoundedButton_Hovered",
                                                   "UI/Component/DarkBlueRoundedButton_Pressed",
                                                   "UI/Component/GreyRoundedButton_Disabled"};
    return names;
}

class DialogsFixture : public GuiTest::GuiFixture {
protected:
    // A fatal failure in here skips the test's body, but googletest still runs TearDown, which
    // therefore also has to cope with dialogs that were never created.
    void SetUp() override {
        GuiFixture::SetUp();
        g_pWorld = &m_World;
        for (const char* t : DialogTextures())
            TextureFiles::WriteTGA(std::string("Assets/Texture/") + t + ".tga", 32, 32);
        std::filesystem::create_directories("Assets/Sound/UI");
        for (const char* s : {"HoverOverButton", "PressButton", "UnpressButton"})
            TestSupport::WriteFileBytes(std::string("Assets/Sound/UI/") + s + ".wav",
                                        WaveFixture::Wave(WaveFixture::Format{}, WaveFixture::Samples16({1, 2, 3, 4})));
        // Must come before the table is loaded: it writes Assets/Local/English.lng, whose name
        // matches the language set on the next line.
        WriteTable("Tools/AssetGen/Sources/Local/English.txt");
        std::strcpy(QvConfig.LocalLanguage, "English");
        ASSERT_TRUE(CMainStringTable::Load());
        SetFsEventReporter([](const char* category, const std::string& text, int32_t, bool) {
            g_pWorld->reports.push_back(std::string(category) + ": " + text);
        });
        SetGotoURLObserver([](const std::string& url) { g_pWorld->urls.push_back(url); });
        // Settings, the countdown and the frame counter are globals that an earlier test may have
        // changed. Fixed starting values make every frame number calculated from the counter the
        // same on each run.
        UserInterfaceSettings = SUserInterfaceSettings{};
        ApplicationSettings = SApplicationSettings{};
        Application.m_iQuitCountdown = -1;
        FsSystem.m_iFrameCounter = 1000;
        // Has to precede the Create calls, because the check box and the count-down text are made
        // through these callbacks.
        FillNeighbours();
        GeneralDialog = CGeneralDialog();
        NATTestDialog = CNATTestDialog();
        // Set after the dialog object has been replaced, as the assignment above would wipe it out
        // again.
        NATTestDialog.m_pfnResult = [] { return g_pWorld->uNAT; };
        ResolutionTestDialog = CResolutionTestDialog();
        ASSERT_TRUE(GeneralDialog.Create()) << AllMessages();
        ASSERT_TRUE(NATTestDialog.Create());
        ASSERT_TRUE(ResolutionTestDialog.Create()) << AllMessages();
        GeneralDialog.Localise();
        NATTestDialog.Localise();
        ResolutionTestDialog.Localise();
        // Drops what creating and localising recorded, so a test sees only the calls it caused
        // itself. The reports and addresses are not cleared.
        m_World.calls.clear();
    }
    void TearDown() override {
        GeneralDialog.Destroy();
        NATTestDialog.Destroy();
        ResolutionTestDialog.Destroy();
        GuiTest::ReleaseAlertKinds();
        GuiTest::ReleaseInputKinds();
        QvSound.ReleaseAllTypes();
        CMainStringTable::Release();
        QvLocal.ReleaseAllTypes();
        // The lambdas go before g_pWorld becomes null, as do the reporter and the observer, since
        // all of them read it without a check.
        GeneralDialogNeighbours = SGeneralDialogNeighbours{};
        SetFsEventReporter(nullptr);
        SetGotoURLObserver(nullptr);
        Application.m_iQuitCountdown = -1;
        g_pWorld = nullptr;
        GuiFixture::TearDown();
    }

    static void WriteTable(const char* source) {
        WriteTableText(TestSupport::ReadFileBytes(TestSupport::SourceRoot() / source));
    }
    // Converts the source text to the binary table and creates the folder of the target if it is
    // missing. Text that does not convert fails the assertion and nothing is written; the caller
    // still runs on. Another target lets a test supply a table for a second language.
    static void WriteTableText(const std::string& text, const char* to = "Assets/Local/English.lng") {
        LangGen::Result table = LangGen::Convert(text);
        ASSERT_TRUE(table.bOk) << table.strError;
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        TestSupport::WriteFileBytes(to, table.strBytes);
    }

    static void FillNeighbours() {
        SGeneralDialogNeighbours& n = GeneralDialogNeighbours;
        // Starting from an empty struct leaves the slots not named below at their defaults rather
        // than at what a test put there.
        n = SGeneralDialogNeighbours{};
        n.MainScreen = [] { return g_pWorld->iMainScreen; };
        n.IsInGameSession = [] { return g_pWorld->bInGameSession; };
        n.GameSessionID = [] { return g_pWorld->uGameSession; };
        n.GoToLobbyScreen = [] { Call("GoToLobbyScreen"); };
        n.GoToMyTeamScreen = [] { Call("GoToMyTeamScreen"); };
        // Gives false as soon as the type or the instance cannot be made, leaving the rest undone.
        // The box is 32 square and its label starts 40 to the right, which leaves a gap of 8; a
        // label 20 high put 6 lower is centred, as 6 + 20 + 6 = 32. For x 100 the label starts at
        // 140.
        n.CreateRightLabelledCheckBox = [](float x, float y, float labelWidth, QvCheckBoxInst*& out) {
            SWorld& w = *g_pWorld;
            if (!w.pCheckType && !QvCheckBox.CreateType(w.pCheckType, "CheckBox", 64)) return false;
            if (!w.pCheckType->CreateInst(out, "CheckBox")) return false;
            out->SetRect(x, y, 32, 32);
            out->m_pLabel->SetRect(x + 40, y + 6, labelWidth, 20);
            return true;
        };
        // Works like the check box above, with a type made at the first request; the dialog passed
        // in is not used.
        n.CreateNormalWhiteStaticText = [](QvDialogBoxInst*, float x, float y, float width, QvStaticTextInst*& out) {
            SWorld& w = *g_pWorld;
            if (!w.pTextType && !QvStaticText.CreateType(w.pTextType, "NormalWhiteStaticText", 64)) return false;
            if (!w.pTextType->CreateInst(out, "StaticText")) return false;
            out->SetRect(x, y, width, 20);
            return true;
        };
        n.SetStaticGraphIcon = [](QvStaticGraphInst*, int32_t icon) { Call("HeadingIcon " + std::to_string(icon)); };
        n.SetButtonIcon = [](QvTextButtonInst*, int32_t icon) { Call("ButtonIcon " + std::to_string(icon)); };
        n.PlayGeneralMessageSound = [] { Call("GeneralSound"); };
        n.PlayErrorMessageSound = [] { Call("ErrorSound"); };
        n.PerformLogOutProcess = [] { Call("PerformLogOutProcess"); };
        n.IsShowingCurrentChallenges = [] { return g_pWorld->bShowingChallenges; };
        n.ShowCurrentChallenges = [] { Call("ShowCurrentChallenges"); };
        n.JoinSelectedGameAsSpectator = [] { Call("JoinSelectedGameAsSpectator"); };
        n.PlaySelectedReplay = [] { Call("PlaySelectedReplay"); };
        n.DeleteSelectedReplay = [] { Call("DeleteSelectedReplay"); };
        n.DeleteSelectedReplayIntegrityFile = [] { Call("DeleteSelectedReplayIntegrityFile"); };
        n.JoinSelectedTournament = [] { Call("JoinSelectedTournament"); };
        n.RestoreDefaultBindings = [] { Call("RestoreDefaultBindings"); };
        n.RestoreDefaultPhrases = [] { Call("RestoreDefaultPhrases"); };
        n.RememberedDisplaySettings = [](bool& full, bool& aa, int32_t& mode) {
            full = g_pWorld->bRememberedFull, aa = g_pWorld->bRememberedAA, mode = g_pWorld->iRememberedMode;
        };
        // The two flags are written as digits without a space between them: full screen on,
        // anti-aliasing off and mode 2 give "RememberDisplaySettings 10 2".
        n.RememberDisplaySettings = [](bool full, bool aa, int32_t mode) {
            Call("RememberDisplaySettings " + std::to_string(full) + std::to_string(aa) + " " + std::to_string(mode));
        };
        n.ShowDisplaySettings = [](bool full, bool aa, int32_t mode) {
            Call("ShowDisplaySettings " + std::to_string(full) + std::to_string(aa) + " " + std::to_string(mode));
        };
        n.SetStartDeadline = [](int32_t frame) { Call("SetStartDeadline " + std::to_string(frame)); };
        n.HoldsShirtInGame = [](uint32_t) { return false; };
        n.IsMatchRunning = [] { return g_pWorld->bMatchRunning; };
        n.LeaveCurrentMatch = [] { Call("LeaveCurrentMatch"); };
        n.QueueLeavingTeam = [] { Call("QueueLeavingTeam"); };
        n.QueueClosingTeam = [] { Call("QueueClosingTeam"); };
        // The name is converted to UTF-8 for the record, so id 7 and the name Ann give
        // "QueueEvictingPlayerFromTeam 7 Ann".
        n.QueueEvictingPlayerFromTeam = [](uint32_t id, const char16_t* name) {
            Call("QueueEvictingPlayerFromTeam " + std::to_string(id) + " " + Platform::Utf16ToUtf8(name));
        };
        n.QueueMarkingMessageAsRead = [](uint32_t id) { Call("QueueMarkingMessageAsRead " + std::to_string(id)); };
        n.QueueRefreshingCurrentGameList = [] { Call("QueueRefreshingCurrentGameList"); };
        n.FreeSpectatorJoinsLeft = [] { return g_pWorld->iFreeLeft; };
        n.FreeReplayViewsLeft = [] { return g_pWorld->iFreeLeft; };
        n.RedirectionAddress = [] { return g_pWorld->strRedirection; };
        n.IsJoinedGameDedicated = [] { return g_pWorld->bDedicated; };
    }

    // One front-end frame of the dialog: its processing, then its widgets.
    void Step(const GuiTest::Input& in = {}) {
        Frame(in, [] {
            GeneralDialog.Process();
            GeneralDialog.UpdateWidgets();
        });
    }
    // The player answers the message on screen (-1 closed, else a button):
    // the result the alert's update leaves, read by the next processing.
    void Answer(int32_t result) {
        ASSERT_NE(GeneralDialog.CurrentType(), 0);
        GeneralDialog.Alert()->m_iResult = result;
        GeneralDialog.Process();
    }
    std::vector<int32_t> Waiting() const {
        std::vector<int32_t> types;
        for (int32_t i = 0; i < GeneralDialog.QueuedCount(); ++i) types.push_back(GeneralDialog.QueuedType(i));
        return types;
    }
    // A null text counts as empty, so the helpers below can be used on widgets that have no text
    // yet.
    static std::string Text(const char16_t* t) { return Platform::Utf16ToUtf8(t ? t : u""); }
    // The alert's lines joined with "|" as they were opened.
    static std::string ShownLines() {
        const QvAlertBoxInst* a = GeneralDialog.Alert();
        std::string all;
        // Only the lines shown are read, since the array may hold further line widgets. Two lines
        // "a" and "b" give "a|b".
        for (int32_t i = 0; i < a->m_iShownLines; ++i) {
            if (i) all += "|";
            all += Text(a->m_ppLines[i]->m_pText);
        }
        return all;
    }
    static std::string Heading() { return Text(GeneralDialog.Alert()->m_pHeading->m_pText->m_pText); }
    // Looks the key up in the loaded table, so an expected text follows the table's wording
    // instead of repeating it in the test.
    static std::string English(const char16_t* key) { return Text(MainFindString(key)); }

    // A member, so each test gets a new world with the default answers, and it still exists while
    // TearDown destroys the dialogs.
    SWorld m_World;
};

} // namespace DialogsTest

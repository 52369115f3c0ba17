// The log-in screen and the menu bar in the whole front end, run by the
// harness on the null backends against the test services on loopback: the
// log-in the services receive, main screen 2 with the menu bar, the
// log-out, and the form's own refusals. One run per case.
#include "LogInRunFixture.h"

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Buddies/BuddyListWindow.h"
#include "FrontEnd/LogIn/ChooseUserNameOverlay.h"
#include "FrontEnd/LogIn/ForgottenPasswordOverlay.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/LogIn/LogIn.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"

namespace {

using namespace LogInRun;
using LogInRunTest = LogInRunFixture;

// The typed name and password reach the services; screen 2 comes with the
// menu bar slid up and the language bar faded; Escape asks, Yes logs out
// and the log-in screen is back.
TEST_F(LogInRunTest, ALogInReachesScreenTwoWithTheMenuBarAndEscapeLogsOut) {
    const char* script = "40 type \"ann\"\n"
                         "42 key Tab\n"
                         "44 type \"ann-pass\"\n"
                         "54 key Return\n"
                         "55 await screen \"2 News\" within 600\n"
                         "+40 key Escape\n" // docks the buddy list, opened with the news
                         "+5 key Escape\n"
                         "+10 key Return\n"
                         "+1 await screen \"1 LogIn\" within 600\n";
    ASSERT_EQ(Run(script, 1500), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_NE(out.find("event UI 0 LogInScreen: Login button pressed!"), std::string::npos) << out;
    EXPECT_GE(m_Seen.iScreen2Frame, 0) << out;
    EXPECT_NEAR(m_Seen.fMenuBarY, 656.0f, 0.01f);
    EXPECT_NEAR(m_Seen.fLanguageBarAlpha, 0.0f, 0.01f);
    EXPECT_NE(out.find(" dialog 11\n"), std::string::npos) << out;
    EXPECT_NE(out.find("queue log out from <CMenuBar::PerformLogOutProcess>"), std::string::npos) << out;
    EXPECT_EQ(Count(TestServices::EEvent::LogIn, "ann"), 1);
    EXPECT_EQ(Count(TestServices::EEvent::LogOut, "ann"), 1);
    bool succeeded = false;
    for (const TestServices::SEvent& e : Events()) succeeded |= e.kind == TestServices::EEvent::LogIn && e.result == 0;
    EXPECT_TRUE(succeeded);
}

// The form refuses an empty name or password itself: a warning, and
// nothing reaches the services.
TEST_F(LogInRunTest, AnEmptyNameWarnsAndSendsNothing) {
    ExpectRefused("50 key Return\n", u"Please type your user name.");
}

TEST_F(LogInRunTest, AnEmptyPasswordWarnsAndSendsNothing) {
    ExpectRefused("40 type \"ann\"\n50 key Return\n", u"Please type your password.");
}

// Fifteen characters fit the name box; the sixteenth is refused.
TEST_F(LogInRunTest, TheNameBoxTakesFifteenCharacters) {
    ASSERT_EQ(Run("40 type \"abcdefghijklmnop\"\n", 120), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(m_Seen.userName, u"abcdefghijklmno");
}

// A wrong password comes back as the services' refusal; the screen stays
// with the form as typed.
TEST_F(LogInRunTest, AWrongPasswordLeavesTheFormFilled) {
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"nope\"\n50 key Return\n";
    ASSERT_EQ(Run(script, 400), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(Count(TestServices::EEvent::LogIn, "ann"), 1);
    for (const TestServices::SEvent& e : Events()) EXPECT_NE(e.result, 0) << e.line;
    EXPECT_EQ(m_Seen.iScreen2Frame, -1);
    EXPECT_EQ(m_Seen.userName, u"ann");
    EXPECT_NE(m_Out.str().find("event Login"), std::string::npos) << m_Out.str();
}

// With the certificate Forums shows in the second row; two presses within
// 200 frames open the page once.
// Ann's chain goes on past the news screen to her team's member list, and
// the screens take no input while it runs: the clicks come well after.
TEST_F(LogInRunTest, ForumsPressedTwiceWithin200FramesOpensThePageOnce) {
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"ann-pass\"\n54 key Return\n"
                         "55 await screen \"2 News\" within 600\n"
                         "+400 mouse 880 712\n+2 click left\n+60 click left\n+100 close\n";
    ASSERT_EQ(Run(script, 1500), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    size_t urls = 0;
    for (size_t at = out.find(" url "); at != std::string::npos; at = out.find(" url ", at + 1)) ++urls;
    EXPECT_EQ(urls, 1u) << out;
    size_t presses = 0;
    for (size_t at = out.find("MenuBar: Forums button pressed\n"); at != std::string::npos;
         at = out.find("MenuBar: Forums button pressed\n", at + 1))
        ++presses;
    EXPECT_EQ(presses, 2u) << out;
    EXPECT_NE(out.find("url http://127.0.0.1/forums/"), std::string::npos) << out;
}

// A table that cannot be loaded leaves the language, its index and the
// texts as they were, with one report.
TEST_F(LogInRunTest, AMissingLanguageTableKeepsEnglish) {
    m_Seen.iChangeFrame = 60;
    m_Seen.iChangeTo = 3; // French: no table in the tree
    ASSERT_EQ(Run("", 120), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_FALSE(m_Seen.bChanged);
    EXPECT_EQ(m_Seen.language, "English");
    EXPECT_EQ(m_Seen.iLanguageIndex, 0);
    const std::string out = m_Out.str();
    size_t reports = 0;
    for (size_t at = out.find("event Local 0 The language table"); at != std::string::npos;
         at = out.find("event Local 0 The language table", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << out;
}

// An account without a country gets the country list with nothing
// selected and no way out; a clicked row and Select set the country, and
// its success closes the list for the name's (the account has none yet).
TEST_F(LogInRunTest, ANewAccountChoosesItsCountry) {
    // A line after an await counts from the await's own frame: these stand
    // well after the overlay opens.
    const char* script = "40 type \"cal\"\n42 key Tab\n44 type \"cal-pass\"\n54 key Return\n"
                         "55 await overlay \"5 CountrySelection\" within 600\n"
                         "150 mouse 420 320\n152 press left\n155 release left\n160 key Return\n"
                         "161 await overlay \"1 ChooseUserName\" within 600\n";
    ASSERT_EQ(Run(script, 1000), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(m_Seen.iCountrySelected, -1);
    EXPECT_FALSE(m_Seen.bCancelEnabled);
    EXPECT_FALSE(m_Seen.bSelectEnabled);
    EXPECT_NE(out.find("CountrySelectionOverlay: Select button pressed!"), std::string::npos) << out;
    EXPECT_TRUE(m_Seen.dialogTexts.empty());
}

// With the services gone the log-out cannot be sent: the log-in screen
// comes back at once and the client ends 50 frames later.
// Cara is in no team, so her chain has ended when the news screen shows and
// the services stop.
TEST_F(LogInRunTest, ALogOutWithoutTheServicesReturnsAndEndsTheRun) {
    m_Seen.afterScreen2 = [this] { m_pServices->Stop(); };
    // The master server's link is lost only at its 10 s time-out: the 1,300
    // frames before the Escape take 13 s at the least, however fast they run.
    m_iPaceMs = 10;
    // The buddy list kept docked, whenever its window opens, so that the
    // Escape asks to log out.
    m_Seen.eachFrame = [](int32_t) {
        if (BuddyListWindow.IsOpen()) BuddyListWindow.Close();
    };
    const char* script = "40 type \"cara\"\n42 key Tab\n44 type \"cara-pass\"\n54 key Return\n"
                         "1400 key Escape\n1410 key Return\n";
    // Late enough for a slow (sanitized) client to have seen the master
    // server go, which it may learn only from the link's time-out.
    ASSERT_EQ(Run(script, 2200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_GE(m_Seen.iScreen2Frame, 0) << out;
    ASSERT_GE(m_Seen.iLoggedOutFrame, 1400) << out;
    EXPECT_NE(out.find("logging out when not connected to MS but still logged in - forcing client to exit"),
              std::string::npos)
        << out;
    const std::string quit = std::to_string(m_Seen.iLoggedOutFrame + 50) + " quit client";
    EXPECT_TRUE(out.find("\n" + quit + "\n") != std::string::npos ||
                out.find("\n" + std::to_string(m_Seen.iLoggedOutFrame + 49) + " quit client\n") != std::string::npos ||
                out.find("\n" + std::to_string(m_Seen.iLoggedOutFrame + 51) + " quit client\n") != std::string::npos)
        << quit << "\n"
        << out;
}

// Register Now opens its page at the first press and not again within 200
// frames.
TEST_F(LogInRunTest, RegisterNowOpensItsPageOnceWithin200Frames) {
    const char* script = "60 mouse 80 507\n62 press left\n64 release left\n"
                         "120 press left\n122 release left\n300 press left\n302 release left\n";
    ASSERT_EQ(Run(script, 400), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    size_t urls = 0, presses = 0;
    for (size_t at = out.find(" url http://127.0.0.1/register.php"); at != std::string::npos;
         at = out.find(" url http://127.0.0.1/register.php", at + 1))
        ++urls;
    for (size_t at = out.find("LogInScreen: Register Now button pressed!"); at != std::string::npos;
         at = out.find("LogInScreen: Register Now button pressed!", at + 1))
        ++presses;
    EXPECT_EQ(presses, 3u) << out;
    EXPECT_EQ(urls, 2u) << out;
}

// Each refusal of the services comes back as its own error dialog, "Login"
// report and text; the form stays as typed. A silent server ends in the
// master client's time-out. One client start-up per process: one case each.
struct SRefusal {
    const char* name;
    const char* password;
    bool silent;
    int32_t frames;
    const char* report;
    const char16_t* key;
};

void PrintTo(const SRefusal& r, std::ostream* os) { *os << r.report; }

class LogInRefusalTest : public LogInRunFixture, public ::testing::WithParamInterface<SRefusal> {};

TEST_P(LogInRefusalTest, GivesItsDialogReportAndText) {
    const SRefusal& c = GetParam();
    m_pServices->SetUnanswered(TestServices::EServer::Master, 134, c.silent);
    std::u16string expected;
    m_Seen.eachFrame = [&](int32_t) {
        if (expected.empty()) expected = MainFastFindString(c.key);
    };
    const std::string script =
        std::string("40 type \"") + c.name + "\"\n42 key Tab\n44 type \"" + c.password + "\"\n50 key Return\n";
    ASSERT_EQ(Run(script, c.frames), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(Occurrences(std::string(" event Login 0 ") + c.report + "\n"), 1u) << out;
    ASSERT_EQ(m_Seen.dialogTypes.size(), 1u) << out;
    EXPECT_EQ(m_Seen.dialogTypes[0], 3) << "an error";
    EXPECT_EQ(m_Seen.dialogTexts[0], expected);
    EXPECT_EQ(m_Seen.iScreen2Frame, -1);
    EXPECT_EQ(m_Seen.userName, Platform::Utf8ToUtf16(c.name));
    EXPECT_EQ(m_Seen.password, Platform::Utf8ToUtf16(c.password));
}

const SRefusal c_aRefusals[] = {
    {"nobody", "whatever", false, 300, "LOGIN_RESULT_NOTREGISTERED", u"SOABUNR"},
    {"dora", "dora-pass", false, 300, "LOGIN_RESULT_INVALIDPASSWORD", u"SOABPIC"},
    {"ann", "not-hers", false, 300, "LOGIN_RESULT_INCORRECT_USERNAME_OR_PASSWORD", u"SOABYUPI"},
    {"ann", "ann-pass", true, 1000, "LOGIN_RESULT_TIMEOUT", u"SOABTO"},
};

std::string RefusalName(const ::testing::TestParamInfo<SRefusal>& info) {
    static const char* const c_aszNames[] = {"NotRegistered", "InvalidPassword", "WrongNameOrPassword", "Silent"};
    return c_aszNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(ByAccount, LogInRefusalTest, ::testing::ValuesIn(c_aRefusals), RefusalName);

// A client that ended without logging out left its session held and its id
// in the cache: the next log-in tells so in an information dialog and goes
// on to screen 2.
TEST_F(LogInRunTest, AHeldSessionLogsInAfterItsInformation) {
    const int32_t held = m_pServices->HoldSession("cara");
    ASSERT_NE(held, -1);
    fs::create_directories(m_Tree / "Cache");
    {
        const uint8_t bytes[4] = {uint8_t(held), uint8_t(held >> 8), uint8_t(held >> 16), uint8_t(held >> 24)};
        std::ofstream(m_Tree / "Cache/cara_session.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), 4);
    }
    const char* script = "40 type \"cara\"\n42 key Tab\n44 type \"cara-pass\"\n54 key Return\n"
                         "55 await screen \"2 News\" within 600\n";
    ASSERT_EQ(Run(script, 700), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_GE(m_Seen.iScreen2Frame, 0) << out;
    ASSERT_FALSE(m_Seen.dialogTypes.empty()) << out;
    EXPECT_EQ(m_Seen.dialogTypes[0], 1) << "an information";
    EXPECT_NE(m_Seen.dialogTexts[0].find(u"Cara"), std::u16string::npos);
    int32_t results18 = 0;
    for (const TestServices::SEvent& e : Events()) results18 += e.kind == TestServices::EEvent::LogIn && e.result == 18;
    EXPECT_EQ(results18, 1) << out;
    EXPECT_EQ(m_pServices->SessionOf("cara"), held);
}

// The questions' answer opens the forgotten-password dialog with them; Tab
// moves between the answers, one answer is refused, two send the recovery,
// whose password goes masked into the log-in form and logs in.
TEST_F(LogInRunTest, AForgottenPasswordIsRecoveredIntoTheMaskedBoxAndLogsIn) {
    const std::u16string first = u"Your first pet?", second = u"Your home town?";
    std::vector<uint8_t> questions(259, 0), recovery(35, 0);
    for (size_t i = 0; i < first.size(); ++i) questions[3 + 2 * i] = uint8_t(first[i]);
    for (size_t i = 0; i < second.size(); ++i) questions[131 + 2 * i] = uint8_t(second[i]);
    const std::string recovered = "ann-pass";
    for (size_t i = 0; i < recovered.size(); ++i) recovery[3 + 2 * i] = uint8_t(recovered[i]);
    struct {
        bool questionsTaken = false, recoveryTaken = false;
        std::u16string labels[2];
        std::u16string answers[2];
        std::vector<int32_t> focus; // the answer box with the focus at each Tab
        bool masked = false;
        int32_t overlayFrame = -1;
    } seen;
    m_Seen.eachFrame = [&](int32_t frame) {
        CServerOperation& q = ServerOperation;
        if (q.CurrentType() == CServerOperation::eType_RetrievingPasswordQuestions && !seen.questionsTaken) {
            seen.questionsTaken = true;
            LogIn.TakePasswordQuestionsReply(questions.data(), uint32_t(questions.size()));
        }
        if (q.CurrentType() == CServerOperation::eType_RecoveringPassword && !seen.recoveryTaken) {
            seen.recoveryTaken = true;
            seen.answers[0] = q.CurrentParams().RecoveringPassword.aszTexts[0];
            seen.answers[1] = q.CurrentParams().RecoveringPassword.aszTexts[1];
            LogIn.TakeRecoverPasswordReply(recovery.data(), uint32_t(recovery.size()));
        }
        CForgottenPasswordOverlay& o = ForgottenPasswordOverlay;
        if (ScreenManager.m_iOverlay == CScreenManager::eOverlay_ForgottenPassword && seen.overlayFrame < 0) {
            seen.overlayFrame = frame;
            for (int32_t i = 0; i < 2; ++i) seen.labels[i] = o.m_apAnswers[i]->m_pLabel->m_pText;
        }
        if (seen.overlayFrame >= 0 && (frame == 430 || frame == 450))
            seen.focus.push_back(o.m_apAnswers[0]->HasFocus ? 0 : o.m_apAnswers[1]->HasFocus ? 1 : -1);
        if (LogInScreen.m_pPassword) seen.masked = LogInScreen.m_pPassword->IsPassword;
    };
    // A failed log-in first: the object then holds the name the recovery
    // logs in with. An await does not hold the lines after it back, so each
    // step stands well after the answer it needs.
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"forgot\"\n50 key Return\n"
                         "51 await dialog 3 within 200\n250 key Return\n300 enqueue 9\n"
                         "301 await overlay \"4 ForgottenPassword\" within 50\n"
                         "400 type \"rex\"\n420 key Tab\n440 key Tab\n460 key Return\n"
                         "461 await dialog 2 within 20\n500 key Return\n520 key Tab\n530 type \"leeds\"\n"
                         "560 key Return\n561 await screen \"2 News\" within 600\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(seen.labels[0], first);
    EXPECT_EQ(seen.labels[1], second);
    EXPECT_EQ(seen.focus, (std::vector<int32_t>{1, 0})) << out;
    ASSERT_GE(m_Seen.dialogTypes.size(), 2u) << out;
    EXPECT_EQ(m_Seen.dialogTypes[1], 2) << "one answer is refused";
    EXPECT_EQ(seen.answers[0], u"rex");
    EXPECT_EQ(seen.answers[1], u"leeds");
    EXPECT_EQ(m_Seen.password, u"ann-pass");
    EXPECT_TRUE(seen.masked);
    EXPECT_GE(m_Seen.iScreen2Frame, 0) << out;
    EXPECT_EQ(Count(TestServices::EEvent::LogIn, "ann"), 2);
    EXPECT_EQ(out.find(recovered), std::string::npos) << "the recovered password is never printed";
}

// A new account: the country list first, its Select sends the clicked row's
// code; the empty display name then asks for a name, refuses an empty one,
// sends the typed one and closes on its success.
TEST_F(LogInRunTest, ANewAccountChoosesItsCountryThenItsName) {
    std::string chosen;
    int32_t nameFrame = -1;
    bool nameFocused = false;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (ScreenManager.m_iOverlay == CScreenManager::eOverlay_CountrySelection &&
            CountrySelectionOverlay.m_iSelected >= 0)
            if (const SCountryRow* r = CountryTable.GetRow(CountrySelectionOverlay.m_iSelected)) chosen = r->m_szCode;
        if (ScreenManager.m_iOverlay == CScreenManager::eOverlay_ChooseUserName && nameFrame < 0) {
            nameFrame = frame;
            nameFocused = ChooseUserNameOverlay.m_pName && ChooseUserNameOverlay.m_pName->HasFocus;
        }
    };
    const char* script = "40 type \"cal\"\n42 key Tab\n44 type \"cal-pass\"\n54 key Return\n"
                         "55 await overlay \"5 CountrySelection\" within 190\n"
                         "250 mouse 420 320\n252 press left\n255 release left\n260 key Return\n"
                         "261 await overlay \"1 ChooseUserName\" within 180\n"
                         "450 key Return\n451 await dialog 2 within 20\n500 key Return\n"
                         "550 type \"Cally\"\n560 key Return\n561 await overlay \"0 None\" within 600\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    ASSERT_EQ(chosen.size(), 2u) << out;
    const auto codes = m_pServices->Requests(TestServices::EServer::Master, 142);
    ASSERT_EQ(codes.size(), 1u) << out;
    ASSERT_GE(codes[0].size(), 8u);
    EXPECT_EQ(std::string(codes[0].begin() + 6, codes[0].begin() + 8), chosen);
    EXPECT_TRUE(nameFocused);
    ASSERT_EQ(m_Seen.dialogTypes.size(), 1u) << out;
    EXPECT_EQ(m_Seen.dialogTypes[0], 2);
    const auto names = m_pServices->Requests(TestServices::EServer::Master, 141);
    ASSERT_EQ(names.size(), 1u) << out;
    ASSERT_GE(names[0].size(), 16u);
    std::u16string sent;
    for (size_t at = 6; at + 1 < names[0].size() && (names[0][at] | names[0][at + 1]); at += 2)
        sent += char16_t(names[0][at] | names[0][at + 1] << 8);
    EXPECT_EQ(sent, u"Cally");
    EXPECT_NE(out.find("ChooseUserNameOverlay: Submit button pressed!"), std::string::npos) << out;
}

// A second table, every text of it marked: the log-in form's texts and the
// overlays' change at once, and the next request carries its code.
TEST_F(LogInRunTest, ASecondLanguageTableChangesTheTextsAndTheRequestsCode) {
    // German beside English: the bar's two buttons at x 440 and 520, y 48.
    const auto wide = [](const std::u16string& text) {
        std::string bytes = "\xFF\xFE";
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        return bytes;
    };
    {
        std::ofstream(m_Tree / "Local.set", std::ios::binary | std::ios::trunc)
            << wide(u"[AVAILABLE LANGUAGES]\r\nAvailableLanguage \"English\"\r\nAvailableLanguage \"German\"\r\n");
        const std::string english = ReadAll(m_Tree / "Assets/Local/English.lng");
        std::u16string table(reinterpret_cast<const char16_t*>(english.data() + 2), (english.size() - 2) / 2);
        // Each text opens with the mark.
        for (size_t at = table.find(u"\r\n"); at != std::u16string::npos; at = table.find(u"\r\n", at + 2)) {
            const size_t quote = table.find(u'"', at + 2);
            const size_t next = table.find(u"\r\n", at + 2);
            if (quote != std::u16string::npos && (next == std::u16string::npos || quote < next))
                table.insert(quote + 1, u"DE:");
        }
        std::ofstream(m_Tree / "Assets/Local/German.lng", std::ios::binary | std::ios::trunc) << wide(table);
        fs::copy_file(m_Tree / "Settings/English.set", m_Tree / "Settings/German.set");
    }
    struct {
        std::u16string heading, logIn, forgottenTitle, chooseHeading;
        std::string language, code;
    } before, after;
    const auto take = [](auto& t) {
        t.heading = LogInScreen.m_pHeading->m_pText->m_pText;
        t.logIn = LogInScreen.m_pLogIn->m_pLabel->m_pText->m_pText;
        t.forgottenTitle = ForgottenPasswordOverlay.m_pszTitle;
        t.chooseHeading = ChooseUserNameOverlay.m_pHeading->m_pText->m_pText;
        t.language = QvConfig.LocalLanguage;
        t.code = LanguageBar.CurrentLanguageCode();
    };
    m_Seen.eachFrame = [&](int32_t frame) {
        if (frame == 30) take(before);
        if (frame == 80) take(after);
    };
    const char* script = "40 mouse 552 70\n42 click left\n"
                         "100 type \"ann\"\n102 key Tab\n104 type \"ann-pass\"\n110 key Return\n"
                         "111 await screen \"2 News\" within 600\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(before.language, "English");
    EXPECT_EQ(before.code, "en");
    EXPECT_EQ(after.language, "German") << out;
    EXPECT_EQ(after.code, "de");
    for (const auto& [was, now] : {std::pair{before.heading, after.heading},
                                   {before.logIn, after.logIn},
                                   {before.forgottenTitle, after.forgottenTitle},
                                   {before.chooseHeading, after.chooseHeading}}) {
        EXPECT_EQ(now, u"DE:" + was);
    }
    EXPECT_EQ(Occurrences(" event Local 0"), 0u) << out;
    const auto news = m_pServices->Requests(TestServices::EServer::Master, 207);
    ASSERT_FALSE(news.empty()) << out;
    ASSERT_GE(news[0].size(), 8u);
    EXPECT_EQ(std::string(news[0].begin() + 6, news[0].begin() + 8), "de");
}

// Each showing of the log-in screen re-arms the chat's automatic join and
// gives the password box its margin; on screen 2 a team notification of a
// challenge makes My Team blink once its notice is closed.
TEST_F(LogInRunTest, TheLogInScreenRearmsTheChatsJoinAndAChallengeMakesMyTeamBlink) {
    static int32_t s_iRearmed = 0;
    s_iRearmed = 0;
    m_Seen.afterInstall = [] { LogInScreenNeighbours.RearmChatAutoJoin = [] { ++s_iRearmed; }; };
    struct {
        int32_t rearmedAtStart = -1, rearmedAfterLogOut = -1;
        float margin = -1;
        int32_t blinkBefore = 0, blinkOn = 0, blinkOff = 0;
        bool pushed = false;
    } seen;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (frame == 30) {
            seen.rearmedAtStart = s_iRearmed;
            seen.margin = LogInScreen.m_pPassword->m_fTextMargin;
        }
        if (frame == 400) {
            TestServices::SNotification n;
            n.iMessageID = 7001;
            n.uFlags = 16;
            n.uType = 14;
            n.text = u"Kestrel Rovers";
            seen.pushed = m_pServices->PushNotification("ann", n);
        }
        const bool selected = MenuBar.m_abSelected[CMenuBar::eMyTeam];
        if (frame >= 200 && frame < 400) seen.blinkBefore += selected;
        if (frame >= 560 && frame < 620) (selected ? seen.blinkOn : seen.blinkOff) += 1;
        if (m_Seen.iLoggedOutFrame >= 0 && seen.rearmedAfterLogOut < 0) seen.rearmedAfterLogOut = s_iRearmed;
    };
    const char* script = "40 type \"ann\"\n42 key Tab\n44 type \"ann-pass\"\n54 key Return\n"
                         "55 await screen \"2 News\" within 140\n500 key Return\n"
                         "645 key Escape\n650 key Escape\n680 key Return\n681 await screen \"1 LogIn\" within 400\n";
    ASSERT_EQ(Run(script, 1200), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(seen.rearmedAtStart, 1);
    EXPECT_EQ(seen.rearmedAfterLogOut, 2) << out;
    EXPECT_FLOAT_EQ(seen.margin, CLogInScreen::c_fPasswordMargin);
    ASSERT_TRUE(seen.pushed);
    EXPECT_EQ(seen.blinkBefore, 0);
    // Half of every 30 frames: the upper half of the menu bar's count.
    EXPECT_EQ(seen.blinkOn, 30) << out;
    EXPECT_EQ(seen.blinkOff, 30) << out;
    EXPECT_TRUE(UserInterface.m_bTeamChallengePending);
}

} // namespace

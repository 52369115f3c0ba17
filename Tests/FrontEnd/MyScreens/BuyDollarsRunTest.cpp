// The buy-dollars button in the whole front end: the account page opened
// through an xdg-open on the test's PATH that writes its arguments down, at
// most once within the cool-down; the missing address reported once; the
// blink of an empty purse on the tabs that show the button.
#include "MyScreensRunFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {

using namespace MyScreensRun;

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class BuyDollarsRun : public MyScreensRunFixture {
protected:
    void SetUp() override {
        MyScreensRunFixture::SetUp();
        if (HasFatalFailure()) return;
        m_Bin = m_Tree / "bin";
        fs::create_directories(m_Bin);
        m_Opened = m_Tree / "opened.txt";
        const fs::path opener = m_Bin / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << m_Opened.string() << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        m_strPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (m_Bin.string() + ":" + m_strPath).c_str(), 1);
        unsetenv("ZENTRO_URL_OPENER");
    }
    void TearDown() override {
        setenv("PATH", m_strPath.c_str(), 1);
        MyScreensRunFixture::TearDown();
    }
    // The language's settings file (UTF-16 with its mark) with the address added.
    void AddBuyDollarsAddress(const std::string& url) {
        const std::string text = "\r\n[PURCHASING]\r\nBuyDollarsURL \"" + url + "\"\r\n";
        std::ofstream out(m_Tree / "Settings" / "English.set", std::ios::binary | std::ios::app);
        for (char c : text) out.put(c).put('\0');
    }
    std::vector<std::string> Opened() const {
        std::vector<std::string> lines;
        std::ifstream in(m_Opened);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // eli on the Abilities tab, the button pressed at these frames after it.
    std::string Script(std::initializer_list<int32_t> gaps) const {
        std::string s = LogInAndGo("eli", c_iMyPlayerX, "5 MyPlayer") + Click(-20 + 172 + 64, 135 + 54 + 17, 30);
        for (int32_t gap : gaps) s += Click(-20 + 444 + 60, 135 + 424 + 17, gap);
        return s + "+60 mouse 500 100\n";
    }

    fs::path m_Bin, m_Opened;
    std::string m_strPath;
};

TEST_F(BuyDollarsRun, TwoPressesWithinTheCoolDownOpenTheEncodedAddressOnce) {
    AddBuyDollarsAddress("http://127.0.0.1/buydollars.php");
    ASSERT_EQ(Run(Script({30, 150}), 700), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    // The opener runs on a worker: give it a moment after the run.
    for (int i = 0; i < 50 && Opened().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<std::string> opened = Opened();
    ASSERT_EQ(opened.size(), 1u) << out;
    EXPECT_EQ(opened[0].rfind("http://127.0.0.1/buydollars.php?name=Eli%20%C3%93&secret=", 0), 0u) << opened[0];
    EXPECT_NE(opened[0].find("&Region=1"), std::string::npos) << opened[0];
    EXPECT_EQ(Count(out, "Open buy dollars URL (MyPlayerScreen)"), 1u) << out;
    // The address carries the log-in digest: never in the client's reports
    // (the harness itself prints what its observer saw).
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find(" event ") != std::string::npos) EXPECT_EQ(line.find("buydollars"), std::string::npos) << line;
    EXPECT_EQ(Count(out, " url http://127.0.0.1/buydollars.php?"), 1u) << out;
}

TEST_F(BuyDollarsRun, AMissingAddressIsReportedOnceWithoutADialog) {
    ASSERT_EQ(Run(Script({30, 250}), 800), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(Count(out, "event Settings 0 BuyDollarsURL is missing from English.set!"), 1u) << out;
    EXPECT_TRUE(m_Seen.dialogTexts.empty()) << out;
    EXPECT_TRUE(Opened().empty());
}

TEST_F(BuyDollarsRun, AnEmptyPurseBlinksTheButtonOnTheOtherTabsOnly) {
    std::vector<bool> lit;
    bool shownOnGeneral = false;
    m_Seen.eachFrame = [&](int32_t) {
        const CMyPlayerScreen& s = MyPlayerScreen;
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyPlayer || !s.m_pBuyDollars) return;
        if (s.m_iTab == CMyPlayerScreen::eTab_General) {
            shownOnGeneral |= s.m_pBuyDollars->IsVisible && s.m_pBuyDollars->m_bShown;
            return;
        }
        lit.push_back(s.m_pBuyDollars->IsSelected);
    };
    ASSERT_EQ(Run(Script({}), 500), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_FALSE(shownOnGeneral);
    ASSERT_GT(lit.size(), 3u * 51u + 10u);
    // Any 51 frames in a row: 26 lit.
    for (size_t from = 10; from + 51 <= lit.size(); from += 17)
        EXPECT_EQ(std::count(lit.begin() + long(from), lit.begin() + long(from + 51), true), 26) << from;
}

} // namespace

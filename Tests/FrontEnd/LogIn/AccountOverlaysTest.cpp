// The account overlays' and the log-in screen's handling of server text:
// cut and terminated within their buffers, the dialog's width capped.
#include <gtest/gtest.h>

#include <string>

#include "FrontEnd/LogIn/ForgottenPasswordOverlay.h"
#include "FrontEnd/LogIn/LogInScreen.h"

namespace {

TEST(ForgottenPasswordOverlayTest, QuestionsAreCutWithinTheirBuffer) {
    const std::u16string longQuestion(200, u'q');
    // The global overlay keeps its questions between calls. Of the 200 units given, 63 come back
    // before the terminator, and a null second question reads as an empty string.
    ForgottenPasswordOverlay.SetQuestions(longQuestion.c_str(), nullptr);
    EXPECT_EQ(std::u16string(ForgottenPasswordOverlay.m_aszQuestions[0]).size(), 63u);
    EXPECT_EQ(ForgottenPasswordOverlay.m_aszQuestions[1][0], 0);
    // A later call fills the slot that the null left empty.
    ForgottenPasswordOverlay.SetQuestions(u"Your first pet?", u"Your town?");
    EXPECT_EQ(std::u16string(ForgottenPasswordOverlay.m_aszQuestions[1]), u"Your town?");
}

TEST(ForgottenPasswordOverlayTest, TheDialogWidensWithTheQuestionUpToTheCap) {
    // The width is the question's plus 234, held between 234 and 1000: 100 gives 334, 766 just
    // reaches the cap, and -20 counts as 0.
    const struct { float question, width; } cases[] = {{100, 334}, {0, 234}, {766, 1000}, {5000, 1000}, {-20, 234}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CForgottenPasswordOverlay::DialogWidth(c.question), c.width) << c.question;
}

TEST(LogInScreenTest, TheReporterRecordKeepsFifteenUnitsAndTwoLetters) {
    const std::u16string longName(40, u'n');
    // Both strings are overlong, so 40 units become 15 and "gbr" becomes "gb".
    LogInScreen.SetReporterRecord(longName.c_str(), 77, "gbr");
    EXPECT_EQ(std::u16string(LogInScreen.m_szReporterName).size(), 15u);
    EXPECT_EQ(LogInScreen.m_iReporterId, 77);
    EXPECT_STREQ(LogInScreen.m_szReporterCountry, "gb");
    // Nulls must empty both fields, leaving nothing of the record set above.
    LogInScreen.SetReporterRecord(nullptr, -1, nullptr);
    EXPECT_EQ(LogInScreen.m_szReporterName[0], 0);
    EXPECT_STREQ(LogInScreen.m_szReporterCountry, "");
}

} // namespace

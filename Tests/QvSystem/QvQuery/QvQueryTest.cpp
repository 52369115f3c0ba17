// Device queries as the light glares use them: occlusion counts, and answers
// that never leave the caller waiting.
#include "QvSystem/QvGraph9/GraphicsFixture.h"

using namespace Platform::Graphics;

namespace {

class QvQueryTest : public GraphicsFixture {};

// An occlusion query counts the pixels drawn between its begin and its end, so both must be issued
// before there is an answer. The device is told to answer 77, and GetData must deliver that number
// in the caller's four bytes.
TEST_F(QvQueryTest, AnIssuedOcclusionQueryAnswersItsPixelCountAfterWaiting) {
    ASSERT_TRUE(Init());
    QvQueryType* query = nullptr;
    ASSERT_TRUE(QvQuery.CreateType(query, "Occlusion QvQuery Type (for QvLightGlare Inst \"Sun\")", QUERYTYPE_OCCLUSION));
    EXPECT_EQ(query->m_iRefs, 1);
    EXPECT_EQ(QvQuery.m_iTypeCount, 1);
    Null()->SetOcclusionAnswer(77, 5);
    ASSERT_TRUE(query->Issue(ISSUE_BEGIN));
    ASSERT_TRUE(query->Issue(ISSUE_END));
    uint32_t pixels = 0;
    EXPECT_TRUE(query->GetData(&pixels, 4));
    EXPECT_EQ(pixels, 77u);
}

// No answer can ever come for a query that was not ended, so GetData has to return false instead
// of waiting. This holds both before any Issue and after the begin alone.
TEST_F(QvQueryTest, AQueryNeverIssuedAnswersFailureAtOnce) {
    ASSERT_TRUE(Init());
    QvQueryType* query = nullptr;
    ASSERT_TRUE(QvQuery.CreateType(query, "Glare", QUERYTYPE_OCCLUSION));
    uint32_t pixels = 5;
    EXPECT_FALSE(query->GetData(&pixels, 4));
    ASSERT_TRUE(query->Issue(ISSUE_BEGIN));
    EXPECT_FALSE(query->GetData(&pixels, 4)) << "begun but not ended";
}

// The Type record and the caller's pointer to it survive the reset, but the device query inside is
// new and has not been issued.
TEST_F(QvQueryTest, AResetGivesTheTypeANewQueryThatMustBeIssuedAgain) {
    ASSERT_TRUE(Init());
    QvQueryType* query = nullptr;
    ASSERT_TRUE(QvQuery.CreateType(query, "Glare", QUERYTYPE_OCCLUSION));
    ASSERT_TRUE(query->Issue(ISSUE_BEGIN));
    ASSERT_TRUE(query->Issue(ISSUE_END));
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem());
    ASSERT_NE(query->m_pQuery, nullptr);
    uint32_t pixels = 0;
    EXPECT_FALSE(query->GetData(&pixels, 4)) << "the answer went with the old query";
    Null()->SetOcclusionAnswer(12, 0);
    ASSERT_TRUE(query->Issue(ISSUE_BEGIN));
    ASSERT_TRUE(query->Issue(ISSUE_END));
    EXPECT_TRUE(query->GetData(&pixels, 4));
    EXPECT_EQ(pixels, 12u);
}

// A creation that fails leaves the caller's pointer null, the list empty and the log silent.
TEST_F(QvQueryTest, ARefusedQueryIsNotListed) {
    ASSERT_TRUE(Init());
    QvQueryType* query = nullptr;
    // A countdown of 1 makes the very next query creation fail. The second refusal below has its
    // own cause, the query type.
    NullSettings().FailCountdown[(int)NullFailure::CreateQuery] = 1;
    EXPECT_FALSE(QvQuery.CreateType(query, "Glare", QUERYTYPE_OCCLUSION));
    EXPECT_EQ(query, nullptr);
    EXPECT_FALSE(QvQuery.CreateType(query, "Clock", QUERYTYPE_TIMESTAMP)) << "not offered by the device";
    EXPECT_EQ(QvQuery.m_iTypeCount, 0);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvQueryTest, ReleaseFreesTheQueryAtZeroReferences) {
    ASSERT_TRUE(Init());
    QvQueryType* query = nullptr;
    ASSERT_TRUE(QvQuery.CreateType(query, "Glare", QUERYTYPE_OCCLUSION));
    // Counted with the query alive, so the last Release must lower it by exactly one and the first
    // not at all.
    uint32_t live = QvGraph9.m_pD3DDevice->LiveResourceCount();
    ++query->m_iRefs;
    EXPECT_TRUE(query->Release());
    EXPECT_EQ(QvGraph9.m_pD3DDevice->LiveResourceCount(), live);
    EXPECT_TRUE(query->Release());
    EXPECT_EQ(QvGraph9.m_pD3DDevice->LiveResourceCount(), live - 1);
    EXPECT_EQ(QvQuery.m_iTypeCount, 0);
}

} // namespace

// Vertex declarations: the seven common ones, creation failures, and how a
// device reset gives the same Types new device declarations.
#include <algorithm>

#include "QvSystem/QvGraph9/GraphicsFixture.h"

using namespace Platform::Graphics;

namespace {

// Each test starts the graphics system through Init(), which creates the shared QvCommonVertDecl
// Types, and then compares what the Types, the type list and the message log show. Refusals are
// forced through the null device's settings, so the failure and reset paths run without real
// hardware. Counts and log checks depend on the Types that Init() made, which is why extra Types
// are counted on top of seven.
class QvVertDeclTest : public GraphicsFixture {};

// Takes the furthest end of any element on the stream, so element order and gaps do not matter. An
// element at offset 12 that is 4 bytes long gives 16, and a stream without elements gives 0.
uint32_t StreamStride(const VertexElement* elements, uint16_t stream) {
    uint32_t end = 0;
    // Stream 0xFF marks the end of the array; there is no length to check, so an array without
    // that entry would be read past its end.
    for (const VertexElement* e = elements; e->Stream != 0xFF; ++e)
        if (e->Stream == stream) end = std::max(end, (uint32_t)e->Offset + DeclTypeSize(e->Type));
    return end;
}

TEST_F(QvVertDeclTest, TheSevenCommonDeclarationsHaveTheirNamesAndStrides) {
    ASSERT_TRUE(Init());
    struct Expected {
        const char* szName;
        uint32_t uStride0, uStride1, uFVF;
    };
    const Expected expected[QvCommonVertDecl_Count] = {
        {"QvVertDecl Type (for QvCommonVertDecl PosRHWCol)", 20, 0, 0x44},
        {"QvVertDecl Type (for QvCommonVertDecl PosRHWTex1)", 24, 0, 0x104},
        {"QvVertDecl Type (for QvCommonVertDecl PosRHWColTex1)", 28, 0, 0x144},
        {"QvVertDecl Type (for QvCommonVertDecl PosCol)", 16, 0, 0x42},
        {"QvVertDecl Type (for QvCommonVertDecl PosColTex1)", 24, 0, 0x142},
        {"QvVertDecl Type (for QvCommonVertDecl PosNormColTex1)", 36, 0, 0x152},
        {"QvVertDecl Type (for QvCommonVertDecl PosNormColTex3_TangBinorm)", 52, 24, 0x352},
    };
    for (int i = 0; i < QvCommonVertDecl_Count; ++i) {
        QvVertDeclType* type = QvCommonVertDecl[i];
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->m_szName, expected[i].szName);
        EXPECT_EQ(type->m_iRefs, 1);
        EXPECT_EQ(StreamStride(type->m_pElements, 0), expected[i].uStride0) << i;
        // Only the last declaration uses stream 1, with 24 bytes. Those are not part of its FVF
        // stride, which has to match the 52 bytes of stream 0 alone.
        EXPECT_EQ(StreamStride(type->m_pElements, 1), expected[i].uStride1) << i;
        // The FVF code of the same layout has the same stride on stream 0.
        EXPECT_EQ(FVFStride(expected[i].uFVF), expected[i].uStride0) << i;
        ASSERT_TRUE(type->Set());
        VertexDeclaration* current = nullptr;
        QvGraph9.m_pD3DDevice->GetVertexDeclaration(&current);
        EXPECT_EQ(current, type->m_pVertDecl);
        // GetVertexDeclaration adds a reference to what it returns, so the test has to give it
        // back.
        current->Release();
    }
    EXPECT_EQ(QvVertDecl.m_iTypeCount, 7);
}

TEST_F(QvVertDeclTest, CommonCreationStopsAtTheFirstRefusal) {
    // Must be set before Init(), which creates the declarations. With 4, the first three creations
    // succeed and the fourth is refused, so indices 0 to 2 are filled and 3 onwards stay null.
    NullSettings().FailCountdown[(int)NullFailure::CreateDeclaration] = 4;
    EXPECT_FALSE(Init());
    EXPECT_TRUE(HasMessage("[QvVertDecl] (Type CreateVertDeclData) 'CreateVertexDeclaration' failed!"));
    for (int i = 0; i < 3; ++i) EXPECT_NE(QvCommonVertDecl[i], nullptr) << i;
    for (int i = 3; i < QvCommonVertDecl_Count; ++i) EXPECT_EQ(QvCommonVertDecl[i], nullptr) << i;
    EXPECT_EQ(QvVertDecl.m_iTypeCount, 3) << "the refused Type is not listed";
}

TEST_F(QvVertDeclTest, TwoTypesOfTheSameNameAreTwoTypes) {
    ASSERT_TRUE(Init());
    const VertexElement* elements = c_QvCommonVertDeclElements[QvCommonVertDecl_PosCol];
    QvVertDeclType *a = nullptr, *b = nullptr;
    ASSERT_TRUE(QvVertDecl.CreateType(a, "Lines", elements));
    ASSERT_TRUE(QvVertDecl.CreateType(b, "Lines", elements));
    EXPECT_NE(a, b);
    EXPECT_NE(a->m_pVertDecl, b->m_pVertDecl);
    // The name is no key: both creations add an entry, 7 + 2 = 9, and each Release takes one off.
    EXPECT_EQ(QvVertDecl.m_iTypeCount, 9);
    EXPECT_TRUE(a->Release());
    EXPECT_EQ(QvVertDecl.m_iTypeCount, 8);
    EXPECT_TRUE(b->Release());
    EXPECT_FALSE(b->Release());
    // Three Release calls were made, but only the repeated one on b fails and logs, hence one
    // message.
    EXPECT_EQ(CountMessagesWith("[QvVertDecl] (Type Release) Release failed (with address 0x"), 1);
}

TEST_F(QvVertDeclTest, AfterAResetTheSameTypesHoldNewDeclarations) {
    ASSERT_TRUE(Init());
    QvVertDeclType* types[QvCommonVertDecl_Count];
    VertexDeclaration* old[QvCommonVertDecl_Count];
    for (int i = 0; i < QvCommonVertDecl_Count; ++i) {
        types[i] = QvCommonVertDecl[i];
        old[i] = types[i]->m_pVertDecl;
        old[i]->AddRef(); // keeps the address taken, so a new one cannot reuse it
    }
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem());
    for (int i = 0; i < QvCommonVertDecl_Count; ++i) {
        // Code that keeps a Type pointer can go on using it after a reset; only the m_pVertDecl
        // inside it is replaced.
        EXPECT_EQ(QvCommonVertDecl[i], types[i]) << i;
        ASSERT_NE(types[i]->m_pVertDecl, nullptr);
        EXPECT_NE(types[i]->m_pVertDecl, old[i]) << i;
        EXPECT_TRUE(types[i]->Set());
        // Gives back the reference taken before the reset, once the addresses have been compared.
        old[i]->Release();
    }
}

TEST_F(QvVertDeclTest, AnInvalidatedTypeCannotBeSet) {
    ASSERT_TRUE(Init());
    QvVertDeclType* type = QvCommonVertDecl[QvCommonVertDecl_PosCol];
    EXPECT_TRUE(type->Invalidate());
    EXPECT_FALSE(type->Set());
    EXPECT_TRUE(HasMessage("[QvVertDecl] (Type Set) 'SetVertexDeclaration' (for Type \"QvVertDecl Type (for "
                           "QvCommonVertDecl PosCol)\") failed!"));
    // Restore undoes Invalidate on the same Type, so Set works again without a new CreateType.
    EXPECT_TRUE(type->Restore());
    EXPECT_TRUE(type->Set());
}

TEST_F(QvVertDeclTest, TheLeakReportListsEveryType) {
    ASSERT_TRUE(Init());
    // Drops what Init() logged, so that the count below covers the report alone, one message per
    // Type.
    m_Messages.clear();
    QvVertDecl.DumpTypes();
    ASSERT_EQ(m_Messages.size(), 7u);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // address that follows differs from run to run.
    EXPECT_EQ(
        m_Messages[0].rfind(
            "QvVertDecl Type = \"QvVertDecl Type (for QvCommonVertDecl PosRHWCol)\" Refs = 1 (with address 0x", 0),
        0u)
        << m_Messages[0];
}

} // namespace

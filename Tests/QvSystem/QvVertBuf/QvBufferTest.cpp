// Vertex and index buffer Insts: sizes, locking, refused buffers and release.
#include <cstring>

#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

class QvBufferTest : public GraphicsFixture {
protected:
    void TearDown() override {
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        GraphicsFixture::TearDown();
    }
};

TEST_F(QvBufferTest, AnIndexBufferOf300IndicesHolds600Bytes) {
    ASSERT_TRUE(Init());
    QvIndBufInst* ib = nullptr;
    ASSERT_TRUE(QvIndBuf.CreateInst(ib, 300, USAGE_WRITEONLY, POOL_MANAGED, "Net"));
    BufferDesc desc;
    ASSERT_EQ(ib->m_pIndBuf->GetDesc(&desc), GFX_OK);
    EXPECT_EQ(desc.Size, 600u);
    EXPECT_EQ(desc.Format, FMT_INDEX16);
    EXPECT_EQ(desc.Pool, POOL_MANAGED);
    EXPECT_EQ(ib->m_uIndexCount, 300u);
    EXPECT_EQ(ib->m_uBytesPerIndex, 2u);
    EXPECT_FALSE(ib->m_bLoaded);
    EXPECT_STREQ(ib->m_szName, "Net");
}

TEST_F(QvBufferTest, AVertexBufferHoldsCountTimesStrideAndLocksWholly) {
    ASSERT_TRUE(Init());
    QvVertBufInst* vb = nullptr;
    ASSERT_TRUE(QvVertBuf.CreateInst(vb, 40, 28, FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1, USAGE_DYNAMIC | USAGE_WRITEONLY,
                                     POOL_DEFAULT, "Sprites"));
    BufferDesc desc;
    vb->m_pVertBuf->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 1120u);
    EXPECT_EQ(desc.FVF, 0x144u);
    EXPECT_EQ(desc.Usage, 0x208u);
    void* data = nullptr;
    ASSERT_TRUE(vb->Lock(data, LOCK_DISCARD));
    std::memset(data, 0xAB, 1120);
    EXPECT_FALSE(vb->Lock(data, 0)) << "already locked";
    EXPECT_TRUE(HasMessage("[QvVertBuf] (Inst Lock) 'VertBuf->Lock' (for Inst \"Sprites\") failed!"));
    ASSERT_TRUE(vb->Unlock());
    EXPECT_EQ(vb->m_pVertBuf->m_Data[1119], 0xAB);
    EXPECT_FALSE(vb->Unlock());
    EXPECT_TRUE(HasMessage("[QvVertBuf] (Inst Unlock) 'VertBuf->Unlock' (for Inst \"Sprites\") failed!"));
}

TEST_F(QvBufferTest, ARefusedBufferLeavesTheInstListedWithoutOne) {
    ASSERT_TRUE(Init());
    NullSettings().FailCountdown[(int)NullFailure::CreateBuffer] = 1;
    QvVertBufInst* vb = nullptr;
    EXPECT_FALSE(QvVertBuf.CreateInst(vb, 10, 16, 0x42, 0, POOL_MANAGED, "Lines"));
    EXPECT_TRUE(HasMessage("[QvVertBuf] (Inst CreateBufferData) 'CreateVertexBuffer' (for Inst \"Lines\") failed!"));
    ASSERT_NE(vb, nullptr);
    EXPECT_EQ(vb->m_pVertBuf, nullptr);
    EXPECT_EQ(QvVertBuf.m_iInstCount, 1);
    void* data = nullptr;
    EXPECT_FALSE(vb->Lock(data, 0));
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(vb->Unlock());
    EXPECT_TRUE(vb->Release());
    EXPECT_EQ(QvVertBuf.m_iInstCount, 0);

    NullSettings().FailCountdown[(int)NullFailure::CreateBuffer] = 1;
    QvIndBufInst* ib = nullptr;
    EXPECT_FALSE(QvIndBuf.CreateInst(ib, 6, 0, POOL_MANAGED, "Quads"));
    EXPECT_TRUE(HasMessage("[QvIndBuf] (Inst CreateBufferData) 'CreateIndexBuffer' (for Inst \"Quads\") failed!"));
    EXPECT_FALSE(ib->Lock(data, 0));
    EXPECT_TRUE(HasMessage("[QvIndBuf] (Inst Lock) 'IndBuf->Lock' (for Inst \"Quads\") failed!"));
    EXPECT_FALSE(ib->Unlock());
    EXPECT_TRUE(HasMessage("[QvIndBuf] (Inst Unlock) 'IndBuf->Unlock' (for Inst \"Quads\") failed!"));
}

TEST_F(QvBufferTest, ReleasingFreesTheBufferAndASecondReleaseIsReported) {
    ASSERT_TRUE(Init());
    QvIndBufInst* ib = nullptr;
    ASSERT_TRUE(QvIndBuf.CreateInst(ib, 6, USAGE_DYNAMIC | USAGE_WRITEONLY, POOL_DEFAULT, "Quads"));
    EXPECT_EQ(QvGraph9.m_pD3DDevice->LiveDefaultPoolCount(), 1u);
    EXPECT_TRUE(ib->Release());
    EXPECT_EQ(QvGraph9.m_pD3DDevice->LiveDefaultPoolCount(), 0u) << "a reset can go ahead";
    EXPECT_FALSE(QvIndBuf.ReleaseInst(ib));
    EXPECT_EQ(CountMessagesWith("[QvIndBuf] (Inst Release) Release failed (with address 0x"), 1);
}

TEST_F(QvBufferTest, TheLeakReportListsEveryInst) {
    ASSERT_TRUE(Init());
    QvVertBufInst *a = nullptr, *b = nullptr;
    QvVertBuf.CreateInst(a, 4, 16, 0x42, 0, POOL_MANAGED, "One");
    QvVertBuf.CreateInst(b, 4, 16, 0x42, 0, POOL_MANAGED, "Two");
    m_Messages.clear();
    QvVertBuf.DumpInsts();
    ASSERT_EQ(m_Messages.size(), 2u);
    EXPECT_EQ(m_Messages[0].rfind("QvVertBuf Inst \"One\" (with address 0x", 0), 0u) << m_Messages[0];
    EXPECT_EQ(m_Messages[1].rfind("QvVertBuf Inst \"Two\" (with address 0x", 0), 0u) << m_Messages[1];
}

} // namespace

// The game tree the build wrote, read back through the real loaders as the
// match will read it.
#include <gtest/gtest.h>

#include <cstring>

#include "AnimDataExpected.h"
#include "AssetGen.h"
#include "Player/AnimDataChecksum.h"
#include "Player/PlayerAnimTable.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvSkel/QvSkel.h"

namespace {

using namespace PlayerAnimTable;

class GameTreeTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        AssetGen::SSourceTexts texts;
        AssetGen::SSources src;
        std::string err;
        ASSERT_TRUE(AssetGen::ReadSourceTexts(std::string(ZENTRO_SOURCE_DIR) + "/Tools/AssetGen/Sources", texts, err) &&
                    AssetGen::ParseSources(texts, src, err) && AssetGen::Author(src, m_Set, err))
            << err;
    }
    void TearDown() override {
        QvAnim.ReleaseAllTypes();
        QvSkel.ReleaseAllTypes();
        AssetFixture::TearDown();
    }

    static bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

    // Loads a clip as the footballers and the ball do and compares it with
    // what was authored.
    QvAnimType* LoadClip(const AssetGen::SAnimType& authored, QvSkelType* skel, bool auxiliary) {
        QvAnimType* t = nullptr;
        EXPECT_TRUE(QvAnim.LoadType(t, authored.strName.c_str(), skel)) << authored.strName;
        if (!t || !t->m_bLoaded) return t;
        if (auxiliary) {
            EXPECT_TRUE(t->LoadAuxiliary()) << authored.strName;
        }
        EXPECT_EQ(t->m_fFrameRate, 25.0f);
        EXPECT_EQ(t->m_iNumBones, authored.iNumBones) << authored.strName;
        EXPECT_EQ(t->m_iNumFrames, authored.iNumFrames) << authored.strName;
        if (t->m_iNumBones == authored.iNumBones && t->m_iNumFrames == authored.iNumFrames) {
            EXPECT_TRUE(SameBits(t->m_pBoneKeys, authored.Keys.data(), authored.Keys.size() * sizeof(QvAnimBoneKey)))
                << authored.strName;
        }
        if (auxiliary) {
            EXPECT_EQ(t->m_iNumSoundKeys, 0);
            EXPECT_EQ(t->m_iNumAuxKeys, static_cast<int32_t>(authored.AuxKeys.size())) << authored.strName;
            for (int32_t i = 0; i < t->m_iNumAuxKeys && i < static_cast<int32_t>(authored.AuxKeys.size()); ++i)
                EXPECT_TRUE(SameBits(&t->m_pAuxKeys[i], &authored.AuxKeys[i], sizeof(QvAnimAuxKey))) << authored.strName;
        }
        return t;
    }

    AssetGen::SAssetSet m_Set;
};

static_assert(sizeof(QvAnimBoneKey) == sizeof(AssetGen::SAnimBoneKey));
static_assert(sizeof(QvAnimAuxKey) == sizeof(AssetGen::SAnimAuxKey));

TEST_F(GameTreeTest, EverythingLoadsBackAsAuthoredAndSumsToTheCompiledInChecksum) {
    QvSkelType* player = nullptr;
    QvSkelType* ball = nullptr;
    ASSERT_TRUE(QvSkel.LoadType(player, "PlayerAvatar/MalePlayer_LOD0"));
    ASSERT_TRUE(QvSkel.LoadType(ball, "Game/Football"));
    ASSERT_EQ(player->m_iNumBones, 23);
    ASSERT_EQ(ball->m_iNumBones, 1);
    for (int32_t b = 0; b < 23; ++b) {
        EXPECT_STREQ(player->m_pBones[b].m_szName, m_Set.PlayerSkeleton.Bones[b].strName.c_str());
        EXPECT_EQ(player->m_pBones[b].m_iParent, m_Set.PlayerSkeleton.Bones[b].iParent);
        EXPECT_TRUE(SameBits(&player->m_pBones[b].m_vPos, &m_Set.PlayerSkeleton.Bones[b].vPos, sizeof(QvVec3)));
    }
    // The root stands about 90 high in the bind pose.
    EXPECT_NEAR(player->m_pBones[0].m_BindMatrix.m[3][2], 90.0f, 10.0f);

    // As the match start sums them: root keys raised after loading.
    CAnimDataChecksum sum;
    QvAnimType* clips[c_iNumAnims] = {};
    for (int32_t r = 0; r < c_iNumAnims; ++r) {
        clips[r] = LoadClip(m_Set.PlayerClips[r], player, c_aAnimTable[r].m_bAuxiliary);
        ASSERT_TRUE(clips[r] && clips[r]->m_bLoaded) << r;
        for (int32_t k = 0; k < clips[r]->m_iNumFrames; ++k) clips[r]->Key(0, k).m_vPos.z += c_fRootKeyRaise;
        sum.AddAnim(r, clips[r]->m_iNumFrames, clips[r]->m_pBoneKeys,
                    static_cast<size_t>(clips[r]->m_iNumBones) * clips[r]->m_iNumFrames);
    }
    EXPECT_EQ(sum.Value(), c_uExpectedAnimDataChecksum);

    QvAnimType* ballClips[c_iNumBallAnims] = {};
    for (int32_t b = 0; b < c_iNumBallAnims; ++b) {
        ballClips[b] = LoadClip(m_Set.BallClips[b], ball, false);
        ASSERT_TRUE(ballClips[b] && ballClips[b]->m_bLoaded) << b;
        for (int32_t k = 0; k < ballClips[b]->m_iNumFrames; ++k) ballClips[b]->Key(0, k).m_vPos.z += c_fRootKeyRaise;
    }
    // What the footballers rewrite point 0 of the contact rows with at load
    // is what the files hold.
    for (const SContactFrame& c : c_aContactFrames) {
        const QvAnimType* p = clips[c.m_iAnim];
        const QvAnimType* b = ballClips[c_aiBallAnimIndex[c.m_iAnim]];
        ASSERT_GE(p->m_iNumAuxKeys, 1);
        const QvVec3 o = b->Key(0, c.m_iFrame).m_vPos - p->Key(0, c.m_iFrame).m_vPos;
        EXPECT_EQ(p->m_pAuxKeys[0].m_fFrame, static_cast<float>(c.m_iFrame)) << c.m_iAnim;
        EXPECT_NEAR(p->m_pAuxKeys[0].m_vPoint.x, o.x, 1e-4f) << c.m_iAnim;
        EXPECT_NEAR(p->m_pAuxKeys[0].m_vPoint.y, o.y, 1e-4f) << c.m_iAnim;
        EXPECT_NEAR(p->m_pAuxKeys[0].m_vPoint.z, o.z, 1e-4f) << c.m_iAnim;
    }
    EXPECT_EQ(CountMessagesWith("load failed"), 0);
    EXPECT_EQ(CountMessagesWith("read failed"), 0);
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

} // namespace

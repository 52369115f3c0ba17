// The footballers' records on the generated game tree: what Load makes and
// Release frees.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "Player/Player.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/HeardSounds.h"

namespace {

class PlayerBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugAssert = QvConfig.DebugString = false;
        sounds = std::make_unique<HeardSounds>();
        const std::filesystem::path tree = HeardSounds::GameTreeSounds().parent_path();
        for (const char* folder : {"Skel", "Anim", "CollMesh"})
            std::filesystem::create_directory_symlink(tree / folder, sounds->Root() / "Assets" / folder);
    }
    void TearDown() override {
        CPlayer::Release();
        sounds.reset();
    }
    std::unique_ptr<HeardSounds> sounds;
};

TEST_F(PlayerBodyTest, LoadGivesEachRecordItsOwnInstOfThePlayerSkeleton) {
    ASSERT_TRUE(CPlayer::Load());
    QvSkelType* type = CPlayer::GetSkelType();
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->m_szName, "PlayerAvatar/MalePlayer_LOD0");
    EXPECT_EQ(type->m_iNumBones, 23);
    std::set<QvSkelInst*> insts;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            QvSkelInst* inst = CPlayer::GetSkelInst(t, p);
            ASSERT_NE(inst, nullptr);
            EXPECT_EQ(inst->m_pType, type);
            insts.insert(inst);
        }
    EXPECT_EQ(insts.size(), 10u);
    EXPECT_EQ(type->m_iInsts, 10);
    for (auto [t, p] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 5}}) EXPECT_EQ(CPlayer::GetSkelInst(t, p), nullptr);

    CPlayer::Release();
    EXPECT_EQ(CPlayer::GetSkelType(), nullptr);
    EXPECT_EQ(CPlayer::GetSkelInst(0, 0), nullptr);
    EXPECT_EQ(QvSkel.FindType("PlayerAvatar/MalePlayer_LOD0"), nullptr);
}

} // namespace

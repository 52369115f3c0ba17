// The footballers' records on the generated game tree: what Load makes and
// Release frees, the collision body on the skeleton and the ball meeting it,
// the separation of players, the steal sound and the predictions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "Ball/Ball/BallTestWorld.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAnimTable.h"
#include "Player/PlayerNeighbours.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "Platform/Dialog/MessageBox.h"
#include "QvSystem/QvSound/QvSound.h"

namespace {

namespace fs = std::filesystem;
// The number indexes CollMeshInsts as well as the table: the first test checks that instance i is
// made of the mesh in row i. If the rows are reordered, it has to change with them.
constexpr int32_t c_iHead = 2; // row of "Head" in the collision table
// A quarter turn about z, in radians. It turns his face towards +x, which the throw test relies
// on: it launches from beyond the head's largest x and flies the ball towards -x.
constexpr float c_fFaceXPlus = 1.5707964f;

// The ball's world around the footballers loaded from the generated tree:
// the stand-in neighbours of the ball see the records' collision volumes.
class PlayerBodyTest : public BallTestWorld {
protected:
    // Links the tree's skeletons, animations and meshes into the sound fixture's asset folder,
    // where CPlayer::Load then finds them. That needs the base SetUp to have run, since m_pSounds
    // comes from there. The player tables are globals and outlive a test, so each test starts with
    // nobody active, fresh animation instances, base abilities, reset stats and default rules.
    void SetUp() override {
        BallTestWorld::SetUp();
        QvConfig.DebugOutput = QvConfig.DebugAssert = QvConfig.DebugString = false;
        QvConfig.DebugMessage = true; // the load failures' names reach the observer
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) { m_Logged.push_back(r.strText); });
        for (const char* folder : {"Skel", "Anim", "CollMesh"})
            fs::create_directory_symlink(Tree() / folder, m_pSounds->Root() / "Assets" / folder);
        CPlayer::SetAllPlayersActive(false);
        PlayerAnim.InitAllSInsts();
        PlayerAction.Reset();
        PlayerAbilities.SetAllInGamePlayerValuesToBase();
        PlayerStats.Reset(true);
        GameRules = CGameRules();
    }
    void TearDown() override {
        if (m_pStand) m_pStand->Release();
        // The animation instances were made on the records' skeletons, so they go before
        // CPlayer::Release frees those, and before the type they were created from. The message
        // box observer holds a pointer to this fixture and is therefore taken out before the
        // fixture ends.
        for (QvAnimInst* a : m_Anims) a->Release();
        if (m_pStandType) m_pStandType->Release();
        CPlayer::Release();
        PlayerNeighbours = SPlayerNeighbours();
        Platform::SetMessageBoxObserver({});
        QvConfig.DebugMessage = false;
        BallTestWorld::TearDown();
    }
    static fs::path Tree() { return HeardSounds::GameTreeSounds().parent_path(); }

    // The player active, standing at pos facing the angle on the first key
    // of the standing cycle, his collision body following.
    void Stand(int32_t team, int32_t player, const QvVec3& pos, float facing) {
        // Loaded by the first call and shared by later ones. The type is loaded against the
        // players' skeleton type, so CPlayer::Load has to succeed before Stand is called. A
        // failing ASSERT in here leaves Stand only; the calling test runs on.
        if (!m_pStandType) {
            ASSERT_TRUE(QvAnim.LoadType(m_pStandType, "Game/Player/NoBall/Stand/StandCycle", CPlayer::GetSkelType()));
        }
        QvAnimInst* anim = nullptr;
        ASSERT_TRUE(m_pStandType->CreateInst(anim, "Stand", CPlayer::GetSkelInst(team, player)));
        m_Anims.push_back(anim);
        // With speed zero, Advance stays on the first key and the pose is the same in each run.
        // The updates after it build on one another: root height, bones, bone matrices, and last
        // the skeleton's world matrix, which places the collision body.
        anim->m_fSpeed = 0.0f;
        anim->m_vPos = pos;
        QvQuatRotationAxis(anim->m_qRot, {0.0f, 0.0f, 1.0f}, facing);
        anim->Advance();
        anim->UpdateRootHeight();
        anim->UpdateBones();
        anim->UpdateBoneMatrices();
        anim->UpdateSkelMatrix();
        // He must be active before UpdateCollision, which leaves an inactive player's body where
        // it was. The position is set twice: on the animation instance above for the skeleton, and
        // here in PlayerAnim's own record of him.
        Players[team][player].IsActive = true;
        PlayerAnim.SetPlayerPos2D(team, player, pos);
        CPlayer::UpdateCollision();
        // The ball asks the seam for bodies, not CPlayer, so it meets him only once his volume is
        // entered here. BallSeam.Reset drops the entry, which is why the throw test makes it again
        // for each case.
        SBallSeamPlayer* seam = BallSeam.Player(team, player);
        seam->m_bIsActive = true;
        seam->m_pCollVolInst = CPlayer::GetCollVol(team, player);
    }

    // The vertices are built when read: Refresh before reading them here.
    static QvVec3 Centre(const QvCollMeshInst* mesh) {
        mesh->Refresh();
        // The mean of the vertices, which for a box is its middle.
        QvVec3 sum = {0.0f, 0.0f, 0.0f};
        for (int32_t i = 0; i < mesh->m_pType->m_iNumVerts; ++i) sum += mesh->m_pVerts[i];
        return sum / (float)mesh->m_pType->m_iNumVerts;
    }
    static QvVec3 Max(const QvCollMeshInst* mesh) {
        mesh->Refresh();
        // Takes the largest x, y and z separately, so the result is a corner of the enclosing box
        // and need not be one of the vertices. The mesh must have at least one vertex. The throw
        // test uses x alone, as the front of the head.
        QvVec3 m = mesh->m_pVerts[0];
        for (int32_t i = 1; i < mesh->m_pType->m_iNumVerts; ++i) QvVec3MaximizeInPlace(m, mesh->m_pVerts[i]);
        return m;
    }

    static void SetAbility(int32_t team, int32_t player, int32_t ability, float value) {
        // This replaces the player's whole set of values: the abilities not named become 0, not
        // their base. Tests that go on to need ordinary players call
        // SetAllInGamePlayerValuesToBase afterwards.
        CPlayerAbilities::Values values = {};
        values[ability] = value;
        PlayerAbilities.SetInGamePlayerValues(team, player, values);
    }

    bool Logged(const std::string& part) const {
        // A match anywhere inside one message is enough. The messages pile up over a test, so a
        // test that loads several times clears m_Logged between loads, or an earlier failure would
        // answer for a later one.
        for (const std::string& m : m_Logged)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    QvAnimType* m_pStandType = nullptr;
    QvAnimInst* m_pStand = nullptr;
    // One instance for each call of Stand, owned by the fixture until TearDown.
    std::vector<QvAnimInst*> m_Anims;
    std::vector<std::string> m_Logged;
};

TEST_F(PlayerBodyTest, LoadGivesEachRecordASkeletonAndACollisionBodyOfTheTablesMeshes) {
    ASSERT_TRUE(CPlayer::Load());
    QvSkelType* type = CPlayer::GetSkelType();
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->m_szName, "PlayerAvatar/MalePlayer_LOD0");
    EXPECT_EQ(type->m_iNumBones, 23);
    EXPECT_NE(QvSound.FindType("Game/Player/receive_ball"), nullptr);
    // Gathers the addresses of all meshes, skeletons and volumes. An object shared by two players
    // would enter once and leave the set short. Each player has 15 meshes, a skeleton and a
    // volume, 17 in all, so ten players must give 170.
    std::set<const void*> distinct;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SCOPED_TRACE(t * 5 + p);
            QvSkelInst* skel = CPlayer::GetSkelInst(t, p);
            ASSERT_NE(skel, nullptr);
            EXPECT_EQ(skel->m_pType, type);
            QvCollVolInst* vol = CPlayer::GetCollVol(t, p);
            ASSERT_NE(vol, nullptr);
            EXPECT_STREQ(vol->m_szName, "Player");
            ASSERT_EQ(vol->m_iNumMeshes, CPlayer::c_iNumCollMeshes);
            // The volume's linked list is walked in step with the table's index, so it must hold
            // the meshes in table order. The ASSERT on m_iNumMeshes comes first so that the walk
            // does not run past the list's end.
            const QvCollVolNode* node = vol->m_pMeshList;
            for (int32_t i = 0; i < CPlayer::c_iNumCollMeshes; ++i, node = node->m_pNext) {
                const QvCollMeshInst* mesh = Players[t][p].CollMeshInsts[i];
                EXPECT_EQ(node->m_pCollMeshInst, mesh);
                EXPECT_EQ(std::string(mesh->m_pType->m_szName),
                          std::string("Game/Player/") + PlayerAnimTable::c_aCollMeshTable[i].m_szName);
                distinct.insert(mesh);
            }
            distinct.insert(skel);
            distinct.insert(vol);
        }
    EXPECT_EQ(distinct.size(), 10u * 17u);
    // One step below and one above each range, teams being 0 to 1 and players 0 to 4. Both
    // look-ups must answer null here instead of reading beside the records.
    for (auto [t, p] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 5}}) {
        EXPECT_EQ(CPlayer::GetSkelInst(t, p), nullptr);
        EXPECT_EQ(CPlayer::GetCollVol(t, p), nullptr);
    }

    CPlayer::Release();
    EXPECT_EQ(CPlayer::GetSkelType(), nullptr);
    EXPECT_EQ(CPlayer::GetSkelInst(0, 0), nullptr);
    EXPECT_EQ(CPlayer::GetCollVol(1, 4), nullptr);
    // Counts of zero show that the references were given back, not just that the records' pointers
    // were cleared.
    EXPECT_EQ(QvSkel.m_iTypeCount, 0);
    EXPECT_EQ(QvCollMesh.m_iTypeCount, 0);
    EXPECT_EQ(QvCollMesh.m_iInstCount, 0);
    EXPECT_EQ(QvCollVol.m_iInstCount, 0);
    EXPECT_EQ(QvSound.FindType("Game/Player/receive_ball"), nullptr);
}

TEST_F(PlayerBodyTest, AMissingAssetFailsLoadNamingItAndLeavesNothing) {
    const struct {
        const char* szFile;
        const char* szName;
    } cases[] = {
        {"CollMesh/Game/Player/Head.clm", "Game/Player/Head"},
        {"CollMesh/Game/Player/RFoot.clm", "Game/Player/RFoot"},
        {"Sound/Game/Player/receive_ball.wav", "Game/Player/receive_ball"},
    };
    const fs::path assets = m_pSounds->Root() / "Assets";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szFile);
        // Copies of the tree's folders, one file short.
        for (const char* folder : {"CollMesh", "Sound"}) {
            // remove_all does not follow a symbolic link, so the first round drops the CollMesh
            // link and leaves the tree behind it whole. Deleting the case's file through the link
            // would take it out of the tree that all tests share. Copying afresh also restores the
            // file the previous case removed.
            fs::remove_all(assets / folder);
            fs::copy(Tree() / folder, assets / folder, fs::copy_options::recursive);
        }
        ASSERT_TRUE(fs::remove(assets / c.szFile));
        m_Logged.clear();
        EXPECT_FALSE(CPlayer::Load());
        // The quotes belong to the search: without them "Game/Player/Head" would also be found
        // inside a longer asset name.
        EXPECT_TRUE(Logged(std::string("\"") + c.szName + "\"")) << (m_Logged.empty() ? "" : m_Logged[0]);
        // Load can fail after some of its assets are in, so Release has to cope with records
        // filled only in part. TearDown calls it once more, so a second Release must do no harm
        // either.
        CPlayer::Release();
        EXPECT_EQ(QvSkel.m_iTypeCount, 0);
        EXPECT_EQ(QvSkel.m_iInstCount, 0);
        EXPECT_EQ(QvCollMesh.m_iTypeCount, 0);
        EXPECT_EQ(QvCollMesh.m_iInstCount, 0);
        EXPECT_EQ(QvCollVol.m_iInstCount, 0);
        EXPECT_EQ(QvSound.m_iTypeCount, 0);
    }
}

TEST_F(PlayerBodyTest, ASkeletonWithoutTheBodysBonesFailsLoad) {
    // Found under the player skeleton's name, with fewer bones than the head needs.
    QvSkelType* small = nullptr;
    // Six bones are numbered 0 to 5, so bone 6, which the head's row of the table asks for, is the
    // first one missing.
    ASSERT_TRUE(QvSkel.CreateType(small, "PlayerAvatar/MalePlayer_LOD0", 6));
    small->m_bLoaded = true;
    EXPECT_FALSE(CPlayer::Load());
    EXPECT_TRUE(Logged("has no bone 6 for collision mesh \"Head\"")) << (m_Logged.empty() ? "" : m_Logged[0]);
    CPlayer::Release();
    EXPECT_EQ(QvCollMesh.m_iTypeCount, 0);
    EXPECT_EQ(QvSkel.m_iInstCount, 0);
    // The test holds a reference of its own to this type, so it is still there after
    // CPlayer::Release. That is why the checks above count skeleton instances and not skeleton
    // types.
    small->Release();
}

// Each mesh is its bone-space box through the bone's matrix and then the
// skeleton's world matrix; the volume's box holds them all.
TEST_F(PlayerBodyTest, TheCollisionBodyFollowsTheBonesOfTheSkeleton) {
    ASSERT_TRUE(CPlayer::Load());
    Stand(1, 3, {400.0f, -250.0f, 0.0f}, c_fFaceXPlus);
    const CPlayer& rec = Players[1][3];
    // The fields are read here without a query: bring them up to date.
    rec.CollVolInst->Refresh();
    QvSkelInst* skel = rec.SkelInst;
    for (int32_t i = 0; i < CPlayer::c_iNumCollMeshes; ++i) {
        SCOPED_TRACE(PlayerAnimTable::c_aCollMeshTable[i].m_szName);
        const QvCollMeshInst* mesh = rec.CollMeshInsts[i];
        // The table's m_iBone ties the mesh to its bone. The expected vertex is worked out here
        // from the type's untransformed one, bone matrix first and world matrix second; the other
        // order would turn and shift it wrongly.
        const QvMat4& bone = skel->m_pBones[PlayerAnimTable::c_aCollMeshTable[i].m_iBone].m_BoneMatrix;
        for (int32_t v = 0; v < mesh->m_pType->m_iNumVerts; ++v) {
            QvVec3 model, world;
            QvVec3TransformPoint(model, mesh->m_pType->m_pVerts[v], bone);
            QvVec3TransformPoint(world, model, skel->m_WorldMatrix);
            EXPECT_NEAR(mesh->m_pVerts[v].x, world.x, 1e-3f);
            EXPECT_NEAR(mesh->m_pVerts[v].y, world.y, 1e-3f);
            EXPECT_NEAR(mesh->m_pVerts[v].z, world.z, 1e-3f);
            // Steps through x, y and z by index from the address of x, which relies on the vector
            // being three floats in a row.
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE((&mesh->m_pVerts[v].x)[k], (&rec.CollVolInst->m_vMin.x)[k]);
                EXPECT_LE((&mesh->m_pVerts[v].x)[k], (&rec.CollVolInst->m_vMax.x)[k]);
            }
        }
    }
    // Standing: the head high over his spot, the feet on the grass.
    const QvVec3 head = Centre(rec.CollMeshInsts[c_iHead]);
    EXPECT_NEAR(head.x, 400.0f, 30.0f);
    EXPECT_NEAR(head.y, -250.0f, 30.0f);
    EXPECT_GT(head.z, 150.0f);
    EXPECT_LT(rec.CollVolInst->m_vMin.z, 10.0f);

    // An inactive player's body stays where it was.
    const QvVec3 before = rec.CollMeshInsts[c_iHead]->m_pVerts[0];
    Players[1][3].IsActive = false;
    // Row 3 of the matrix holds the translation, so this moves the skeleton 500 along x. A body
    // that still followed it would land far from the vertex kept in before.
    skel->m_WorldMatrix.m[3][0] += 500.0f;
    CPlayer::UpdateCollision();
    EXPECT_EQ(rec.CollMeshInsts[c_iHead]->m_pVerts[0], before);
    EXPECT_FALSE(rec.IsOnPitch);
}

TEST_F(PlayerBodyTest, ABallThrownAtAStandingPlayersHeadBouncesOffHisHeadMesh) {
    ASSERT_TRUE(CPlayer::Load());
    struct SCase {
        const char* szName;
        float fAboveHeadCentre; // the throw's height against the head's centre
        bool bActive;
        bool bHeadMesh; // the head mesh takes part
        bool bBounces;
        // Not bouncing and not being touched are separate answers. Without the head mesh the ball
        // does not turn back but still grazes the shoulders, so that case sets neither flag and
        // its touches are left unchecked.
        bool bUntouched;
    } const cases[] = {
        {"at his head", 0.0f, true, true, true, false},
        // It grazes his shoulders and flies on over them.
        {"at his head without its mesh", 0.0f, true, false, false, false},
        {"over his head", 60.0f, true, true, false, true},
        {"at the head of a player not playing", 0.0f, false, true, false, true},
    };
    Stand(0, 2, {0.0f, 0.0f, 0.0f}, c_fFaceXPlus);
    QvCollMeshInst* head = Players[0][2].CollMeshInsts[c_iHead];
    const QvVec3 centre = Centre(head);
    // Measured once, before the loop: he does not move between the cases, so the launch point and
    // the bounds on the bounce all hang on this x.
    const float front = Max(head).x;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        BallSeam.Reset();
        BallSeam.Player(0, 2)->m_bIsActive = c.bActive;
        BallSeam.Player(0, 2)->m_pCollVolInst = Players[0][2].CollVolInst;
        head->m_bEnabled = c.bHeadMesh;
        // Thrown from in front of him, falling a few units on the way.
        const float speed = 40.0f;
        // The launch is 120 in front of the face at 40 a step, so the ball arrives after about
        // three steps. The 20 steps of the loop leave ample room for it to pass him when nothing
        // turns it back.
        Launch({front + 120.0f, centre.y, centre.z + c.fAboveHeadCentre}, {-speed, 0.0f, g_fBallGravity});
        bool bounced = false;
        for (int i = 0; i < 20 && !bounced; ++i) {
            Step();
            // The ball starts with negative x velocity, so a positive one means that it was turned
            // back. The loop stops at that step, while the ball is still close to the face for the
            // checks below.
            bounced = Ball.m_vVel.x > 0.0f;
        }
        EXPECT_EQ(bounced, c.bBounces);
        if (c.bBounces) {
            EXPECT_EQ(BallSeam.m_iNumTouches, 1);
            EXPECT_EQ(BallSeam.m_iLastTouchTeam, 0);
            EXPECT_EQ(BallSeam.m_iLastTouchPlayer, 2);
            // Turned back in front of his face, not inside him, by the head.
            EXPECT_GT(Ball.GetPos().x, front);
            EXPECT_LT(Ball.GetPos().x, front + Ball_c_fRadius + speed);
            QvCollMeshContact contact;
            // The ball has already left the surface, so the query sphere is moved half a radius
            // back towards him to overlap what it hit. The mesh returned must be the head, not a
            // neighbour such as the shoulders.
            EXPECT_EQ(Players[0][2].CollVolInst->TouchSphere(
                          contact, Ball.GetPos() - QvVec3{Ball_c_fRadius * 0.5f, 0.0f, 0.0f}, Ball_c_fRadius),
                      head);
        } else if (c.bUntouched) {
            EXPECT_EQ(BallSeam.m_iNumTouches, 0);
        }
        head->m_bEnabled = true;
    }
}

TEST_F(PlayerBodyTest, OverlappingPlayersArePushedApartByTheirTacklingAndSidestepHeadOn) {
    struct SCase {
        const char* szName;
        QvVec3 vA, vB;       // positions
        QvVec3 vVelA, vVelB; // their last steps
        float fTackleA, fTackleB;
        // Players nearer than 120 are moved apart to 120. At 100 apart with equal skill the
        // missing 20 is shared, 10 each, giving -10 and 110; a skill difference of 1 splits it 15
        // and 5. At exactly 120 nothing moves, and at distance 0 there is no direction to push
        // along, so both stay. Walking head-on adds a sidestep of 5 each, in opposite directions
        // across the line between them.
        QvVec3 vEndA, vEndB;
    } const cases[] = {
        {"100 apart", {0, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.3f, 0.3f, {-10, 0, 0}, {110, 0, 0}},
        {"100 apart across the pitch", {50, 20, 0}, {50, -80, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, {50, 30, 0}, {50, -90, 0}},
        {"the first tackles better", {0, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1, 0, {-15, 0, 0}, {105, 0, 0}},
        {"the second tackles better", {0, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 1, {-5, 0, 0}, {115, 0, 0}},
        {"120 apart", {0, 0, 0}, {120, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, {0, 0, 0}, {120, 0, 0}},
        {"on top of each other", {7, 7, 0}, {7, 7, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, {7, 7, 0}, {7, 7, 0}},
        {"walking into each other", {0, 0, 0}, {100, 0, 0}, {3, 0, 0}, {-3, 0.01f, 0}, 0, 0, {-10, -5, 0}, {110, 5, 0}},
        {"one walking after the other", {0, 0, 0}, {100, 0, 0}, {3, 0, 0}, {3, 0, 0}, 0, 0, {-10, 0, 0}, {110, 0, 0}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The previous case left both players moved and with velocities, so the instances are
        // reset before this one is set up.
        CPlayer::SetAllPlayersActive(false);
        PlayerAnim.InitAllSInsts();
        Players[0][4].IsActive = Players[1][0].IsActive = true;
        SetAbility(0, 4, CPlayerAbilities::eAbility_TackleSkill, c.fTackleA);
        SetAbility(1, 0, CPlayerAbilities::eAbility_TackleSkill, c.fTackleB);
        PlayerAnim.SetPlayerPos2D(0, 4, c.vA);
        PlayerAnim.SetPlayerPos2D(1, 0, c.vB);
        PlayerAnim.Inst(0, 4).Vel() = c.vVelA;
        PlayerAnim.Inst(1, 0).Vel() = c.vVelB;
        CPlayer::SeparatePlayers();
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR((&PlayerAnim.Pos(0, 4).x)[k], (&c.vEndA.x)[k], 1e-4f) << k;
            EXPECT_NEAR((&PlayerAnim.Pos(1, 0).x)[k], (&c.vEndB.x)[k], 1e-4f) << k;
        }
    }
    // The later pairs see the earlier corrections: three in a row, 100 apart.
    PlayerAbilities.SetAllInGamePlayerValuesToBase();
    PlayerAnim.InitAllSInsts();
    CPlayer::SetAllPlayersActive(false);
    Players[0][0].IsActive = Players[0][1].IsActive = Players[0][2].IsActive = true;
    for (int p = 0; p < 3; ++p) PlayerAnim.SetPlayerPos2D(0, p, {100.0f * (float)p, 0.0f, 0.0f});
    CPlayer::SeparatePlayers();
    // (0, 0) and (0, 1) to -10 and 110; (0, 2) is then 90 from (0, 1): 95 and 215.
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(0, 0).x, -10.0f);
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(0, 1).x, 95.0f);
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(0, 2).x, 215.0f);
}

TEST_F(PlayerBodyTest, StaminaDrainsWhileSprintingAndRecoversByTheGait) {
    using A = CPlayerAnim;
    // A static can be read by the lambda without a capture, so each case can switch the boots on
    // and off through it.
    static bool boots = false;
    PlayerNeighbours.HoldsSpeedBoots = [](int32_t team, int32_t player) { return boots && team == 1 && player == 2; };
    const QvVec3 target = {2000.0f, 300.0f, 0.0f};
    struct SCase {
        const char* szName;
        int32_t iState; // requested towards the target, TargetPosReached for none
        bool bNearTarget;    // within 25 units of it
        float fRecovery;
        float fLevel;
        bool bWithBall, bPowerUps, bBoots, bActive;
        float fLevel2;  // after the step
        // At full recovery a step adds 0.24 standing and 0.18 walking; jogging adds 0.05 even at
        // recovery 0, and running adds nothing. Sprinting takes 0.2, or 0.5 with the ball. The
        // limits are tested before the step and the result is not cut: 99.9 becomes 100.14 and 0.1
        // becomes -0.1. A sprint that runs out turns into the run of the same direction, except
        // close to the target.
        int32_t iState2;
    } const cases[] = {
        {"standing", A::eState_TargetPosReached, false, 1.0f, 50, false, false, false, true, 50.24f, A::eState_TargetPosReached},
        {"walking", A::eState_WalkToTargetPos, false, 1.0f, 50, false, false, false, true, 50.18f, A::eState_WalkToTargetPos},
        {"jogging", A::eState_JogToTargetPos, false, 0.0f, 50, false, false, false, true, 50.05f, A::eState_JogToTargetPos},
        {"side-jogging", A::eState_SideJogRightToTargetPos, false, 0.0f, 50, false, false, false, true, 50.05f,
         A::eState_SideJogRightToTargetPos},
        {"running", A::eState_RunToTargetPos, false, 1.0f, 50, false, false, false, true, 50.0f, A::eState_RunToTargetPos},
        {"standing at the maximum", A::eState_TargetPosReached, false, 1.0f, 100, false, false, false, true, 100.0f,
         A::eState_TargetPosReached},
        {"standing just below it", A::eState_TargetPosReached, false, 1.0f, 99.9f, false, false, false, true, 100.14f,
         A::eState_TargetPosReached},
        {"not playing", A::eState_TargetPosReached, false, 1.0f, 50, false, false, false, false, 50.0f,
         A::eState_TargetPosReached},
        {"sprinting", A::eState_SprintToTargetPos, false, 1.0f, 50, false, false, false, true, 49.8f,
         A::eState_SprintToTargetPos},
        {"sprinting with the ball", A::eState_SprintForwardLeftToTargetPos, false, 1.0f, 50, true, false, false, true,
         49.5f, A::eState_SprintForwardLeftToTargetPos},
        {"the last of it", A::eState_SprintToTargetPos, false, 1.0f, 0.1f, false, false, false, true, -0.1f,
         A::eState_RunToTargetPos},
        {"none left", A::eState_SprintForwardRightToTargetPos, false, 1.0f, 0.0f, false, false, false, true, 0.0f,
         A::eState_RunForwardRightToTargetPos},
        {"the last of it near the target", A::eState_SprintToTargetPos, true, 1.0f, 0.1f, false, false, false, true,
         -0.1f, A::eState_SprintToTargetPos},
        {"in speed boots", A::eState_SprintToTargetPos, false, 1.0f, 0.1f, false, true, true, true, 0.1f,
         A::eState_SprintToTargetPos},
        {"in speed boots with power-ups off", A::eState_SprintToTargetPos, false, 1.0f, 50, false, false, true, true,
         49.8f, A::eState_SprintToTargetPos},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlayerAnim.InitAllSInsts();
        Players[1][2].IsActive = c.bActive;
        PlayerAnim.SetPlayerPos2D(1, 2, {0.0f, 0.0f, 0.0f});
        if (c.iState != A::eState_TargetPosReached) PlayerAnim.MoveToTargetPos(1, 2, c.iState, target, false);
        ASSERT_EQ(PlayerAnim.State(1, 2), c.bActive ? c.iState : A::eState_TargetPosReached);
        // Moved after the request, because the sprint has to be under way already. He is then 20
        // from the target, inside the 25 within which a sprint is kept up although the stamina has
        // run out.
        if (c.bNearTarget) PlayerAnim.SetPlayerPos2D(1, 2, {target.x - 20.0f, target.y, 0.0f});
        SetAbility(1, 2, CPlayerAbilities::eAbility_StaminaRecovery, c.fRecovery);
        PlayerStats.Player(1, 2).StaminaLevel = c.fLevel;
        PlayerAction.m_iTeamWithBall = c.bWithBall ? 1 : 0;
        PlayerAction.m_iPlayerWithBall = c.bWithBall ? 2 : -1;
        GameRules.IPU = c.bPowerUps ? 1 : 0;
        boots = c.bBoots;
        CPlayer::UpdateStamina();
        EXPECT_NEAR(PlayerStats.Player(1, 2).StaminaLevel, c.fLevel2, 1e-4f);
        EXPECT_EQ(PlayerAnim.State(1, 2), c.iState2);
        // Falling from a sprint to a run changes the gait alone; the target he was sent to must
        // survive it.
        EXPECT_EQ(PlayerAnim.TargetPos(1, 2), c.iState == A::eState_TargetPosReached ? QvVec3{} : target);
    }
}

TEST_F(PlayerBodyTest, TheStealSoundPlaysAtThePlayerUnlessReplayedOrReSimulated) {
    ASSERT_TRUE(CPlayer::Load());
    const QvVec3 pos = {300.0f, -120.0f, 0.0f};
    PlayerAnim.SetPlayerPos2D(1, 1, pos);
    static bool resimulating = false;
    PlayerNeighbours.IsReSimulating = [] { return resimulating; };
    PlayerNeighbours.InGameVolume = [] { return -700; };
    struct SCase {
        const char* szName;
        int32_t iMode;
        bool bReSimulating;
        int32_t iPlays;
    } const cases[] = {
        {"in a match", eGameMode_LocalMatch, false, 1},
        {"on a re-simulated frame", eGameMode_LocalMatch, true, 0},
        {"while a replay plays back", eGameMode_ReplayPlayback, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        GameMode = c.iMode;
        resimulating = c.bReSimulating;
        // The fixture's count runs on through the cases, so only the difference over this one call
        // is compared.
        const int32_t before = m_pSounds->Plays("Game/Player/receive_ball");
        CPlayer::PlayStealSound(1, 1);
        EXPECT_EQ(m_pSounds->Plays("Game/Player/receive_ball") - before, c.iPlays);
    }
    GameMode = eGameMode_LocalMatch;
    // The first case is the only one that plays, so the last sound heard is that one, with the
    // position and volume it was given.
    const HeardSounds::SHeard* h = m_pSounds->Last("Game/Player/receive_ball");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->bPositional);
    EXPECT_EQ(h->vPos, pos);
    EXPECT_EQ(h->iVolume, -700);
    // A slot out of range is reported for team and player, and the call goes on.
    m_Asserts.clear();
    CPlayer::PlayStealSound(2, 5);
    EXPECT_EQ(m_Asserts.size(), 2u);
    EXPECT_NE(m_Asserts[0].find("[CPlayer::PlayStealSound] iTeam = 2 out of range!"), std::string::npos);
    EXPECT_NE(m_Asserts[1].find("[CPlayer::PlayStealSound] iPlayer = 5 out of range!"), std::string::npos);
}

TEST_F(PlayerBodyTest, PredictionsAndTheAttackingDirection) {
    PlayerAnim.SetPlayerPos2D(0, 3, {100.0f, 50.0f, 0.0f});
    PlayerAnim.Inst(0, 3).Pos().z = 30.0f;
    PlayerAnim.Inst(0, 3).Vel() = {2.0f, -1.0f, 0.5f};
    QvVec3 out;
    // Ten steps of (2, -1, 0.5) from (100, 50) give 120, 40 and a height of 5. The 30 he stands at
    // is left out, and with zero steps the height is 0.
    CPlayer::PredictPosition(out, 0, 3, 10);
    // The height is the step's alone.
    EXPECT_EQ(out, (QvVec3{120.0f, 40.0f, 5.0f}));
    CPlayer::PredictPosition(out, 0, 3, 0);
    EXPECT_EQ(out, (QvVec3{100.0f, 50.0f, 0.0f}));

    // Team 0 attacks +x until the ends are swapped.
    Pitch.SetDimensions(0.8f);
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
    EXPECT_EQ(CPlayer::AttackingDirection(0), (QvVec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(CPlayer::AttackingDirection(1), (QvVec3{-1.0f, 0.0f, 0.0f}));
    Pitch.SetUpEndsForPhase(eGameState_SecondHalf);
    EXPECT_EQ(CPlayer::AttackingDirection(0), (QvVec3{-1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(CPlayer::AttackingDirection(1), (QvVec3{1.0f, 0.0f, 0.0f}));
    // Pitch is a global, so the ends are put back as they are in a first half for whatever runs
    // next.
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
}

} // namespace

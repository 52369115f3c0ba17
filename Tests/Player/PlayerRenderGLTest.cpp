// The drawn match's footballers on the OpenGL backend under SDL's offscreen
// driver, from the generated game tree: ten players dressed by the avatar
// and kit managers and posed by their clips stand on the pitch in their
// teams' kits, a human keeper's ghost dive shows see-through beside him, and
// a team's shirt icon shows its shirt; checked by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Ball/Ball/BallAnim.h"
#include "Platform/Audio/Audio.h"
#include "Control/HumanControl/HumanControl.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerKit.h"
#include "Player/PlayerRender.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GLFixture.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/MeshFiles.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "Team/Team.h"
#include "Tools/AssetGen/PitchScene.h"

using namespace Platform::Graphics;

namespace {

constexpr uint32_t c_uClear = 0xFF102030;
constexpr uint32_t c_uW = 256, c_uH = 192;
constexpr int32_t c_iChestBone = 4; // the upper chest, which the shirt covers

struct SRGB {
    int r, g, b;
};
SRGB Split(uint32_t c) { return {(int)((c >> 16) & 0xFF), (int)((c >> 8) & 0xFF), (int)(c & 0xFF)}; }
int Distance(const SRGB& a, const SRGB& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
bool IsGrass(const SRGB& c) { return c.g - std::max(c.r, c.b) > 20; }

// Two players of each team up front and three behind, closed up about the
// centre spot; the keepers (player 0) at the back of each half.
constexpr float c_afPitch[2][5][2] = {
    {{-420, 0}, {-160, -130}, {-160, 130}, {-300, -260}, {-300, 260}},
    {{420, 0}, {160, -130}, {160, 130}, {300, -260}, {300, 260}},
};

// The kit item of a colour category whose colour leans furthest to red
// (sign 1) or to blue (sign -1).
int32_t KitColourItem(int32_t category, int sign) {
    int32_t best = 0, bestLean = -1000;
    for (int32_t p = 0; p < PlayerKit.NumItems(category); ++p) {
        const SRGB c = Split(PlayerKit.Colour(category, p));
        const int lean = sign * (c.r - c.b) - c.g;
        if (lean > bestLean) {
            bestLean = lean;
            best = p;
        }
    }
    return PlayerKit.Item(category, best)->m_uUniqueItemID;
}

class PlayerRenderGLTest : public GLFixture {
protected:
    void SetUp() override {
        m_uWidth = c_uW;
        m_uHeight = c_uH;
        ResetSceneKinds();
        GLFixture::SetUp();
        QvConfig.ProgrammablePipeline = true;
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        InstallPlayerKitTeamServices();
        ASSERT_TRUE(PlayerAvatar.LoadAllItems()) << All();
        ASSERT_TRUE(PlayerKit.LoadAllItems() && PlayerKit.LoadTextures() && PlayerKit.LoadEmblem()) << All();
        MyPlayerAvatar.RandomiseBotAvatars();
        // Every slot a bot in its own look.
        PlayerAvatarNeighbours.PlayerAvatarUniqueItemIDData = [](int32_t team, int32_t player) -> const uint16_t* {
            return MyPlayerAvatar.BotAvatar(team, player);
        };
        // The records load their receive sound: a silent device serves.
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        ASSERT_TRUE(QvSound.InitSystem());
        ASSERT_TRUE(BallAnim.LoadAssets()) << All();
        ASSERT_TRUE(CPlayer::Load()) << All();
        ASSERT_TRUE(CPlayerRender::Load()) << All();
        ASSERT_TRUE(PlayerAnim.Load()) << All();
        ASSERT_TRUE(CPlayerRender::LoadGhostKeepers()) << All();
    }
    void TearDown() override {
        CPlayer::GhostFlags[0] = CPlayer::GhostFlags[1] = {};
        CPlayer::SetAllPlayersActive(false);
        LocalHumanControl.Reset();
        PlayerAction.m_iTeamWithBall = -1;
        PlayerAction.SetPlayerWithBall(-1);
        PlayerShirtIcon.Release();
        CPlayerRender::ReleaseGhostKeepers();
        PlayerAnim.Release();
        CPlayerRender::Release();
        CPlayer::Release();
        BallAnim.Release();
        QvSound.ReleaseAllTypes();
        QvSound.ReleaseSystem();
        PlayerKit.ReleaseAll();
        PlayerAvatar.ReleaseAllItems();
        PlayerAvatarNeighbours.PlayerAvatarUniqueItemIDData = nullptr;
        QvAnim.ReleaseAllInsts();
        QvAnim.ReleaseAllTypes();
        QvSkin.ReleaseAllInsts();
        QvSkinMesh.ReleaseAllInsts();
        QvSkin.ReleaseAllTypes();
        QvSkinMesh.ReleaseAllTypes();
        QvSkel.ReleaseAllInsts();
        QvSkel.ReleaseAllTypes();
        MeshFiles::ReleaseMeshKinds();
        QvSprite.ReleaseAllTypes();
        QvDynMesh2D.ReleaseAllTypes();
        ResetSceneKinds();
        QvMaterial.ReleaseAllInsts();
        QvTexture.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        GLFixture::TearDown();
    }

    bool Project(const QvVec3& world, int& x, int& y) const {
        const QvCameraInst* c = QvCamera.m_pCurrentInst;
        QvMat4 projection;
        QvMat4PerspectiveFovLH(projection, c->m_fFOV, c->m_fAspect, c->m_fNear, c->m_fFar);
        QvVec3 v;
        QvVec3TransformPoint(v, world, c->m_ViewMatrix);
        if (!(v.z > 0.0f)) return false;
        x = (int)std::floor((v.x * projection.m[0][0] / v.z + 1.0f) * 0.5f * (float)c_uW);
        y = (int)std::floor((1.0f - v.y * projection.m[1][1] / v.z) * 0.5f * (float)c_uH);
        return x >= 0 && y >= 0 && x < (int)c_uW && y < (int)c_uH;
    }
    SRGB Pixel(int x, int y) const { return Split(ReadPixel(m_pCopy, (uint32_t)x, (uint32_t)y)); }
    std::vector<SRGB> Frame() const {
        std::vector<SRGB> all;
        for (int y = 0; y < (int)c_uH; ++y)
            for (int x = 0; x < (int)c_uW; ++x) all.push_back(Pixel(x, y));
        return all;
    }
    // Where a bone of that skeleton projects.
    bool ProjectBone(const QvSkelInst& skel, int32_t bone, int& x, int& y) const {
        QvVec3 model, world;
        QvVec3TransformPoint(model, {0.0f, 0.0f, 0.0f}, skel.m_pBones[bone].m_BoneMatrix);
        QvVec3TransformPoint(world, model, skel.m_WorldMatrix);
        return Project(world, x, y);
    }
    // The colour where the chest of that skeleton projects.
    bool ChestPixel(const QvSkelInst& skel, SRGB& out) const {
        int x = 0, y = 0;
        if (!ProjectBone(skel, c_iChestBone, x, y)) return false;
        out = Pixel(x, y);
        return true;
    }
    // The screen box of a skeleton's bones, widened by the body around them.
    struct SBox {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };
    SBox BodyBox(const QvSkelInst& skel, int margin) const {
        SBox b;
        for (int32_t i = 0; i < skel.m_pType->m_iNumBones; ++i) {
            int x = 0, y = 0;
            if (!ProjectBone(skel, i, x, y)) continue;
            b.x0 = std::min(b.x0, x - margin);
            b.y0 = std::min(b.y0, y - margin);
            b.x1 = std::max(b.x1, x + margin);
            b.y1 = std::max(b.y1, y + margin);
        }
        return b;
    }

    // Team 0 in red, team 1 in blue; every slot an active, dressed bot held
    // standing on the pitch under the sun, seen from above the touchline.
    void SetUpPitchAndPlayers() {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t k = 0; k < CTeam::eKitType_NumberOf; ++k) {
                Team.SetPlayerKitUniqueItemID(t, k, CTeam::eKitSlot_MainColour, (uint16_t)KitColourItem(0, t == 0 ? 1 : -1));
                Team.SetPlayerKitUniqueItemID(t, k, CTeam::eKitSlot_PatternColour,
                                              (uint16_t)KitColourItem(1, t == 0 ? 1 : -1));
            }
        CPlayer::SetAllPlayersActive(true);
        CPlayerRender::ConstructAllAvatars();
        ASSERT_TRUE(PlayerShirtIcon.Load()) << All();
        PlayerShirtIcon.GenerateAllShirtButtonTextures();

        m_Pitch.Make((float)c_uW / (float)c_uH, 650.0f, 1000.0f);
        if (HasFatalFailure()) return;
        scene = m_Pitch.pScene;

        // Each held at the first key of his standing clip, facing the other half.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                CPlayerAnim::SInst& s = PlayerAnim.Inst(t, p);
                QvAnimInst& a = *s.AnimInst;
                ASSERT_EQ(a.m_pSkelInst, CPlayerRender::Record(t, p).BodyInst->m_pSkelInst) << "the body poses its skeleton";
                a.m_fSpeed = 0.0f;
                a.m_vPos = {c_afPitch[t][p][0], c_afPitch[t][p][1], 0.0f};
                s.CurrentFacingAngle = t == 0 ? 1.5707964f : -1.5707964f;
                QvQuatRotationAxis(a.m_qRot, {0.0f, 0.0f, 1.0f}, s.CurrentFacingAngle);
                a.Advance();
                a.UpdateRootHeight();
                a.UpdateBones();
                a.UpdateBoneMatrices();
                a.UpdateSkelMatrix();
            }
    }

    // One frame as the match draws it: the pitch, the players, their hair,
    // the ghosts, then the icon in the top left corner, 40 pixels square.
    void DrawFrame() {
        QvGraph9.SetAmbient(scene->m_uFixedFunctionAmbient);
        scene->SetLights();
        QvCamera.SetTransforms();
        QvGraph9.BeginScene();
        QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
        QvModel.UpdateSceneInstMatrices();
        QvScene.Walk(QvSceneWalk_Solids);
        CPlayerRender::UpdateAccessories();
        CPlayerRender::RenderAll();
        CPlayerRender::RenderAllHair();
        CPlayerRender::RenderGhostKeepers();
        const float iconSize = 40.0f / QvConfig.VirtualToScreenWidth(1.0f);
        PlayerShirtIcon.RenderShirtIcon(0.0f, 0.0f, iconSize, iconSize, 0xFFFFFFFF, 0);
        QvGraph9.EndScene();
        ASSERT_TRUE(ReadBack());
    }
    SRGB Chest(int32_t team, int32_t player) const {
        SRGB c = {};
        EXPECT_TRUE(ChestPixel(*CPlayerRender::Record(team, player).BodyInst->m_pSkelInst, c)) << team << " " << player;
        return c;
    }

    SPitchScene m_Pitch;
    QvSceneType* scene = nullptr;
    const QvVec3& spot = m_Pitch.vSpot;
};

TEST_F(PlayerRenderGLTest, KittedPlayersTheirGhostKeeperAndAShirtIconShowOnThePitch) {
    SetUpPitchAndPlayers();
    // Team 1's human keeper shows where a left dive would take him.
    CPlayer::GhostFlags[1].ShowGhostKeeperLeftDive = 1;

    DrawFrame();

    int gx = 0, gy = 0;
    ASSERT_TRUE(Project(spot, gx, gy));
    const SRGB grass = Pixel(gx, gy);
    ASSERT_TRUE(IsGrass(grass)) << grass.r << " " << grass.g << " " << grass.b;

    // Every player's chest shows his team's colour, far from the grass.
    SRGB keeperChest = {};
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SRGB c;
            ASSERT_TRUE(ChestPixel(*CPlayerRender::Record(t, p).BodyInst->m_pSkelInst, c)) << t << " " << p;
            if (t == 1 && p == 0) keeperChest = c;
            EXPECT_FALSE(IsGrass(c)) << "player " << t << " " << p << ": " << c.r << " " << c.g << " " << c.b;
            EXPECT_GT(Distance(c, grass), 60) << "player " << t << " " << p;
            if (t == 0) EXPECT_GT(c.r, c.b + 20) << "team 0 in red, player " << p << ": " << c.r << " " << c.b;
            else EXPECT_GT(c.b, c.r + 20) << "team 1 in blue, player " << p << ": " << c.r << " " << c.b;
        }

    // The ghost 125 units to the keeper's left, in his dive: the grass shows
    // through his blue at alpha 0.3, so his chest stands apart from the grass
    // but nearer to it than the keeper's own.
    const QvSkelInst* ghostSkel = CPlayerRender::GhostSkelInst(0);
    ASSERT_NE(ghostSkel, nullptr);
    const float a = PlayerAnim.Inst(1, 0).CurrentFacingAngle;
    const QvVec3 ghostAt = PlayerAnim.Inst(1, 0).Pos() - QvVec3{std::cos(a), std::sin(a), 0.0f} * 125.0f;
    EXPECT_NEAR(ghostSkel->m_WorldMatrix.m[3][0], ghostAt.x, 0.01f);
    EXPECT_NEAR(ghostSkel->m_WorldMatrix.m[3][1], ghostAt.y, 0.01f);
    SRGB ghost;
    ASSERT_TRUE(ChestPixel(*ghostSkel, ghost));
    EXPECT_GT(ghost.b - grass.b, 12) << "no blue ghost: " << ghost.r << " " << ghost.g << " " << ghost.b;
    EXPECT_LT(Distance(ghost, grass), Distance(keeperChest, grass) * 6 / 10)
        << "the ghost is not see-through: " << ghost.r << " " << ghost.g << " " << ghost.b;

    // The icon: team 0's red shirt in the corner, where nothing else is drawn.
    int red = 0;
    for (int iy = 0; iy < 40; ++iy)
        for (int ix = 0; ix < 40; ++ix) {
            const SRGB c = Pixel(ix, iy);
            if (c.r > c.b + 40 && c.r > c.g + 40) ++red;
        }
    EXPECT_GT(red, 200) << "no red shirt icon in the corner";
    EXPECT_TRUE(m_Messages.empty()) << All();
}

// The local user's player is drawn see-through only while he has the ball,
// and opaque again afterwards; nobody else changes. See-through, the grass
// behind him shows through his body, there and nowhere else; otherwise the
// frame is the opaque one pixel for pixel.
TEST_F(PlayerRenderGLTest, TheLocalUsersPlayerIsSeeThroughOnlyWhileHeHasTheBall) {
    SetUpPitchAndPlayers();
    LocalHumanControl.SetLocalPlayer(0, 1);
    struct SCase {
        const char* szName;
        int32_t iTeamWithBall, iPlayerWithBall;
        bool bSeeThrough;
    };
    const SCase cases[] = {
        {"the ball free", -1, -1, false},
        {"a team-mate has it", 0, 2, false},
        {"an opponent in his slot has it", 1, 1, false},
        {"he has it", 0, 1, true},
    };
    DrawFrame();
    const SRGB opaque = Chest(0, 1), other = Chest(0, 2);
    const std::vector<SRGB> opaqueFrame = Frame();
    const SBox body = BodyBox(*CPlayerRender::Record(0, 1).BodyInst->m_pSkelInst, 6);
    ASSERT_GT(body.x1, body.x0);
    for (const SCase& c : cases) {
        PlayerAction.m_iTeamWithBall = c.iTeamWithBall;
        PlayerAction.SetPlayerWithBall(c.iPlayerWithBall);
        DrawFrame();
        const SRGB own = Chest(0, 1);
        int changed = 0, elsewhere = 0, greener = 0, touched = 0;
        const std::vector<SRGB> frame = Frame();
        for (int y = 0; y < (int)c_uH; ++y)
            for (int x = 0; x < (int)c_uW; ++x) {
                const SRGB &was = opaqueFrame[(size_t)(y * (int)c_uW + x)], &now = frame[(size_t)(y * (int)c_uW + x)];
                const int d = Distance(now, was);
                if (d > 3) ++touched;
                if (d <= 24) continue;
                ++changed;
                if (!body.Holds(x, y)) ++elsewhere;
                if (now.g > was.g) ++greener;
            }
        if (c.bSeeThrough) {
            // At 0.7 over his own back (the closed body), he still shows his kit.
            EXPECT_GT(own.r, own.b + 20) << c.szName << ": " << own.r << " " << own.g << " " << own.b;
            EXPECT_GT(changed, 20) << c.szName << ": he is drawn opaque";
            EXPECT_EQ(elsewhere, 0) << c.szName;
            EXPECT_GT(2 * greener, changed) << c.szName << ": the grass does not show through";
        } else {
            EXPECT_LE(Distance(own, opaque), 3) << c.szName;
            EXPECT_EQ(touched, 0) << c.szName;
        }
        EXPECT_LE(Distance(Chest(0, 2), other), 3) << c.szName;
        // Whatever was drawn, every part is back to the opaque look.
        CPlayerRender::Record(0, 1).BodyInst->ForEachMeshInst([&](QvSkinMeshInst& m) {
            EXPECT_FALSE(m.m_pMaterial->m_bAlphaBlend) << c.szName;
            EXPECT_EQ(m.m_pMaterial->m_Material.Diffuse.a, 1.0f) << c.szName;
        });
    }
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace

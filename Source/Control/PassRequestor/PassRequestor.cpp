/*
 * Marks the players who ask for a pass with a glow of billboards on their bones and a waving arm.
 * A record's iAlpha drives everything: GlowToRequestAPass sets it, UpdatePlayer waves and places
 * the glow while it is above zero, Render draws those glows, and the queries look for the exact
 * request value. Init must have made the glows before anything can be drawn. The request state
 * works without them and is what the snapshot walk covers; the glow pointers stay out of it.
 */
#include "Control/PassRequestor/PassRequestor.h"

#include <cstdio>
#include <iterator>
#include <limits>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvSkel/QvSkel.h"

namespace {

constexpr const char* c_szFile = "Source\\Control\\PassRequestor";
constexpr const char* c_szName = "PassRequestor";
constexpr const char* c_szEffect = "SM2_3D_VertCol_Emis_DiffTex";
constexpr const char* c_szTexture = "Game/General/PlayerGlow";
constexpr float c_fHalfQuad = 32.0f;

// The quads after the bone origins: at fixed offsets in one bone's frame
// (the head's, then the thighs' and calves').
struct SFixedQuad {
    // Must be below c_iNumBoneQuads, because PlaceGlowOnPlayer computes only that many bone
    // matrices and indexes them with this.
    int32_t iBone;
    QvVec3 vOffset;
};
constexpr SFixedQuad c_aFixedQuads[] = {
    {6, {70, 0, 0}},  {6, {60, 0, -20}}, {6, {60, 0, 20}}, {6, {40, 0, -25}}, {6, {40, 0, 25}}, {6, {20, 0, -25}},
    {6, {20, 0, 25}}, {6, {60, -25, 0}}, {6, {55, 25, 0}}, {6, {40, -30, 0}}, {6, {35, 30, 0}}, {6, {20, -25, 0}},
    {6, {15, 30, 0}}, {15, {25, 0, 0}},  {16, {25, 0, 0}}, {19, {25, 0, 0}},  {20, {25, 0, 0}},
};
// PlaceGlowOnPlayer fills one board per bone and then one per entry of the table, so another entry
// needs c_iNumQuads raised by one.
static_assert(CPassRequestor::c_iNumBoneQuads + (int32_t)std::size(c_aFixedQuads) == CPassRequestor::c_iNumQuads);

bool CheckTeam(int32_t team, const char* operation) {
    if (team >= 0 && team < CPassRequestor::c_iNumTeams) return true;
    GameAssertFailed(c_szFile, __LINE__, "(iTeam >= 0 && iTeam<CTeam::eNumberOf)",
                     "<CPassRequestor::%s>: invalid team ID", operation);
    return false;
}

bool CheckPlayer(int32_t player, const char* operation) {
    if (player >= 0 && player < CPassRequestor::c_iNumPlayers) return true;
    GameAssertFailed(c_szFile, __LINE__, "(iPlayer >= 0 && iPlayer < Team_c_iMaxPlayers)",
                     "<CPassRequestor::%s>: invalid player ID", operation);
    return false;
}

// Both are reported when both are wrong.
bool CheckSlot(int32_t team, int32_t player, const char* operation) {
    const bool teamOk = CheckTeam(team, operation);
    return CheckPlayer(player, operation) && teamOk;
}

// "<CPassRequestor> iAlpha[t][p] " and its two neighbours, made once.
enum ELabel { eLabel_Alpha, eLabel_Frames, eLabel_Wave, eLabel_NumberOf };

struct SLabels {
    char text[eLabel_NumberOf][CPassRequestor::c_iNumTeams][CPassRequestor::c_iNumPlayers][64];
    SLabels() {
        static const char* const names[eLabel_NumberOf] = {"iAlpha", "iNumFramesRequesting", "eWaveType"};
        for (int32_t l = 0; l < eLabel_NumberOf; ++l)
            for (int32_t t = 0; t < CPassRequestor::c_iNumTeams; ++t)
                for (int32_t p = 0; p < CPassRequestor::c_iNumPlayers; ++p)
                    std::snprintf(text[l][t][p], sizeof text[l][t][p], "<CPassRequestor> %s[%d][%d] ", names[l], (int)t,
                                  (int)p);
    }
};

const char* Label(ELabel label, int32_t team, int32_t player) {
    // Built on the first call and kept to the end of the program, so the returned text stays valid
    // for whoever holds the pointer.
    static const SLabels labels;
    return labels.text[label][team][player];
}

bool HasBones(const QvSkelInst* skel) {
    // The bone count is checked because PlaceGlowOnPlayer asks for bones 0 to c_iNumBoneQuads - 1
    // without further tests.
    return skel && skel->m_pBones && skel->m_pType && skel->m_pType->m_iNumBones >= CPassRequestor::c_iNumBoneQuads;
}

} // namespace

CPassRequestor& CPassRequestor::Instance() {
    static CPassRequestor instance;
    return instance;
}

CPassRequestor::CPassRequestor() {
    // Sets the glow pointers to null, which Reset leaves alone and Release tests. Reset then
    // lowers the alpha to 0, so a new object shows no glow.
    for (auto& team : m_aRecords)
        for (SRecord& r : team) r = {nullptr, 255, 0, eWave_NotChosen};
    Reset();
}

// Release has run by now (the match releases its assets before the engine
// goes); this only keeps a test that forgot it from leaking.
CPassRequestor::~CPassRequestor() { Release(); }

// Leaves pGlow as it is: the boards and textures made by Init survive a reset of the match state.
void CPassRequestor::Reset() {
    for (auto& team : m_aRecords)
        for (SRecord& r : team) {
            r.iAlpha = 0;
            r.iNumFramesRequesting = 0;
            r.eWaveType = eWave_NotChosen;
        }
}

// Write, Read and Compare all run through this one walk, which keeps their order and ranges
// identical. Adding or moving a field here changes the snapshot's layout.
template <class Op>
void CPassRequestor::Walk(Op& op) {
    constexpr int32_t c_iMaxFrames = std::numeric_limits<int32_t>::max();
    for (int32_t t = 0; t < c_iNumTeams; ++t)
        for (int32_t p = 0; p < c_iNumPlayers; ++p) {
            SRecord& r = m_aRecords[t][p];
            op.Index(r.iAlpha, 0, 255, Label(eLabel_Alpha, t, p));
            op.Index(r.iNumFramesRequesting, 0, c_iMaxFrames, Label(eLabel_Frames, t, p));
            op.Index(r.eWaveType, eWave_FirstArm, eWave_NotChosen, Label(eLabel_Wave, t, p));
        }
}

void CPassRequestor::Write(CRobustSnapshot& snapshot) { WalkWrite(*this, snapshot); }
void CPassRequestor::Read(CRobustSnapshot& snapshot) { WalkRead(*this, snapshot); }
bool CPassRequestor::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    return WalkCompare(*this, snapshot, prefix);
}

bool CPassRequestor::Init() {
    // Lets Init be called again without leaking the glows of the previous call.
    Release();
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    static const QvVec2 texture[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (auto& team : m_aRecords)
        for (SRecord& r : team) {
            // A reference into the record, so a glow that was created but failed to load its
            // effect or texture is already stored where Release finds it. One failure releases the
            // glows of all players.
            QvBillBoardType*& glow = r.pGlow;
            if (!QvBillBoard.CreateType(glow, c_szName, c_iNumQuads) || !glow->LoadEffectType(c_szEffect) ||
                !glow->LoadTextureType(c_szTexture)) {
                Release();
                return false;
            }
            for (int32_t q = 0; q < c_iNumQuads; ++q)
                for (int32_t k = 0; k < 4; ++k) {
                    QvBoardCorner& c = glow->m_pBoards[q].m_aCorners[k];
                    // Each quad is 64 units wide, as its corners lie 32 either side of the centre.
                    // Only the offsets are fixed here; the centres follow the bones in
                    // PlaceGlowOnPlayer.
                    c.m_vOffset = {corners[k][0] * c_fHalfQuad, corners[k][1] * c_fHalfQuad, 0.0f};
                    c.m_vTex = texture[k];
                }
            glow->m_iActive = c_iNumQuads;
        }
    return true;
}

void CPassRequestor::Release() {
    for (auto& team : m_aRecords)
        for (SRecord& r : team) {
            if (r.pGlow) r.pGlow->Release();
            r.pGlow = nullptr;
        }
}

void CPassRequestor::Render() {
    // The first record can stand for the rest, because Init leaves either all glows made or none.
    if (!m_aRecords[0][0].pGlow) return;
    // With the depth test off the glow shows through whatever stands in front of the player. It is
    // switched on again afterwards, not put back to an earlier value.
    QvGraph9.SetZEnable(false);
    for (auto& team : m_aRecords)
        for (SRecord& r : team)
            if (r.iAlpha > 0 && r.pGlow) r.pGlow->Render(c_QvBatchIdentity);
    QvGraph9.SetZEnable(true);
}

void CPassRequestor::Update(bool paused) {
    // The order is fixed because UpdatePlayer may draw a random number: two requests starting in
    // the same frame draw by team, then by player.
    for (int32_t t = 0; t < c_iNumTeams; ++t)
        for (int32_t p = 0; p < c_iNumPlayers; ++p) UpdatePlayer(t, p, paused);
}

void CPassRequestor::UpdatePlayer(int32_t team, int32_t player, bool paused) {
    CPlayerAnim::SInst& anim = PlayerAnim.Inst(team, player);
    // Cleared on every update, so the arms drop as soon as the request ends or the player starts
    // an action.
    anim.IsWavingLeftArm = anim.IsWavingRightArm = false;
    SRecord& r = m_aRecords[team][player];
    if (r.iAlpha <= 0) {
        // Forgetting the arm and the count makes the next request start afresh, with a new draw
        // and one arm.
        r.iNumFramesRequesting = 0;
        r.eWaveType = eWave_NotChosen;
        return;
    }
    // A paused frame is never simulated again: it must not count or draw.
    if (!paused) {
        ++r.iNumFramesRequesting;
        // One draw per request, on its first frame that is not paused; the arm is then kept until
        // the alpha returns to zero.
        if (r.eWaveType == eWave_NotChosen) r.eWaveType = QvRndFloat(1.0f) >= 0.5f ? eWave_SecondArm : eWave_FirstArm;
    }
    // During an action the arms stay down, but the count runs on, so both arms may go up straight
    // after a long action. The glow is placed in either case.
    if (anim.State != CPlayerAnim::eState_DoingAction) {
        if (r.iNumFramesRequesting > c_iBothArmsAfterFrames) {
            anim.IsWavingLeftArm = anim.IsWavingRightArm = true;
        } else if (r.eWaveType == eWave_SecondArm) {
            anim.IsWavingRightArm = true;
        } else if (r.eWaveType == eWave_FirstArm) {
            anim.IsWavingLeftArm = true;
        }
    }
    PlaceGlow(team, player);
}

void CPassRequestor::PlaceGlow(int32_t team, int32_t player) {
    PlaceGlowOnPlayer(m_aRecords[team][player].pGlow, team, player);
}

void PlaceGlowOnPlayer(QvBillBoardType* glow, int32_t team, int32_t player) {
    // The loops below write c_iNumQuads boards, so a glow made with fewer is left untouched.
    if (!glow || glow->m_iCapacity < CPassRequestor::c_iNumQuads) return;
    if (team < 0 || team >= CPassRequestor::c_iNumTeams || player < 0 || player >= CPassRequestor::c_iNumPlayers)
        return;
    constexpr int32_t c_iNumBoneQuads = CPassRequestor::c_iNumBoneQuads;
    const QvAnimInst* anim = PlayerAnim.Inst(team, player).AnimInst;
    const QvSkelInst* skel = anim ? anim->m_pSkelInst : nullptr;
    if (!HasBones(skel)) return;
    QvMat4 bones[c_iNumBoneQuads];
    const QvVec3 origin = {0.0f, 0.0f, 0.0f};
    for (int32_t b = 0; b < c_iNumBoneQuads; ++b) {
        // Bone first, then world: the product takes a point in the bone's frame to the pitch.
        // Transforming the origin therefore gives the bone's own position.
        QvMat4Multiply(bones[b], skel->BoneMatrix(b), skel->m_WorldMatrix);
        QvVec3TransformPoint(glow->m_pBoards[b].m_vCentre, origin, bones[b]);
    }
    // Continues behind the bone boards. The offsets are in the bone's frame and turn with it: the
    // first entry stays 70 units along bone 6's x axis however that bone is tilted.
    int32_t q = c_iNumBoneQuads;
    for (const SFixedQuad& f : c_aFixedQuads)
        QvVec3TransformPoint(glow->m_pBoards[q++].m_vCentre, f.vOffset, bones[f.iBone]);
    glow->FaceCamera();
}

void CPassRequestor::GlowToRequestAPass(int32_t team, int32_t player) {
    if (!CheckSlot(team, player, "GlowToRequestAPass")) return;
    // Must be stored before the colour is made, since AddAlphaToColForPlayer reads the alpha back
    // from the record.
    m_aRecords[team][player].iAlpha = c_iRequestAlpha;
    SetColourForPlayer(team, player, AddAlphaToColForPlayer(team, player, c_uRequestColour));
}

void CPassRequestor::TurnGlowOff(int32_t team, int32_t player) {
    if (!CheckSlot(team, player, "TurnGlowOff")) return;
    // Enough to stop the drawing and the request at once; the arms, the count and the chosen arm
    // are cleared by the next UpdatePlayer.
    m_aRecords[team][player].iAlpha = 0;
}

void CPassRequestor::TurnAllGlowsOff() {
    for (int32_t t = 0; t < c_iNumTeams; ++t)
        for (int32_t p = 0; p < c_iNumPlayers; ++p)
            if (m_aRecords[t][p].iAlpha > 0) TurnGlowOff(t, p);
}

bool CPassRequestor::IsPlayerRequestingAPass(int32_t team, int32_t player) const {
    if (!CheckSlot(team, player, "IsPlayerRequestingAPass")) return false;
    // An exact match: a player given some other alpha above zero through SetAlphaForPlayer glows
    // and waves but does not count as requesting.
    return m_aRecords[team][player].iAlpha == c_iRequestAlpha;
}

std::vector<int32_t> CPassRequestor::GetPlayersRequestingPass(int32_t team) const {
    std::vector<int32_t> players;
    if (!CheckTeam(team, "GetPlayersRequestingPass")) return players;
    // Players come out in ascending order; a bad team gives an empty list.
    for (int32_t p = 0; p < c_iNumPlayers; ++p)
        if (m_aRecords[team][p].iAlpha == c_iRequestAlpha) players.push_back(p);
    return players;
}

void CPassRequestor::SetAlphaForPlayer(int32_t team, int32_t player, int32_t alpha) {
    if (!CheckSlot(team, player, "SetAlphaForPlayer")) return;
    // An alpha outside a byte would make the match's own record unreadable.
    if (alpha < 0 || alpha > 255) {
        GameAssertFailed(c_szFile, __LINE__, "(iAlpha >= 0 && iAlpha <= 255)",
                         "<CPassRequestor::SetAlphaForPlayer>: invalid alpha value");
        return;
    }
    // Only the record changes. The boards keep their old colour and alpha until SetColourForPlayer
    // is called.
    m_aRecords[team][player].iAlpha = alpha;
}

void CPassRequestor::SetColourForPlayer(int32_t team, int32_t player, uint32_t colour) {
    if (!CheckSlot(team, player, "SetColourForPlayer")) return;
    QvBillBoardType* glow = m_aRecords[team][player].pGlow;
    // Without a glow the colour is dropped, while the alpha in the record still makes the request
    // count.
    if (!glow) return;
    for (int32_t q = 0; q < glow->m_iCapacity; ++q)
        for (QvBoardCorner& c : glow->m_pBoards[q].m_aCorners) c.m_uColour = colour;
}

uint32_t CPassRequestor::AddAlphaToColForPlayer(int32_t team, int32_t player, uint32_t colour) const {
    // A bad slot returns the colour with zero alpha.
    if (!CheckSlot(team, player, "AddAlphaToColForPlayer")) return colour & 0xFFFFFFu;
    // Alpha bits already in the colour are replaced: alpha 128 with 0xFF00FF00 gives 0x8000FF00.
    // The cast comes before the shift because 128 or more shifted by 24 does not fit a signed int.
    return (uint32_t)m_aRecords[team][player].iAlpha << 24 | (colour & 0xFFFFFFu);
}

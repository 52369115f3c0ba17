#include "Overlay/Scanner/Scanner.h"

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvParticle2D/QvParticle2D.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "Team/Team.h"

CScanner Scanner;
CScanner2D Scanner2D;

namespace {

constexpr const char* c_szEffect2D = "SM2_2D_VertCol_BaseTex";
constexpr int32_t c_iBlobs = 11; // ten players and the ball
constexpr int32_t c_iPowerUpBlobs = CPowerUps::c_iNumInsts;

bool CreateParticles(QvParticle2DType*& out, const char* name, int32_t capacity, const char* texture, float size) {
    if (!QvParticle2D.CreateType(out, name, capacity)) return false;
    if (!out->LoadEffectType(c_szEffect2D) || !out->LoadTextureType(texture)) return false;
    out->m_fPointSize = size;
    out->m_iCount = 0;
    return true;
}

void ReleaseSprite(QvSpriteType*& sprite) {
    if (sprite) sprite->Release();
    sprite = nullptr;
}

void ReleaseParticles(QvParticle2DType*& particles) {
    if (particles) particles->Release();
    particles = nullptr;
}

bool IsOverheadCurrent() {
    QvCameraInst* overhead = FsCamera.OverheadCamera();
    return overhead && QvCamera.m_pCurrentInst == overhead;
}

// Both blob Types get a blob per present player (the local user's left out
// in the dark phase) and the ball's last; place(position, blob) puts it.
template <class FPlace>
int32_t PlaceBlobs(FPlace&& place, QvParticle2DPoint* main, QvParticle2DPoint* pattern) {
    const bool dark = Scanner.IsDarkPhase();
    const int32_t localTeam = LocalHumanControl.LocalTeam(), localPlayer = LocalHumanControl.LocalPlayer();
    int32_t n = 0;
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t p = 0; p < 5; ++p) {
            if (!Players[t][p].IsActive) continue;
            if (dark && t == localTeam && p == localPlayer) continue;
            const int32_t kit = p == 0 ? CTeam::eKitType_Keeper : CTeam::eKitType_Outfield;
            place(PlayerAnim.Pos(t, p), false, main[n], pattern[n]);
            main[n].colour = Team.MainColour(t, kit);
            pattern[n].colour = Team.PatternColour(t, kit);
            ++n;
        }
    }
    place(Ball.GetPos(), true, main[n], pattern[n]);
    main[n].colour = dark ? CScanner::c_uBallDark : CScanner::c_uBallLight;
    pattern[n].colour = dark ? CScanner::c_uBallLight : CScanner::c_uBallDark;
    return n + 1;
}

} // namespace

// CScanner2D.

QvVec2 CScanner2D::MapPosition(const QvVec3& pitch) {
    return {c_fCentreX + pitch.x * c_fLength / Pitch.Length(), c_fCentreY + pitch.y * c_fBreadth / Pitch.Width()};
}

bool CScanner2D::Init() {
    Release();
    if (!QvSprite.CreateType(m_pPicture, "Scanner2D", 1)) return false;
    if (!m_pPicture->LoadEffectType(c_szEffect2D)) return false;
    if (!m_pPicture->LoadTextureType("Game/Overlay/Scanner/Pitch")) return false;
    Reset();
    if (!CreateParticles(m_pMain, "Scanner2D MainColour", c_iBlobs, "Game/Overlay/Scanner/Blob", 8.0f)) return false;
    if (!CreateParticles(m_pPattern, "Scanner2D PatternColour", c_iBlobs, "Game/Overlay/Scanner/Blob", 10.0f))
        return false;
    return CreateParticles(m_pPowerUps, "Scanner2D PowerUp", c_iPowerUpBlobs, "Game/Overlay/Scanner/PowerUp", 8.0f);
}

void CScanner2D::Release() {
    ReleaseSprite(m_pPicture);
    ReleaseParticles(m_pMain);
    ReleaseParticles(m_pPattern);
    ReleaseParticles(m_pPowerUps);
}

void CScanner2D::Reset() {
    if (!m_pPicture) return;
    QvGUISetQuad(m_pPicture->m_pQuads[0], c_fLeft, c_fTop, c_fLeft + c_fWidth, c_fTop + c_fHeight, 0.0f, 0.0f, 1.0f,
                 1.0f, c_uPictureColour);
    m_pPicture->m_iCount = 1;
    m_pPicture->UpdateVertBuf();
}

void CScanner2D::Update() {
    if (!m_pPowerUps) return;
    const int32_t n = PlaceBlobs(
        [](const QvVec3& pos, bool, QvParticle2DPoint& main, QvParticle2DPoint& pattern) {
            const QvVec2 m = MapPosition(pos);
            main.x = pattern.x = m.x;
            main.y = pattern.y = m.y;
        },
        m_pMain->m_pParticles, m_pPattern->m_pParticles);
    m_pMain->m_iCount = m_pPattern->m_iCount = n;
    m_pMain->UpdateVertBuf();
    m_pPattern->UpdateVertBuf();
    if (GameRules.IPU == 0) return;
    int32_t powerUps = 0;
    for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) {
        const SPowerUpInst& inst = ::PowerUps.Inst(i);
        if (inst.iState != ePowerUpState_OnPitch) continue;
        const QvVec2 m = MapPosition(inst.vPos);
        m_pPowerUps->m_pParticles[powerUps++] = {m.x, m.y, CScanner::c_uPowerUpColour};
    }
    m_pPowerUps->m_iCount = powerUps;
    m_pPowerUps->UpdateVertBuf();
}

void CScanner2D::Render() {
    if (!m_pPowerUps || IsOverheadCurrent()) return;
    m_pPicture->Render(c_QvBatch2DIdentity);
    m_pPattern->Render(c_QvBatch2DIdentity);
    m_pMain->Render(c_QvBatch2DIdentity);
    if (GameRules.IPU != 0) m_pPowerUps->Render(c_QvBatch2DIdentity);
}

// CScanner.

bool CScanner::Init() { return Scanner2D.Init(); }

void CScanner::Release() { Scanner2D.Release(); }

void CScanner::Localise() {
    m_apszModeNames[eMode_None] = MainFastFindString(u"SCNTNON");
    m_apszModeNames[eMode_2D] = MainFastFindString(u"SCNT2D");
    m_apszModeNames[eMode_3D] = MainFastFindString(u"SCNT3D");
}

void CScanner::Reset() { Scanner2D.Reset(); }

int32_t CScanner::Mode() const { return UserInterfaceSettings.m_iScannerOverlayMode; }

void CScanner::SetMode(int32_t mode) { UserInterfaceSettings.m_iScannerOverlayMode = mode; }

void CScanner::SetMode3D() { SetMode(eMode_3D); }

bool CScanner::IsDarkPhase() const { return (BlinkCounter ? BlinkCounter() : m_iOwnBlink) < c_iDarkFrames; }

bool CScanner::IsShown() const {
    if (IsStatsBannerShowing && IsStatsBannerShowing()) return false;
    switch (GameState.State) {
    case eGameState_FirstHalf:
    case eGameState_SecondHalf:
    case eGameState_ExtraTimeFirstHalf:
    case eGameState_ExtraTimeSecondHalf: return true;
    default: return false;
    }
}

void CScanner::Update() {
    if (Mode() == eMode_2D) Scanner2D.Update();
    m_iOwnBlink = (m_iOwnBlink + 1) % c_iBlinkPeriod;
}

void CScanner::Render() {
    if (!IsShown()) return;
    if (Mode() == eMode_2D) Scanner2D.Render();
}

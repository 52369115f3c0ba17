/*
 * Shows players, ball and power-ups on a small pitch, either as a flat map or as a radar that
 * turns with the match camera. CScanner picks the view from the user's settings and owns the blink
 * phase, which both views read through PlaceBlobs. Update moves the blobs and uploads them, and
 * Render draws the last upload. Within each view m_pPowerUps is created last, so testing that
 * pointer shows that the other objects exist. Reset lays out what depends on the pitch or screen
 * and not on the frame.
 */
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
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvParticle/QvParticle.h"
#include "QvSystem/QvParticle2D/QvParticle2D.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "Team/Team.h"

CScanner Scanner;
CScanner2D Scanner2D;
CScanner3D Scanner3D;

namespace {

constexpr const char* c_szEffect2D = "SM2_2D_VertCol_BaseTex";
constexpr const char* c_szPitchEffect3D = "SM2_3D_EmisCol_DiffTex";
constexpr const char* c_szLineEffect3D = "SM2_3D_VertCol";
constexpr uint32_t c_uLineColour = 0xFFFFFFFFu;
constexpr int32_t c_iBlobs = 11; // ten players and the ball
// Room for each power-up instance at once, so the packing loops in both Update methods cannot
// overrun.
constexpr int32_t c_iPowerUpBlobs = CPowerUps::c_iNumInsts;

// On failure the type may already exist in out; it stays there for the owner's Release to free.
bool CreateParticles(QvParticle2DType*& out, const char* name, int32_t capacity, const char* texture, float size) {
    if (!QvParticle2D.CreateType(out, name, capacity)) return false;
    if (!out->LoadEffectType(c_szEffect2D) || !out->LoadTextureType(texture)) return false;
    out->m_fPointSize = size;
    out->m_iCount = 0;
    return true;
}

// Point sprites in the world go through the fixed-function pipeline.
bool CreateParticles(QvParticleType*& out, const char* name, int32_t capacity, const char* texture, float size) {
    if (!QvParticle.CreateType(out, name, capacity)) return false;
    if (!out->LoadTextureType(texture)) return false;
    out->m_fPointSize = size;
    out->m_iActive = 0;
    return true;
}

template <class T>
void ReleaseType(T*& type) {
    if (type) type->Release();
    type = nullptr;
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

// The two point types name their colour field differently; these overloads let PlaceBlobs serve
// both.
void SetColour(QvParticle2DPoint& point, uint32_t colour) { point.colour = colour; }
void SetColour(QvParticlePoint& point, uint32_t colour) { point.m_uColour = colour; }

// Both blob Types get a blob per present player (the local user's left out
// in the dark phase) and the ball's last; place(position, blob) puts it.
template <class TPoint, class FPlace>
int32_t PlaceBlobs(FPlace&& place, TPoint* main, TPoint* pattern) {
    // The phase is read from Scanner and not from the views, so players and ball blink in step.
    const bool dark = Scanner.IsDarkPhase();
    const int32_t localTeam = LocalHumanControl.LocalTeam(), localPlayer = LocalHumanControl.LocalPlayer();
    int32_t n = 0;
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t p = 0; p < 5; ++p) {
            // Skipped slots take no entry: n moves on only for a placed blob, so the arrays stay
            // packed and the return value is the count to draw.
            if (!Players[t][p].IsActive) continue;
            if (dark && t == localTeam && p == localPlayer) continue;
            const int32_t kit = p == 0 ? CTeam::eKitType_Keeper : CTeam::eKitType_Outfield;
            // The callback writes the position and nothing else; the colours are set here for both
            // views.
            place(PlayerAnim.Pos(t, p), false, main[n], pattern[n]);
            SetColour(main[n], Team.MainColour(t, kit));
            SetColour(pattern[n], Team.PatternColour(t, kit));
            ++n;
        }
    }
    // At most ten players come before it, so the ball's index is 10 or less and fits the c_iBlobs
    // entries.
    place(Ball.GetPos(), true, main[n], pattern[n]);
    // The ball swaps its two colours with the phase, so its core and rim always take opposite
    // roles.
    SetColour(main[n], dark ? CScanner::c_uBallDark : CScanner::c_uBallLight);
    SetColour(pattern[n], dark ? CScanner::c_uBallLight : CScanner::c_uBallDark);
    return n + 1;
}

} // namespace

// CScanner2D.

QvVec2 CScanner2D::MapPosition(const QvVec3& pitch) {
    // Pitch coordinates have their origin at the centre spot of the map. A point a quarter of the
    // pitch's length along x lands a quarter of c_fLength from c_fCentreX.
    return {c_fCentreX + pitch.x * c_fLength / Pitch.Length(), c_fCentreY + pitch.y * c_fBreadth / Pitch.Width()};
}

bool CScanner2D::Init() {
    Release();
    if (!QvSprite.CreateType(m_pPicture, "Scanner2D", 1)) return false;
    if (!m_pPicture->LoadEffectType(c_szEffect2D)) return false;
    if (!m_pPicture->LoadTextureType("Game/Overlay/Scanner/Pitch")) return false;
    Reset();
    if (!CreateParticles(m_pMain, "Scanner2D MainColour", c_iBlobs, "Game/Overlay/Scanner/Blob", 8.0f)) return false;
    // Two units larger than the main blob at the same point, so a rim one unit wide shows round
    // it.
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

// Needs the picture alone, which is why Init can call it before the particles are made. The quad
// does not change from frame to frame, so Update leaves it out.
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
    // The old power-up points stay in the buffer; Render makes the same test and does not draw
    // them.
    if (GameRules.IPU == 0) return;
    int32_t powerUps = 0;
    for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) {
        const SPowerUpInst& inst = ::PowerUps.Inst(i);
        // Instances in other states are passed over, and powerUps counts just those written.
        if (inst.iState != ePowerUpState_OnPitch) continue;
        const QvVec2 m = MapPosition(inst.vPos);
        m_pPowerUps->m_pParticles[powerUps++] = {m.x, m.y, CScanner::c_uPowerUpColour};
    }
    m_pPowerUps->m_iCount = powerUps;
    m_pPowerUps->UpdateVertBuf();
}

void CScanner2D::Render() {
    // Nothing is shown with the overhead camera; the blobs are still updated meanwhile.
    if (!m_pPowerUps || IsOverheadCurrent()) return;
    m_pPicture->Render(c_QvBatch2DIdentity);
    // The larger pattern blobs go first so that the main ones cover their middles and leave the
    // rim.
    m_pPattern->Render(c_QvBatch2DIdentity);
    m_pMain->Render(c_QvBatch2DIdentity);
    if (GameRules.IPU != 0) m_pPowerUps->Render(c_QvBatch2DIdentity);
}

// CScanner3D.

QvMat4 CScanner3D::View(const QvMat4& cameraView) {
    // The camera's rotation is kept and its translation, row 3, replaced. The world origin
    // therefore lands at (0, 0, c_fViewDistance) in view space: the radar turns as the camera
    // turns but neither drifts nor zooms as it travels.
    QvMat4 view = cameraView;
    view.m[3][0] = 0.0f;
    view.m[3][1] = 0.0f;
    view.m[3][2] = c_fViewDistance;
    return view;
}

bool CScanner3D::Init() {
    Release();
    if (!QvDynMesh.CreateType(m_pPitch, "Scanner3D", 4, 2)) return false;
    const QvVec2 tex[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Normals, colours and texture coordinates are set once; the positions come from Reset.
    for (int32_t i = 0; i < 4; ++i) {
        QvDynMeshVertex& v = m_pPitch->m_pVerts[i];
        v.m_vNormal = {0.0f, 0.0f, 1.0f};
        v.m_uColour = 0xFFFFFFFFu;
        v.m_aTex[0] = tex[i];
    }
    // Wound to face the radar's camera above the pitch: the other way the
    // scene's culling drops the quad.
    m_pPitch->m_pFaces[0] = {{0, 3, 1}};
    m_pPitch->m_pFaces[1] = {{1, 3, 2}};
    m_pPitch->m_iNumVerts = 4;
    m_pPitch->m_iNumFaces = 2;
    // The faces stay the same from here on, so the indices are uploaded this once.
    if (!m_pPitch->UpdateIndBuf()) return false;
    if (!m_pPitch->CreateMaterialInst("Scanner3D")) return false;
    QvMaterialInst* material = m_pPitch->m_pMaterial;
    // White at the level's alpha: the pitch faint under the blobs, as the
    // flat map's picture is.
    material->m_bAlphaBlend = true;
    material->m_Material.Emissive = {1.0f, 1.0f, 1.0f, c_fPitchLevel};
    // A lit vertex takes its alpha from the diffuse colour: at zero the quad
    // blends away to nothing.
    material->m_Material.Diffuse.a = c_fPitchLevel;
    if (!material->LoadTexture0Type("Game/Overlay/Scanner/Pitch") || !material->LoadEffectType(c_szPitchEffect3D))
        return false;

    if (!QvLine.CreateType(m_pLines, "Scanner3D", c_iLines)) return false;
    if (!m_pLines->LoadEffectType(c_szLineEffect3D)) return false;
    for (int32_t i = 0; i < c_iLines; ++i)
        m_pLines->m_pLines[i].m_A.m_uColour = m_pLines->m_pLines[i].m_B.m_uColour = c_uLineColour;
    m_pLines->m_iActive = c_iLines;
    // Has to come after both the mesh and the lines exist, since Reset fails without either.
    if (!Reset()) return false;

    if (!CreateParticles(m_pMain, "Scanner3D MainColour", c_iBlobs, "Game/Overlay/Scanner/Blob", 6.0f)) return false;
    if (!CreateParticles(m_pPattern, "Scanner3D PatternColour", c_iBlobs, "Game/Overlay/Scanner/Blob", 8.0f))
        return false;
    return CreateParticles(m_pPowerUps, "Scanner3D", c_iPowerUpBlobs, "Game/Overlay/Scanner/PowerUp", 6.0f);
}

bool CScanner3D::Reset() {
    if (!m_pPitch || !m_pLines) return false;
    const QvVec2& lo = ::Pitch.PlayAreaMinPos();
    const QvVec2& hi = ::Pitch.PlayAreaMaxPos();
    // The scale applies to the pitch quad alone. Goals and blobs keep their world coordinates and
    // are drawn in the same space.
    const QvVec3 corners[4] = {{lo.x * c_fScaleX, lo.y * c_fScaleY, 0.0f},
                               {hi.x * c_fScaleX, lo.y * c_fScaleY, 0.0f},
                               {hi.x * c_fScaleX, hi.y * c_fScaleY, 0.0f},
                               {lo.x * c_fScaleX, hi.y * c_fScaleY, 0.0f}};
    for (int32_t i = 0; i < 4; ++i) m_pPitch->m_pVerts[i].m_vPos = corners[i];
    for (int32_t team = 0; team < 2; ++team) {
        const QvVec3 bottom = ::Pitch.GetGoalMouthBottomCorner(team);
        const QvVec3 top = ::Pitch.GetGoalMouthTopCorner(team);
        // A post, the bar and the other post. For a bottom corner (50, -4, 0) and a top corner
        // (50, 4, 3) the path runs (50, -4, 0), (50, -4, 3), (50, 4, 3), (50, 4, 0).
        const QvVec3 ends[3][2] = {{{bottom.x, bottom.y, 0.0f}, {bottom.x, bottom.y, top.z}},
                                   {{bottom.x, bottom.y, top.z}, top},
                                   {top, {top.x, top.y, 0.0f}}};
        for (int32_t i = 0; i < 3; ++i) {
            QvLineSegment& line = m_pLines->m_pLines[team * 3 + i];
            line.m_A.m_vPos = ends[i][0];
            line.m_B.m_vPos = ends[i][1];
        }
    }
    // If the pitch upload fails, the lines are not uploaded.
    return m_pPitch->UpdateVertBuf() && m_pLines->UpdateVertBuf();
}

void CScanner3D::Release() {
    ReleaseType(m_pPitch);
    ReleaseType(m_pLines);
    ReleaseType(m_pMain);
    ReleaseType(m_pPattern);
    ReleaseType(m_pPowerUps);
}

void CScanner3D::Update() {
    if (!m_pPowerUps) return;
    const int32_t n = PlaceBlobs(
        [](const QvVec3& pos, bool ball, QvParticlePoint& main, QvParticlePoint& pattern) {
            // Raised above the ground by an amount that differs for ball and players; x and y are
            // the world's own.
            main.m_vPos = pattern.m_vPos = {pos.x, pos.y, pos.z + (ball ? c_fBallRaise : c_fPlayerRaise)};
        },
        m_pMain->m_pParticles, m_pPattern->m_pParticles);
    m_pMain->m_iActive = m_pPattern->m_iActive = n;
    m_pMain->UpdateVertBuf();
    m_pPattern->UpdateVertBuf();
    const QvVec3 ball = Ball.GetPos();
    QvLineSegment& marker = m_pLines->m_pLines[c_iBallLine];
    // An upright line from the raised ground level to the ball's blob, showing its height: 5 units
    // long for a ball at z 5, and of no length at z 0.
    marker.m_A.m_vPos = {ball.x, ball.y, c_fBallRaise};
    marker.m_B.m_vPos = {ball.x, ball.y, ball.z + c_fBallRaise};
    // The goal lines share this buffer, so they are uploaded again with the ball's line.
    m_pLines->UpdateVertBuf();
    if (GameRules.IPU == 0) return;
    int32_t powerUps = 0;
    for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) {
        const SPowerUpInst& inst = ::PowerUps.Inst(i);
        if (inst.iState == ePowerUpState_OnPitch)
            m_pPowerUps->m_pParticles[powerUps++] = {inst.vPos, CScanner::c_uPowerUpColour};
    }
    m_pPowerUps->m_iActive = powerUps;
    m_pPowerUps->UpdateVertBuf();
}

void CScanner3D::Render() {
    QvCameraInst* main = FsCamera.MainGameCamera();
    // Returns before any graphics state is touched, so there is nothing to restore on this path.
    if (!m_pPowerUps || !main || QvCamera.m_pCurrentInst != main) return;
    // The radar is drawn in the middle of the frame with its own view, projection and viewport, so
    // the current transforms are kept and put back at the end.
    QvMat4 savedView, savedProjection;
    QvGraph9.GetViewTransform(savedView);
    QvGraph9.GetProjectionTransform(savedProjection);
    const bool savedWrites = QvGraph9.GetZWriteEnable();
    QvGraph9.SetViewport(c_fViewportX, c_fViewportY, c_fViewportWidth, c_fViewportHeight);
    // Depths left by the match scene would otherwise hide parts of the radar. Colour is not
    // cleared, so the scene stays visible behind it.
    QvGraph9.Clear(Platform::Graphics::CLEAR_ZBUFFER, 0);
    QvMat4 projection;
    QvMat4PerspectiveFovLH(projection, c_fFieldOfView, c_fAspect, c_fNear, c_fFar);
    // Starts from the match camera's own matrix, not from savedView.
    QvGraph9.SetViewTransform(View(main->m_ViewMatrix));
    QvGraph9.SetProjectionTransform(projection);
    QvGraph9.SetZEnable(true);
    QvGraph9.SetZWriteEnable(true);
    m_pPitch->Render(QvDynMeshType::c_Identity);
    m_pLines->Render(QvDynMeshType::c_Identity);
    m_pPattern->Render(QvDynMeshType::c_Identity);
    m_pMain->Render(QvDynMeshType::c_Identity);
    if (GameRules.IPU != 0) m_pPowerUps->Render(QvDynMeshType::c_Identity);
    // The depth test is left off whatever it was before, while depth writes return to their saved
    // state. Code drawing after this must not count on the test being on.
    QvGraph9.SetZEnable(false);
    QvGraph9.SetZWriteEnable(savedWrites);
    QvGraph9.RestoreViewport();
    QvGraph9.SetViewTransform(savedView);
    QvGraph9.SetProjectionTransform(savedProjection);
}

// CScanner.

bool CScanner::Init() { return Scanner2D.Init() && Scanner3D.Init(); }

void CScanner::Release() {
    Scanner2D.Release();
    Scanner3D.Release();
}

void CScanner::Localise() {
    m_apszModeNames[eMode_None] = MainFastFindString(u"SCNTNON");
    m_apszModeNames[eMode_2D] = MainFastFindString(u"SCNT2D");
    m_apszModeNames[eMode_3D] = MainFastFindString(u"SCNT3D");
}

// Both views are laid out whatever the mode, so a later switch finds them ready. The radar's
// result is not passed on.
void CScanner::Reset() {
    Scanner2D.Reset();
    Scanner3D.Reset();
}

// The mode is kept in the user's settings and not here, so a change there takes effect at the next
// Update.
int32_t CScanner::Mode() const { return UserInterfaceSettings.m_iScannerOverlayMode; }

// The value is not checked. One that is neither 2D nor 3D updates and draws nothing, just as
// eMode_None does.
void CScanner::SetMode(int32_t mode) { UserInterfaceSettings.m_iScannerOverlayMode = mode; }

void CScanner::SetMode3D() { SetMode(eMode_3D); }

// The hook wins over the own count when it is set; the brackets make the comparison apply to
// whichever was chosen.
bool CScanner::IsDarkPhase() const { return (BlinkCounter ? BlinkCounter() : m_iOwnBlink) < c_iDarkFrames; }

bool CScanner::IsShown() const {
    // An unset hook counts as no banner.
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
    // Runs without asking IsShown, so the blobs are current when the scanner reappears.
    if (Mode() == eMode_2D) Scanner2D.Update();
    if (Mode() == eMode_3D) Scanner3D.Update();
    // Stepped after the views have read it and in every mode, so the phase goes on while the
    // scanner is off.
    m_iOwnBlink = (m_iOwnBlink + 1) % c_iBlinkPeriod;
}

void CScanner::Render() {
    if (!IsShown()) return;
    if (Mode() == eMode_2D) Scanner2D.Render();
    if (Mode() == eMode_3D) Scanner3D.Render();
}

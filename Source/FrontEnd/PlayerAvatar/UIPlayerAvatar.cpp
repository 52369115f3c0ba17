/*
 * Runs the walking avatar and its dialog. Animate moves and fades the dialog, Process turns mouse
 * input into yaw, UpdateWidgets advances the camera and the walk, and Render draws the dialog and
 * then the 3D view inside it. The eye and yaw are shared: MoveCamera owns them while a move runs,
 * and Drag changes the yaw only when none does. Construct composes the chosen items into the body
 * that the other steps pose and draw.
 */
#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Backgrounds/UIGoldenGlitter.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "Game/Game/MatchParticles/GoldenBoots.h"
#include "Platform/Window/Window.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerKit.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvWindows/QvWindows.h"
#include "Team/TeamKit.h"

CUIPlayerAvatar UIPlayerAvatar;

namespace {

constexpr float c_fPi = 3.14159265f;
constexpr float c_fTwoPi = 6.2831853f;
constexpr float c_fFar = 1000.0f;
constexpr int32_t c_iTransitionSteps = 15;

template <class T> void ReleaseAndClear(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

} // namespace

// The head view follows the player's height: a scale of 1 puts the eye at z 190, and 1.1 puts it
// at 0.1 * 250 + 190 = 215. On false neither output is written.
bool CUIPlayerAvatar::ViewTarget(int32_t view, float height, QvVec3& eye, float& yaw) {
    switch (view) {
    case 0: eye = c_vStartEye; yaw = 0.0f; return true;
    case 1: eye = {0.0f, -325.0f, (height - 1.0f) * 250.0f + 190.0f}; yaw = 0.0f; return true;
    case 2: eye = {0.0f, -325.0f, 130.0f}; yaw = 0.0f; return true;
    case 3: eye = {0.0f, -325.0f, 105.0f}; yaw = c_fArmYaw; return true;
    case 4: eye = {0.0f, -325.0f, 105.0f}; yaw = -c_fArmYaw; return true;
    case 5: eye = {0.0f, -325.0f, 40.0f}; yaw = 0.0f; return true;
    default: return false;
    }
}

QvVec3 CUIPlayerAvatar::BodyScale() {
    const float build = CPlayerAvatar::CatalogueValue(eAvatarSlot_Build, MyPlayerAvatar.ItemId(eAvatarSlot_Build));
    const float height = CPlayerAvatar::CatalogueValue(eAvatarSlot_Height, MyPlayerAvatar.ItemId(eAvatarSlot_Height));
    return {build, build, height};
}

bool CUIPlayerAvatar::IsHiddenByTeamTab() {
    if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam) return false;
    const int32_t tab = ScreenManagerNeighbours.MyTeamScreenTab();
    return tab >= 2 && tab <= 4;
}

int32_t CUIPlayerAvatar::Alpha() const { return int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)); }

bool CUIPlayerAvatar::Create() {
    // Set before the loads, so that Destroy also releases what was loaded when a later step fails.
    m_bItemsLoaded = true;
    if (!PlayerAvatar.LoadAllItems() || !PlayerKit.LoadAllItems() || !PlayerKit.LoadTextures() ||
        !PlayerKit.LoadEmblem() || !PlayerShirtIcon.Load())
        return false;
    MyPlayerAvatar.RandomiseBotAvatars();
    TeamKit.SetDefaultKeeperKits();
    TeamKit.SetDefaultMatchKits();
    if (!m_Body.CreateTextures() || !m_Body.CreateModel()) return false;
    // The height of 0 is only a start value; Animate sets the full rectangle.
    if (!UIComponentFactory.CreateDarkBlueTransparentDialogBox(m_pDialog, 0.0f, 0.0f, c_fWidth, 0.0f, c_iHeadingIcon,
                                                               &m_pHeading))
        return false;
    if (!QvAnim.LoadType(m_pWalkType, "UI/PlayerAvatar/WalkCycle", PlayerAvatar.PlayerSkelType())) return false;
    m_pWalkType->m_bLooping = true;
    // The walk is bound to the body's skeleton instance, so CreateModel has to come first.
    if (!m_pWalkType->CreateInst(m_pAnim, "Player Anim Inst", m_Body.BodyInst->m_pSkelInst)) return false;
    return m_View.Create("UIPlayerAvatar");
}

void CUIPlayerAvatar::Destroy() {
    UIWidgets::Free(m_pDialog);
    UIWidgets::Free(m_pHeading);
    // The animation goes before the body whose skeleton it was created on.
    ReleaseAndClear(m_pAnim);
    ReleaseAndClear(m_pWalkType);
    m_View.Release();
    m_Body.Release();
    // Keeps a second Destroy, or one without a Create, from releasing the shared items.
    if (!m_bItemsLoaded) return;
    m_bItemsLoaded = false;
    PlayerShirtIcon.Release();
    PlayerKit.ReleaseAll();
    PlayerAvatar.ReleaseAllItems();
}

void CUIPlayerAvatar::FadeIn() { m_Transition.Set(c_fX, c_fY, 0.0f); }
void CUIPlayerAvatar::Show() { m_Transition.Start(0, c_iTransitionSteps, c_fX, c_fY, 255.0f); }
void CUIPlayerAvatar::Reactivate() { Show(); }
// Alpha 128 is just under the 129 that UpdateWidgets asks for, so a deactivated preview stays
// visible but stands still.
void CUIPlayerAvatar::Deactivate() { m_Transition.Start(0, c_iTransitionSteps, c_fX, c_fY, 128.0f); }
void CUIPlayerAvatar::Hide() { m_Transition.Start(0, c_iTransitionSteps, c_fX, c_fY, 0.0f); }

// Set puts the alpha at 0 now, and the one-step move to the same values replaces a fade that may
// still be running.
void CUIPlayerAvatar::HideAtOnce() {
    m_Transition.Set(c_fX, c_fY, 0.0f);
    m_Transition.Start(0, 1, c_fX, c_fY, 0.0f);
}

void CUIPlayerAvatar::Localise() {
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"PASTPA"));
}

void CUIPlayerAvatar::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
    m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
}

// Each frame leaves nine tenths of the distance, so 40 frames leave about 1.5 per cent: from the
// start eye at y -615 to -325, some 4 units of the 290 remain. It stops there without snapping.
void CUIPlayerAvatar::MoveCamera(float height) {
    if (m_iRequestedView != m_iCurrentView) {
        m_iCurrentView = m_iRequestedView;
        m_iMoveFrames = c_iMoveFrames;
    }
    if (m_iMoveFrames <= 0) return;
    QvVec3 eye;
    float yaw;
    // An unknown view keeps the former target, though its 40 frames still run. The target is read
    // again each frame, so a change of height during a move is followed.
    if (ViewTarget(m_iCurrentView, height, eye, yaw)) {
        m_vTargetEye = {0.0f, eye.y, eye.z};
        m_fTargetYaw = yaw;
    }
    // Linear, without wrapping: a yaw near +180 turns back through 0.
    m_vEye.x += (m_vTargetEye.x - m_vEye.x) * c_fMoveShare;
    m_vEye.y += (m_vTargetEye.y - m_vEye.y) * c_fMoveShare;
    m_vEye.z += (m_vTargetEye.z - m_vEye.z) * c_fMoveShare;
    m_fYaw += (m_fTargetYaw - m_fYaw) * c_fMoveShare;
    --m_iMoveFrames;
}

void CUIPlayerAvatar::Drag(const SDragInput& in) {
    // No turning while the camera moves, since both would write the yaw.
    if (!in.bFocus || m_iMoveFrames != 0) return;
    if (m_bDragging) {
        m_fYaw -= float(in.iMotionX) * c_fDragRadiansPerCount;
        // Keeps the yaw from -pi up to but not including pi. One correction is enough for less
        // than a full turn a frame, which at a quarter degree per count is 1440 counts.
        if (m_fYaw < -c_fPi) m_fYaw += c_fTwoPi;
        if (m_fYaw >= c_fPi) m_fYaw -= c_fTwoPi;
        // Tested after the turn, so the motion of the frame in which the button is let go still
        // counts.
        if (!in.bHeld) m_bDragging = false;
        return;
    }
    // A drag starts only on a fresh press: a button already held from elsewhere has its re-arm
    // flag down.
    if (!in.bHeld || !in.pReArm || !*in.pReArm) return;
    const float x = in.dialog.x, y = in.dialog.y;
    const QvVec2 p = in.pointer;
    if (p.x < x + c_fDragLeft || p.x > x + c_fDragRight || p.y < y + c_fDragTop || p.y > y + c_fDragBottom) return;
    m_bDragging = true;
    // The press reaches nothing else.
    *in.pReArm = false;
}

void CUIPlayerAvatar::Process() {
    QvMouseType* mouse = QvGUI.m_pMouse;
    if (!mouse || !m_pDialog) return;
    const Platform::WindowHandle focus = Platform::GetFocus();
    SDragInput in;
    in.bFocus = focus && focus == QvWindows.m_hMainWindow;
    in.iMotionX = QvInput.m_MouseState.lX;
    in.bHeld = mouse->m_abHeld[0];
    in.pReArm = &mouse->m_abReArm[0];
    in.pointer = mouse->m_Position;
    in.dialog = m_pDialog->m_Position;
    Drag(in);
}

void CUIPlayerAvatar::UpdateWidgets() {
    if (Alpha() <= 4 || IsHiddenByTeamTab()) return;
    // The preview's camera is current while the dialog and the skeleton update, and the former one
    // is put back at the end, so no return may be added in between.
    QvCameraInst* previous = QvCamera.m_pCurrentInst;
    if (m_View.m_pCamera) QvCamera.SetCurrentInst(m_View.m_pCamera);
    if (m_pDialog) m_pDialog->Update();
    // Dimmed, the walk freezes.
    if (Alpha() >= 129 && m_pAnim && m_Body.BodyInst && m_Body.BodyInst->m_pSkelInst) {
        const QvVec3 scale = BodyScale();
        MoveCamera(scale.z);
        // The walk runs at half speed in the full view and at a quarter in the close ones.
        m_pAnim->m_fSpeed = m_iCurrentView == 0 ? 0.5f : 0.25f;
        m_pAnim->m_vScale = scale;
        QvQuatRotationAxis(m_pAnim->m_qRot, {0.0f, 0.0f, 1.0f}, m_fYaw);
        m_pAnim->m_vPos = {0.0f, 0.0f, 0.0f};
        // The pose is built in order: time, root height, bones, then matrices. The boot matrices
        // are read after it, so that the sparkles start where the boots are in this frame.
        m_pAnim->Advance();
        m_pAnim->UpdateRootHeight();
        m_pAnim->UpdateBones();
        m_pAnim->UpdateBoneMatrices();
        m_pAnim->UpdateSkelMatrix();
        QvMat4 boots[CGoldenBoots::c_iNumBoots];
        if (m_iGoldenBoots >= 0 && GoldenBoots_SkelBootMatrices(m_Body.BodyInst->m_pSkelInst, boots))
            GoldenBoots.EmitForAvatarPreview(boots, UIGoldenGlitter);
        // Runs without golden boots too, so that particles already emitted can live out their
        // time.
        UIGoldenGlitter.Update();
    }
    QvCamera.SetCurrentInst(previous);
}

void CUIPlayerAvatar::Render() {
    if (Alpha() <= 4 || IsHiddenByTeamTab() || !m_pDialog) return;
    m_pDialog->Render();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    // With the dialog at x -270 the view would span only -253 to 3, so the 3D part is dropped
    // there.
    if (x > c_fHiddenViewX) RenderScene(x + c_fViewX, y + c_fViewY, c_fViewWidth, c_fViewHeight);
}

void CUIPlayerAvatar::RenderScene(float x, float y, float width, float height) {
    if (!m_Body.BodyInst || !m_Body.BodyInst->m_pSkelInst) return;
    // The camera always looks level.
    if (!m_View.Begin(x, y, width, height, m_vEye, {0.0f, 0.0f, m_vEye.z}, c_fFar)) return;
    m_Body.ShowAll();
    m_Body.AttachAccessories(*m_Body.BodyInst->m_pSkelInst);
    const int32_t alpha = Alpha();
    // The body is shared state, so the translucency is undone as soon as it is drawn. A
    // deactivated preview at alpha 128 draws at about 0.5.
    if (alpha < 254) m_Body.SetTranslucent(float(alpha) / 255.0f);
    m_Body.Render();
    if (alpha < 254) m_Body.SetOpaque();
    m_Body.RenderHair();
    // Sparkles are tested against the body's depth but write none, so they do not cut into each
    // other.
    QvGraph9.SetZWriteEnable(false);
    UIGoldenGlitter.Render();
    QvGraph9.SetZWriteEnable(true);
    m_View.End();
}

// The kit has no bit in the mask, so Construct alone never changes the kit texture.
void CUIPlayerAvatar::ConstructAll() {
    Construct(c_uAllParts);
    PlayerKit.ConstructTeamKitPreviewTexture(m_iKit, m_Body.KitTexture);
}

// The parts are bits to be combined: a new face and hair are 2 | 8 = 10. The textures are bound
// again once after all of them, and a mask of 0 does nothing.
void CUIPlayerAvatar::Construct(uint32_t parts) {
    CPlayerBody& b = m_Body;
    if (parts & ePart_Face) PlayerAvatar.ConstructMyPlayerHeadTexture(b.HeadTexture);
    if (parts & ePart_Body) PlayerAvatar.ConstructMyPlayerSkinTexture(b.SkinTexture);
    if (parts & ePart_Hair) PlayerAvatar.ConstructMyPlayerHairTexture(b.HairTexture);
    if (parts & ePart_Eyes) PlayerAvatar.ConstructMyPlayerEyeballTexture(b.EyeballTexture);
    if (parts & ePart_Boots) PlayerAvatar.ConstructMyPlayerBootTexture(b.BootTexture);
    if (parts & ePart_Meshes) PlayerAvatar.ConstructMyPlayerGeometry(b.AvatarModel());
    if (parts) b.RebindTextures();
}

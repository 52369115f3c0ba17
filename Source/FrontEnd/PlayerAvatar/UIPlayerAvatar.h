#pragma once
// The avatar preview: a dark-blue dialog right of the my player and my team
// screens in which the user's own player walks on the spot, dressed in the
// items chosen on their tabs. A left drag turns him; the tabs ask for one of
// six views and the camera moves there in 40 frames, never snapping. Its
// Create is also the client's one load of the avatar and kit items, the kit
// textures and the shirt icons, and its Destroy their release.
// Main thread only.
#include <cstdint>

#include "FrontEnd/PlayerAvatar/PreviewScene.h"
#include "Player/PlayerBody.h"
#include "QvSystem/QvGUI/QvGUITransition.h"
#include "QvSystem/QvMaths/QvMaths.h"

struct QvAnimInst;
struct QvAnimType;
struct QvDialogBoxInst;
struct QvIconTextInst;

class CUIPlayerAvatar {
public:
    static constexpr float c_fX = 724.0f, c_fY = 177.0f, c_fWidth = 290.0f, c_fHeight = 438.0f;
    static constexpr int32_t c_iHeadingIcon = 43;
    static constexpr int32_t c_iNumViews = 6;
    static constexpr int32_t c_iMoveFrames = 40;
    static constexpr float c_fMoveShare = 0.1f;
    static constexpr float c_fArmYaw = 0.87266463f; // 50 degrees
    static constexpr float c_fDragRadiansPerCount = 0.25f * 0.017453292f;
    // The 3D view inside the dialog, from its corner.
    static constexpr float c_fViewX = 17.0f, c_fViewY = 51.0f, c_fViewWidth = 256.0f, c_fViewHeight = 373.0f;
    // Where a press starts a drag, from the dialog's corner (edges included).
    static constexpr float c_fDragLeft = 17.0f, c_fDragRight = 273.0f, c_fDragTop = 48.0f, c_fDragBottom = 421.0f;
    static constexpr float c_fHiddenViewX = -270.0f;
    static constexpr QvVec3 c_vStartEye = {0.0f, -615.0f, 130.0f};

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void HideAtOnce();
    void Deactivate();
    void Reactivate();
    void Localise();
    void Animate();
    void Process();
    void UpdateWidgets();
    void Render();

    // The view's eye and yaw (the head view by the height scale); false for
    // a view outside 0 to 5.
    static bool ViewTarget(int32_t view, float height, QvVec3& eye, float& yaw);
    // The (build, build, height) scale of the current Build and Height items.
    static QvVec3 BodyScale();

    // One frame of the camera: a new view restarts the move from where the
    // eye is; a move closes a tenth of the way to the view's eye and yaw.
    void MoveCamera(float height);
    // One frame of drag turning, from the focus, this frame's horizontal
    // mouse counts, the software mouse's left button and the dialog's place.
    struct SDragInput {
        bool bFocus;
        int32_t iMotionX;
        bool bHeld;
        bool* pReArm;
        QvVec2 pointer;
        QvVec2 dialog;
    };
    void Drag(const SDragInput& in);

    // What a change on the avatar tabs composes again into the body.
    enum EPart : uint32_t {
        ePart_Meshes = 1,
        ePart_Face = 2, // the head texture
        ePart_Body = 4, // the skin texture
        ePart_Hair = 8,
        ePart_Eyes = 16,
        ePart_Boots = 32,
        c_uAllParts = 63,
    };
    // The user's avatar and the own kit into the body (the my player and
    // my team screens' Show).
    void ConstructAll();
    // These parts of the user's avatar into the body.
    void Construct(uint32_t parts);

    int32_t Alpha() const;
    // The my team screen's tabs without the preview.
    static bool IsHiddenByTeamTab();

    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pHeading = nullptr;
    QvAnimType* m_pWalkType = nullptr;
    QvAnimInst* m_pAnim = nullptr;
    // Its camera, light and scene "UIPlayerAvatar".
    SPreviewView m_View;
    QvGUITransition m_Transition;
    CPlayerBody m_Body;
    int32_t m_iRequestedView = 0;
    int32_t m_iCurrentView = 0;
    QvVec3 m_vEye = c_vStartEye;
    QvVec3 m_vTargetEye = c_vStartEye;
    float m_fYaw = 0.0f;
    float m_fTargetYaw = 0.0f;
    int32_t m_iMoveFrames = 0;
    bool m_bDragging = false;
    // Set by the team kit tab, cleared by the my team screen's Show (the
    // avatar tabs' flag is the my player screen's).
    bool m_bKitChanged = false;
    // The own kit the preview wears (0 home, 1 away).
    int32_t m_iKit = 0;
    // The golden boots' sparkle value; it sparkles while 0 or more.
    int32_t m_iGoldenBoots = -1;

private:
    void RenderScene(float x, float y, float width, float height);
    bool m_bItemsLoaded = false;
};

extern CUIPlayerAvatar UIPlayerAvatar;

#pragma once
// Vertical lines between a top and a bottom edge (the column edges of list
// headers). The first and the last control are the fixed ends; the user
// grabs an inner one within the grab half-width of its line and drags it
// sideways, and it keeps at least the minimum gap of the control before it
// from that one and its own minimum gap from the next. The drag lasts until
// the left button is up. The owner reads the controls' x values.
//
// Type files "GUI/<name>.vdv": the colours (normal, mouse-over, dragging,
// inactive), the grab half-width, four sound names (mouse-over, grab,
// release, move). Inst files ".vdvi": visible, active, enabled, top and
// bottom, the control count, then per control its x and minimum gap.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvVertDividerSystem;
extern QvVertDividerSystem QvVertDivider;
struct QvVertDividerInst;
struct QvLine2DType;

struct QvVertDividerType : QvTypeRecord<QvVertDividerType, QvVertDividerInst, QvVertDividerSystem, QvVertDivider> {
    enum Colour { Normal, MouseOver, Dragging, Inactive, c_iColours };
    enum Sound { MouseOverSound, GrabSound, ReleaseSound, MoveSound, c_iSounds };

    uint32_t m_auColours[c_iColours] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    float m_fGrabHalfWidth = 0.0f; // how far left and right of a line the mouse grabs it
    QvGUISound m_aSounds[c_iSounds];

    // With that many controls (0 to 1024); the arrays only for at least 1.
    bool CreateInst(QvVertDividerInst*& out, const char* name, int32_t controlCount);
    using QvTypeRecord::CreateInst;
    bool Load();
    bool Save() const;

    void SetColours(uint32_t normal, uint32_t mouseOver, uint32_t dragging, uint32_t inactive) {
        m_auColours[Normal] = normal, m_auColours[MouseOver] = mouseOver;
        m_auColours[Dragging] = dragging, m_auColours[Inactive] = inactive;
    }
    // Each name optional.
    bool LoadSoundTypes(const char* mouseOver, const char* grab, const char* release, const char* move);
};

struct QvVertDividerControl {
    float m_fX = 0.0f, m_fScreenX = 0.0f;
    float m_fMinGap = 0.0f; // to the next control
    float m_fGap = 0.0f; // to the next control, as it stands
    uint32_t m_uScreenColour = 0;
};

struct QvVertDividerInst : QvInstRecord<QvVertDividerInst, QvVertDividerType, QvVertDividerSystem, QvVertDivider> {
    static constexpr int32_t c_iMaxControls = 1024;

    bool IsVisible = true;
    bool m_bShown = false;
    bool IsActive = true;
    bool m_bActive = false; // the dialog's and its own
    bool IsEnabled = true;
    float m_fTop = 0.0f, m_fScreenTop = 0.0f, m_fBottom = 0.0f, m_fScreenBottom = 0.0f;
    int32_t m_iControlCount = 0;
    QvVertDividerControl* m_pControls = nullptr; // owned
    int32_t m_iHovered = 0; // index; 0 none (the ends are never hovered nor dragged)
    int32_t m_iDragged = 0;
    QvLine2DType* m_pLines = nullptr; // owned; one line a control

    ~QvVertDividerInst();
    bool Load();
    bool Save() const;

    // Zeroed controls and a line batch for that many (0 to 1024; none for 0)
    // in place of the old ones; nothing hovered or dragged.
    bool Allocate(int32_t controlCount);
    void Update();
    void Render();

private:
    void ToScreen();
    int32_t ControlUnderMouse(float mouseX) const;
};

struct QvVertDividerSystem : QvKindSystem<QvVertDividerSystem, QvVertDividerType, QvVertDividerInst> {
    static constexpr const char* c_szKind = "QvVertDivider";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::VertDividerTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::VertDividerTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::VertDividerInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::VertDividerInstExt;
};

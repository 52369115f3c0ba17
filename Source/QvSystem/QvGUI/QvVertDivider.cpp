/*
 * Keeps a row of vertical lines, lets the user drag the inner ones and draws them through one line
 * batch. CreateInst and Load both go through Allocate, which sizes the control array and the batch
 * together. Update tests the mouse against screen positions, moves the dragged control in dialog
 * coordinates, then refreshes positions and colours and plays at most one sound. Render only
 * copies what Update left in the controls, so Update has to run first in a frame.
 */
#include "QvSystem/QvGUI/QvVertDivider.h"

#include <new>

#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvLine2D/QvLine2D.h"

QvVertDividerSystem QvVertDivider;
QV_REGISTER_LEAK_DUMP(QvVertDivider, QvLeakOrder_GUI + 45);

namespace {

// Takes the effect off the batch before releasing it, since Allocate borrowed that effect from
// QvGUI. Nulling the caller's pointer makes a second call do nothing.
void ReleaseLines(QvLine2DType*& lines) {
    if (!lines) return;
    lines->SetEffectType(nullptr);
    lines->Release();
    lines = nullptr;
}

} // namespace

// ---------------------------------------------------------------- Type

bool QvVertDividerType::CreateInst(QvVertDividerInst*& out, const char* name, int32_t controlCount) {
    if (!QvVertDivider.CreateInst(this, out, name)) return false;
    if (out->Allocate(controlCount)) return true;
    QvDebug.Message("[QvVertDivider] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", name, m_szName);
    out->Release();
    out = nullptr;
    return false;
}

bool QvVertDividerType::Load() {
    return QvVertDivider.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        for (uint32_t& c : m_auColours)
            if (!a.ReadCol(c)) return false;
        return a.ReadFloat(m_fGrabHalfWidth) && QvGUIReadSlots(m_aSounds);
    });
}

bool QvVertDividerType::Save() const {
    return QvVertDivider.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (uint32_t c : m_auColours) ok = ok && a.WriteCol(c) && a.WriteSpace();
        ok = ok && a.WriteNewLine() && a.WriteFloat(m_fGrabHalfWidth) && a.WriteNewLine();
        return ok && QvGUIWriteSlots(m_aSounds);
    });
}

bool QvVertDividerType::LoadSoundTypes(const char* mouseOver, const char* grab, const char* release, const char* move) {
    return QvGUILoadSlots(m_aSounds, {mouseOver, grab, release, move});
}

// ---------------------------------------------------------------- Inst

QvVertDividerInst::~QvVertDividerInst() {
    delete[] m_pControls;
    ReleaseLines(m_pLines);
}

// The old arrays go and the count drops to 0 before the new count is checked, so a refused or
// failed call leaves an empty Inst, not the former one.
bool QvVertDividerInst::Allocate(int32_t controlCount) {
    delete[] m_pControls;
    m_pControls = nullptr;
    ReleaseLines(m_pLines);
    m_iControlCount = 0;
    m_iHovered = m_iDragged = 0;
    if (controlCount < 0 || controlCount > c_iMaxControls) return false;
    if (controlCount == 0) return true;
    m_pControls = new (std::nothrow) QvVertDividerControl[(size_t)controlCount]();
    if (!m_pControls) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvLine2D Type (for QvVertDivider Type \"%s\")", m_szName);
    if (!QvLine2D.CreateType(m_pLines, part, controlCount)) {
        delete[] m_pControls;
        m_pControls = nullptr;
        return false;
    }
    m_pLines->SetEffectType(QvGUI.m_pColourEffect);
    // Set last, so the count is above 0 only while both the array and the batch exist; the loops
    // index them without a null check.
    m_iControlCount = controlCount;
    return true;
}

bool QvVertDividerInst::Load() {
    return QvVertDivider.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // Read into a local, because Allocate resets m_iControlCount and sets it again only on
        // success.
        int32_t count = 0;
        if (!a.ReadBool(IsVisible) || !a.ReadBool(IsActive) || !a.ReadBool(IsEnabled) || !a.ReadFloat(m_fTop) ||
            !a.ReadFloat(m_fBottom) || !a.ReadInt(count))
            return false;
        if (!Allocate(count)) {
            QvDebug.Message("[QvVertDivider] (Inst Load) Inst \"%s\" has %d controls, outside 0 to %d!", m_szName,
                            count, c_iMaxControls);
            return false;
        }
        for (int32_t i = 0; i < m_iControlCount; ++i)
            if (!a.ReadFloat(m_pControls[i].m_fX) || !a.ReadFloat(m_pControls[i].m_fMinGap)) return false;
        return true;
    });
}

bool QvVertDividerInst::Save() const {
    return QvVertDivider.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        for (bool b : {IsVisible, IsActive, IsEnabled}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
        ok = ok && a.WriteFloat(m_fTop) && a.WriteSpace() && a.WriteFloat(m_fBottom) && a.WriteNewLine();
        ok = ok && a.WriteInt(m_iControlCount) && a.WriteNewLine();
        for (int32_t i = 0; ok && i < m_iControlCount; ++i)
            ok = a.WriteFloat(m_pControls[i].m_fX) && a.WriteSpace() && a.WriteFloat(m_pControls[i].m_fMinGap) &&
                 a.WriteNewLine();
        return ok;
    });
}

// Derives the screen values from the dialog's place. The gaps are distances to the next control: x
// values 10, 60 and 200 give 50, 140 and 0.
void QvVertDividerInst::ToScreen() {
    m_fScreenTop = m_fTop + QvGUI.DialogPos.y;
    m_fScreenBottom = m_fBottom + QvGUI.DialogPos.y;
    for (int32_t i = 0; i < m_iControlCount; ++i) {
        QvVertDividerControl& c = m_pControls[i];
        c.m_fScreenX = c.m_fX + QvGUI.DialogPos.x;
        c.m_fGap = i + 1 < m_iControlCount ? m_pControls[i + 1].m_fX - c.m_fX : 0.0f;
    }
}

// Skips both ends and returns the lowest index whose band holds the mouse. The band is half open:
// a line at 100 with half-width 4 takes 96 up to but not including 104, and a half-width of 0
// takes nothing.
int32_t QvVertDividerInst::ControlUnderMouse(float mouseX) const {
    const float half = m_pType ? m_pType->m_fGrabHalfWidth : 0.0f;
    for (int32_t i = 1; i < m_iControlCount - 1; ++i) {
        const float x = m_pControls[i].m_fScreenX;
        if (x - half <= mouseX && mouseX < x + half) return i;
    }
    return 0;
}

void QvVertDividerInst::Update() {
    using T = QvVertDividerType;
    m_bShown = QvGUI.DialogIsVisible && IsVisible;
    m_bActive = QvGUI.DialogIsActive && IsActive;
    const int32_t wasHovered = m_iHovered, wasDragged = m_iDragged;
    // With no controls, index 0 fails this test and the null array is not read.
    const float wasX = m_iDragged < m_iControlCount ? m_pControls[m_iDragged].m_fX : 0.0f;
    m_iHovered = 0;

    QvMouseType* mouse = QvGUI.m_pMouse;
    // While this fails a drag is neither moved nor ended; it goes on in the next frame that
    // passes.
    if (IsEnabled && m_bShown && m_bActive && mouse && QvGUISystem::WindowHasFocus()) {
        ToScreen();
        const QvVec2 at = mouse->m_Position;
        const bool inRange = at.y >= m_fScreenTop && at.y < m_fScreenBottom;
        if (inRange) m_iHovered = ControlUnderMouse(at.x);
        if (m_iDragged > 0 && m_iDragged < m_iControlCount - 1) {
            QvVertDividerControl* c = m_pControls;
            const int32_t d = m_iDragged;
            // The offset is the control's x minus the mouse's x at the grab, so it also carries
            // the dialog's position. A line at 100 grabbed with the mouse at 305 gives -205, and
            // moving the mouse to 325 gives 120.
            float x = at.x + QvGUI.DragGrabOffset.x;
            if (x - c[d - 1].m_fX < c[d - 1].m_fMinGap) x = c[d - 1].m_fX + c[d - 1].m_fMinGap;
            // The limit from the next control is applied last and wins when both gaps cannot fit:
            // neighbours at 50 and 100 with gaps of 30 turn 60 into 80, then 70.
            if (c[d + 1].m_fX - x < c[d].m_fMinGap) x = c[d + 1].m_fX - c[d].m_fMinGap;
            c[d].m_fX = x;
            // Tested after the move, so the mouse position of the release frame still counts.
            if (!mouse->m_abHeld[0]) m_iDragged = 0;
        } else if (inRange && mouse->IsClicked(0) && m_iHovered > 0) {
            QvGUI.DragGrabOffset.x = m_pControls[m_iHovered].m_fX - at.x;
            m_iDragged = m_iHovered;
            mouse->ConsumeClick(0);
        }
    }
    // Needed again because the drag may have changed an x, or the block above may have been
    // skipped.
    ToScreen();

    for (int32_t i = 0; i < m_iControlCount; ++i) {
        int colour = T::Normal;
        // The two ends keep Normal even when the Inst is disabled. For an inner line, disabled
        // comes before dragged and dragged before hovered.
        if (i > 0 && i < m_iControlCount - 1)
            colour = !IsEnabled        ? T::Inactive
                     : i == m_iDragged ? T::Dragging
                     : i == m_iHovered ? T::MouseOver
                                       : T::Normal;
        m_pControls[i].m_uScreenColour =
            QvGUI.ModulateCol(m_pType ? m_pType->m_auColours[colour] : 0xFFFFFFFF, QvGUI.DialogBaseCol);
    }

    if (!IsEnabled || !m_pType) return;
    // Each later test overrides the earlier ones, so release beats grab, grab beats mouse-over and
    // mouse-over beats moving.
    const QvGUISound* sound = nullptr;
    if (wasDragged < m_iControlCount && m_pControls[wasDragged].m_fX != wasX) sound = &m_pType->m_aSounds[T::MoveSound];
    if (m_iHovered > 0 && m_iHovered != wasHovered) sound = &m_pType->m_aSounds[T::MouseOverSound];
    if (m_iDragged > 0 && wasDragged == 0) sound = &m_pType->m_aSounds[T::GrabSound];
    if (m_iDragged == 0 && wasDragged > 0) sound = &m_pType->m_aSounds[T::ReleaseSound];
    if (sound) sound->Play(QvGUI.SoundVolume);
}

void QvVertDividerInst::Render() {
    // The last control draws no line; with fewer than two there is none to draw.
    if (!m_bShown || !m_pLines || m_iControlCount < 2) return;
    const int32_t lines = m_iControlCount - 1;
    for (int32_t i = 0; i < lines; ++i) {
        const QvVertDividerControl& c = m_pControls[i];
        m_pLines->m_pLines[i] = {{{c.m_fScreenX, m_fScreenTop, c.m_uScreenColour, 0.0f, 0.0f},
                                  {c.m_fScreenX, m_fScreenBottom, c.m_uScreenColour, 0.0f, 0.0f}}};
    }
    // The batch was made for one line a control, so the count is cut to the lines filled above
    // before the buffer is updated.
    m_pLines->m_iCount = lines;
    m_pLines->UpdateVertBuf();
    m_pLines->Render(c_QvBatch2DIdentity);
}

/*
 * Runs a dialog box and the list of widgets placed in it. Update works out hover, drag and
 * selection, plays a sound on a change, then publishes the dialog's state in the shared QvGUI
 * context, where the components' updates find it, and resets it afterwards. Components are stored
 * as untyped pointers with a kind code, and Dispatch turns each back into its own type for Update
 * and Render. Dialog boxes also affect each other: the first one updated under the mouse captures
 * it, and selecting one deselects the rest.
 */
#include "QvSystem/QvGUI/QvDialogBox.h"

#include <new>

#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDropDownMenu.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvGroupBox.h"
#include "QvSystem/QvGUI/QvHorizScrollBar.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvRadioButton.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTabMenu.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvGUI/QvVertSlider.h"
#include "QvSystem/QvGUI/QvVertSpinner.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvDialogBoxSystem QvDialogBox;
QV_REGISTER_LEAK_DUMP(QvDialogBox, QvLeakOrder_GUI + 30);

namespace {

// visit(inst) with the node's Inst as its kind's; a code without a case is
// skipped. A kind joins with one line here.
template <class FVisit>
void Dispatch(const QvDialogBoxComponent& node, FVisit&& visit) {
    // Nothing checks that the code fits the pointer, so a wrong code given to AddComponentInst
    // makes the cast below treat one widget as another. The visitor is compiled for every kind
    // listed, so a new kind needs both an Update and a Render.
    void* const i = node.m_pInst;
    switch (node.m_iKind) {
    case QvComponentKind_StaticText: visit(static_cast<QvStaticTextInst*>(i)); break;
    case QvComponentKind_StaticGraph: visit(static_cast<QvStaticGraphInst*>(i)); break;
    case QvComponentKind_IconText: visit(static_cast<QvIconTextInst*>(i)); break;
    case QvComponentKind_VertDivider: visit(static_cast<QvVertDividerInst*>(i)); break;
    case QvComponentKind_ProgressBar: visit(static_cast<QvProgressBarInst*>(i)); break;
    case QvComponentKind_DropDownMenu: visit(static_cast<QvDropDownMenuInst*>(i)); break;
    case QvComponentKind_TabMenu: visit(static_cast<QvTabMenuInst*>(i)); break;
    case QvComponentKind_GroupBox: visit(static_cast<QvGroupBoxInst*>(i)); break;
    case QvComponentKind_TextBox: visit(static_cast<QvTextBoxInst*>(i)); break;
    case QvComponentKind_EditBox: visit(static_cast<QvEditBoxInst*>(i)); break;
    case QvComponentKind_RichEditBox: visit(static_cast<QvRichEditBoxInst*>(i)); break;
    case QvComponentKind_GraphButton: visit(static_cast<QvGraphButtonInst*>(i)); break;
    case QvComponentKind_TextButton: visit(static_cast<QvTextButtonInst*>(i)); break;
    case QvComponentKind_CheckBox: visit(static_cast<QvCheckBoxInst*>(i)); break;
    case QvComponentKind_RadioButton: visit(static_cast<QvRadioButtonInst*>(i)); break;
    case QvComponentKind_HorizScrollBar: visit(static_cast<QvHorizScrollBarInst*>(i)); break;
    case QvComponentKind_VertScrollBar: visit(static_cast<QvVertScrollBarInst*>(i)); break;
    case QvComponentKind_HorizSpinner: visit(static_cast<QvHorizSpinnerInst*>(i)); break;
    case QvComponentKind_VertSpinner: visit(static_cast<QvVertSpinnerInst*>(i)); break;
    case QvComponentKind_HorizSlider: visit(static_cast<QvHorizSliderInst*>(i)); break;
    case QvComponentKind_VertSlider: visit(static_cast<QvVertSliderInst*>(i)); break;
    default: break;
    }
}

// Both spinner kinds convert to this shared state, whose edit box holds the actual focus.
void ClearSpinnerFocus(QvGUISpinnerState* spinner) {
    if (spinner->m_pEditBox) spinner->m_pEditBox->HasFocus = false;
}

bool Inside(QvVec2 at, float x, float y, float width, float height) {
    // The left and top edges belong to the rectangle, the right and bottom ones do not: with x 10
    // and width 5, 10 is inside and 15 is outside. An empty rectangle contains nothing, so a drag
    // area left at its default size never starts a drag.
    return at.x >= x && at.x < x + width && at.y >= y && at.y < y + height;
}

} // namespace

// ---------------------------------------------------------------- Type

bool QvDialogBoxType::Read() {
    return m_HorizFrame.Read() && m_VertFrame.Read() && QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds);
}

bool QvDialogBoxType::Write() const {
    return m_HorizFrame.Write() && m_VertFrame.Write() && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds);
}

bool QvDialogBoxType::Load() {
    return QvDialogBox.LoadTypeFile(*this, [this] { return Read(); });
}

bool QvDialogBoxType::Save() const {
    return QvDialogBox.SaveTypeFile(*this, [this] { return Write(); });
}

bool QvDialogBoxType::LoadTextureTypes(const char* normal, const char* mouseOver, const char* selected,
                                       const char* inactive) {
    // In the order of the Texture enum, by which Update and Render index the slots.
    return QvGUILoadSlots(m_aTextures, {normal, mouseOver, selected, inactive});
}

bool QvDialogBoxType::LoadSoundTypes(const char* mouseOver, const char* select) {
    return QvGUILoadSlots(m_aSounds, {mouseOver, select});
}

// ---------------------------------------------------------------- Inst

QvDialogBoxInst::~QvDialogBoxInst() {
    while (QvDialogBoxComponent* node = m_pComponents) {
        // The head moves on before the delete, since the link is gone with the node.
        m_pComponents = node->m_pNext;
        delete node;
    }
    QvGUIReleaseSprite(m_pSprite);
}

bool QvDialogBoxInst::Init() { return QvGUICreateSprite(m_pSprite, "", "QvDialogBox Inst", m_szName, 9); }

bool QvDialogBoxInst::Read() {
    QvAssetDataSystem& a = QvAssetData;
    // Selection, IsSelectable and the component list are not fields of the file, so reading leaves
    // them as they are.
    return a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadBool(IsEnabled) && a.ReadBool(IsDraggable) &&
           a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadVec2(m_DragAreaOffset) && a.ReadVec2(m_DragAreaSize) &&
           a.ReadCol(BaseCol);
}

bool QvDialogBoxInst::Write() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    for (bool b : {IsVisible, IsActive, IsEnabled, IsDraggable}) ok = ok && a.WriteBool(b) && a.WriteNewLine();
    ok = ok && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine();
    ok = ok && a.WriteVec2(m_DragAreaOffset, 0, 1) && a.WriteSpace() && a.WriteVec2(m_DragAreaSize, 0, 1) &&
         a.WriteNewLine();
    return ok && a.WriteCol(BaseCol) && a.WriteNewLine();
}

bool QvDialogBoxInst::Load() {
    return QvDialogBox.LoadInstFile(*this, [this] { return Read(); });
}

bool QvDialogBoxInst::Save() const {
    return QvDialogBox.SaveInstFile(*this, [this] { return Write(); });
}

bool QvDialogBoxInst::AddComponentInst(int32_t kindCode, void* inst) {
    // A node without an Inst would be dispatched to nothing.
    QvDialogBoxComponent* node = inst ? new (std::nothrow) QvDialogBoxComponent{kindCode, inst, nullptr} : nullptr;
    if (!node) {
        QvDebug.Message("[QvDialogBox] (Inst AddComponentInst) Adding ComponentInst to QvDialogBox Inst \"%s\" failed!",
                        m_szName);
        return false;
    }
    // Walking the links rather than the nodes makes an empty list and a full one the same case.
    // The order of adding is the order of updating and drawing, so a later component is drawn over
    // an earlier one.
    QvDialogBoxComponent** end = &m_pComponents;
    while (*end) end = &(*end)->m_pNext;
    *end = node;
    ++m_iComponentCount;
    return true;
}

// Has to be called before a widget is destroyed, because the list keeps the bare pointer and the
// next Update, Render or ClearEditFocus would follow it. For an Inst added twice, one call drops
// the earlier node and HasComponentInst still answers true.
bool QvDialogBoxInst::RemoveComponentInst(const void* inst) {
    for (QvDialogBoxComponent** at = &m_pComponents; *at; at = &(*at)->m_pNext) {
        if ((*at)->m_pInst != inst) continue;
        QvDialogBoxComponent* node = *at;
        *at = node->m_pNext;
        delete node;
        --m_iComponentCount;
        return true;
    }
    QvDebug.Message("[QvDialogBox] (Inst RemoveComponentInst) failed!");
    return false;
}

bool QvDialogBoxInst::HasComponentInst(const void* inst) const {
    for (const QvDialogBoxComponent* node = m_pComponents; node; node = node->m_pNext)
        if (node->m_pInst == inst) return true;
    return false;
}

void QvDialogBoxInst::ClearEditFocus() {
    for (const QvDialogBoxComponent* node = m_pComponents; node; node = node->m_pNext) {
        // The pointer is cast to its exact kind first, as a void pointer cannot be adjusted to a
        // base class. A new kind that holds an edit box needs a case here as well as in Dispatch.
        switch (node->m_iKind) {
        case QvComponentKind_EditBox: static_cast<QvEditBoxInst*>(node->m_pInst)->HasFocus = false; break;
        case QvComponentKind_HorizSpinner: ClearSpinnerFocus(static_cast<QvHorizSpinnerInst*>(node->m_pInst)); break;
        case QvComponentKind_VertSpinner: ClearSpinnerFocus(static_cast<QvVertSpinnerInst*>(node->m_pInst)); break;
        case QvComponentKind_RichEditBox: static_cast<QvRichEditBoxInst*>(node->m_pInst)->HasFocus = false; break;
        default: break;
        }
    }
}

void QvDialogBoxInst::Update() {
    using T = QvDialogBoxType;
    // The state of the previous frame, kept so that the sounds below play on a change and not on
    // every frame.
    const bool wasOver = IsMouseOver, wasSelected = IsSelected;
    IsMouseOver = false;
    // Not kept from an earlier frame: a dialog hidden or made inactive under
    // the mouse must not start a drag on the next click.
    IsMouseOverDragArea = false;
    QvMouseType* mouse = QvGUI.m_pMouse;
    int texture = T::Normal;

    if (!IsEnabled) {
        texture = T::Inactive;
        IsSelected = false;
    } else {
        if (IsVisible && IsActive && mouse && QvGUISystem::WindowHasFocus()) {
            const QvVec2 at = mouse->m_Position;
            IsMouseOver = Inside(at, m_Position.x, m_Position.y, m_Size.x, m_Size.y);
            IsMouseOverDragArea = Inside(at, m_Position.x + m_DragAreaOffset.x, m_Position.y + m_DragAreaOffset.y,
                                         m_DragAreaSize.x, m_DragAreaSize.y);
        }
        if (IsDraggable && mouse) {
            const QvVec2 at = mouse->m_Position;
            // A running drag looks only at the button and the mouse position, so a fast move that
            // leaves the drag area does not drop the dialog.
            if (IsDragging) {
                if (mouse->m_abHeld[0])
                    m_Position = {at.x - QvGUI.DragGrabOffset.x, at.y - QvGUI.DragGrabOffset.y};
                else
                    IsDragging = false;
            } else if (IsMouseOverDragArea && mouse->IsClicked(0)) {
                // The distance from the corner to the mouse stays fixed during the drag. A dialog
                // at (100, 50) grabbed at (110, 60) stores (10, 10), and with the mouse at (200,
                // 90) it moves to (190, 80). The offset is shared by all dialog boxes, so it
                // serves one drag at a time.
                QvGUI.DragGrabOffset = {at.x - m_Position.x, at.y - m_Position.y};
                IsDragging = true;
                mouse->ConsumeClick(0);
            }
        }
        if (IsSelected) {
            texture = T::Selected;
        } else if (IsSelectable && IsMouseOver && !QvGUI.MouseCaptured) {
            texture = T::MouseOver;
            // IsMouseOver is set only when there is a mouse, so the pointer needs no test here.
            if (mouse->IsClicked(0)) {
                // This clears the present dialog too, so its own selection has to be set
                // afterwards.
                QvDialogBoxSystem::DeselectAllInsts();
                IsSelected = true;
                texture = T::Selected;
                mouse->ConsumeClick(0);
            }
        }
    }
    if (m_pSprite) m_pSprite->SetTextureType(m_pType ? m_pType->m_aTextures[texture].m_pType : nullptr);

    // A dialog that was already selected stays silent. When the mouse enters and selects in one
    // frame, only the select sound plays.
    if (IsEnabled && m_pType && !wasSelected) {
        if (IsSelected)
            m_pType->m_aSounds[T::SelectSound].Play(QvGUI.SoundVolume);
        else if (!QvGUI.MouseCaptured && !wasOver && IsMouseOver)
            m_pType->m_aSounds[T::MouseOverSound].Play(QvGUI.SoundVolume);
    }
    // Comes after the hover, selection and sound tests, which would otherwise be blocked by the
    // dialog's own capture. Dialog boxes updated later then show no hover and cannot be selected
    // by this click.
    if (IsMouseOver) QvGUI.MouseCaptured = true;

    // Published after the drag and selection steps, so the components follow a moved dialog in the
    // same frame, and those of a selectable dialog become active in the very frame that selects
    // it.
    QvGUI.DialogIsVisible = IsVisible;
    QvGUI.DialogIsActive = IsSelectable ? IsSelected : IsActive;
    QvGUI.DialogPos = m_Position;
    QvGUI.DialogBaseCol = BaseCol;
    UpdateComponents();
    // Must follow the component updates, which read the context; UpdateCheck, for one, tints with
    // DialogBaseCol.
    QvGUI.ResetDialogState();
}

void QvDialogBoxInst::UpdateComponents() {
    // The next link is read after the visit, so a component's Update must not remove its own node
    // from this list.
    for (const QvDialogBoxComponent* node = m_pComponents; node; node = node->m_pNext)
        Dispatch(*node, [](auto* inst) { inst->Update(); });
}

void QvDialogBoxInst::Render() {
    // Hiding the dialog hides its components as well, while a missing Type leaves out only the
    // frame. The frame goes first so that the components lie on top of it.
    if (!IsVisible) return;
    if (m_pType)
        QvGUI.RenderFrame(m_pSprite, m_pType->m_aTextures[QvDialogBoxType::Normal].m_pType, m_pType->m_HorizFrame,
                          m_pType->m_VertFrame, m_Position.x, m_Position.y, m_Size.x, m_Size.y, BaseCol);
    for (const QvDialogBoxComponent* node = m_pComponents; node; node = node->m_pNext)
        Dispatch(*node, [](auto* inst) { inst->Render(); });
}

// ---------------------------------------------------------------- system

void QvDialogBoxSystem::DeselectAllInsts() {
    // Covers every Inst in the system's list, including the one whose Update made the call. Edit
    // focus is cleared even in dialog boxes that were not selected, so typing does not go on in an
    // old box.
    for (QvDialogBoxInst* i = QvDialogBox.m_pInstHead; i; i = i->m_pNext) {
        i->IsSelected = false;
        i->ClearEditFocus();
    }
}

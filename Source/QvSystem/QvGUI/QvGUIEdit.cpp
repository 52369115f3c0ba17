/*
 * Runs the parts of a text box's frame that both edit box kinds share, and builds, loads, saves
 * and frees what such a box owns. UpdateFocus comes first in an update and settles mouse-over and
 * focus. StartEditing then tells whether the box edits this frame, and EditText and TakeClick rely
 * on its having returned true. They record what happened in a QvGUIEdits, which FinishEditing
 * turns into sounds. Keys, characters, the mouse and the font are shared through QvGUI, so input
 * used here is cleared there for the widgets updated later.
 */
#include "QvSystem/QvGUI/QvGUIEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvSprite/QvSprite.h"

namespace {

// Compared with QvGUI.LastKey only: as characters, 37, 39 and 46 would be the percent sign, the
// apostrophe and the full stop.
constexpr uint32_t c_uKeyBackspace = 8, c_uKeyLeft = 37, c_uKeyRight = 39, c_uKeyDelete = 46;

} // namespace

// ---------------------------------------------------------------- look

bool QvGUIEditLook::LoadTextureTypes(const char* normal, const char* mouseOver, const char* selected,
                                     const char* inactive) {
    // The names stand in the order of the Texture enum, by which UpdateFocus picks the slot.
    return QvGUILoadSlots(m_aTextures, {normal, mouseOver, selected, inactive});
}

bool QvGUIEditLook::LoadSoundTypes(const char* mouseOver, const char* press, const char* typed, const char* moved,
                                   const char* atLimit) {
    // In the order of the Sound enum, which the update indexes by.
    return QvGUILoadSlots(m_aSounds, {mouseOver, press, typed, moved, atLimit});
}

bool QvGUIEditLook::ReadEditLook() {
    // The reads stop at the first failure, and WriteEditLook has to keep the same order.
    return ReadTextLook() && QvGUIReadSlots(m_aTextures) && QvGUIReadSlots(m_aSounds);
}

bool QvGUIEditLook::WriteEditLook() const {
    return WriteTextLook() && QvGUIWriteSlots(m_aTextures) && QvGUIWriteSlots(m_aSounds);
}

// ---------------------------------------------------------------- state

QvGUIEditState::QvGUIEditState(std::initializer_list<std::pair<char16_t, char16_t>> ranges) {
    // All twelve are filled first, so a shorter list leaves the rest matching only the code unit
    // 0xFFFF, which is no character.
    for (auto& range : m_aRanges) range[0] = range[1] = 0xFFFF;
    int32_t i = 0;
    // The list may hold at most c_iRanges pairs.
    for (const auto& [low, high] : ranges) m_aRanges[i][0] = low, m_aRanges[i][1] = high, ++i;
}

QvGUIEditState::~QvGUIEditState() {
    // Also right for a box whose CreateParts stopped halfway: the label is then null and the
    // sprite, if made, is still released.
    if (m_pLabel) m_pLabel->Release();
    QvGUIReleaseSprite(m_pSprite);
    delete[] m_pText;
}

bool QvGUIEditState::CreateParts(const char* kind, const char* name, QvStaticTextType* labelType) {
    char owner[64];
    std::snprintf(owner, sizeof owner, "%s Inst", kind);
    // Nine quads are the three by three pieces of a frame: corners, edges and centre.
    if (!QvGUICreateSprite(m_pSprite, "", owner, name, 9)) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "Label QvStaticText Inst (for %s Inst \"%s\")", kind, name);
    return QvStaticText.CreateInst(labelType, m_pLabel, part);
}

bool QvGUIEditState::Allocate(int32_t capacity) {
    // Reset before the allocation, since the old buffer is gone even when the new one is refused.
    m_iLength = m_iCursor = 0;
    return QvGUIAllocateText(m_pText, m_iCapacity, capacity, c_iMaxCapacity);
}

void QvGUIEditState::SetText(const char16_t* text) {
    if (!m_pText) return;
    // With a capacity of 8 a text of 10 characters is cut to 7, and length and caret both become
    // 7. A null text empties the box.
    m_iLength = m_iCursor = QvGUICopyText(m_pText, m_iCapacity, text);
}

bool QvGUIEditState::Accepts(char16_t c) const {
    // Both ends of a range are included, and ranges may overlap.
    for (const auto& range : m_aRanges)
        if (range[0] <= c && c <= range[1]) return true;
    return false;
}

bool QvGUIEditState::ReadBody(const char* kind, const char* name) {
    QvAssetDataSystem& a = QvAssetData;
    int32_t capacity = 0;
    // The capacity goes into a local because Allocate sets m_iCapacity itself, to 0 when it fails.
    const bool ok = a.ReadFontFormatModeLabel(m_iFormat) && a.ReadFontStyleModeLabel(m_iStyle) &&
                    a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadCol(m_uColour) && a.ReadInt(capacity);
    // Reached only when every read succeeded; a failed read returns false without a message and
    // leaves the old buffer in place.
    if (ok && !Allocate(capacity)) {
        QvDebug.Message("[%s] (Inst Load) Inst \"%s\" has a capacity of %d, outside 0 to %d!", kind, name, capacity,
                        c_iMaxCapacity);
        return false;
    }
    return ok;
}

bool QvGUIEditState::WriteBody() const {
    QvAssetDataSystem& a = QvAssetData;
    // The order has to match ReadBody. Only the capacity is written here, not the text.
    return a.WriteFontFormatModeLabel(m_iFormat) && a.WriteNewLine() && a.WriteFontStyleModeLabel(m_iStyle) &&
           a.WriteNewLine() && a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) &&
           a.WriteNewLine() && a.WriteCol(m_uColour) && a.WriteNewLine() && a.WriteInt(m_iCapacity) && a.WriteNewLine();
}

bool QvGUIEditState::ReadRanges() {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    for (auto& range : m_aRanges) {
        int32_t low = 0, high = 0;
        // After a failure the later ranges are no longer read and become 0 to 0. The casts below
        // keep the low 16 bits, so 65535 comes back as 0xFFFF.
        ok = ok && a.ReadInt(low) && a.ReadInt(high);
        range[0] = (char16_t)low, range[1] = (char16_t)high;
    }
    return ok;
}

bool QvGUIEditState::WriteRanges() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = true;
    for (const auto& range : m_aRanges)
        ok = ok && a.WriteInt(range[0]) && a.WriteSpace() && a.WriteInt(range[1]) && a.WriteNewLine();
    return ok;
}

void QvGUIEditState::UpdateFocus(const QvGUIEditLook* look, bool input) {
    using L = QvGUIEditLook;
    // Last frame's values, kept so that the sounds below play on a change and not on every frame.
    const bool wasOver = IsMouseOver, hadFocus = HasFocus;
    IsMouseOver = false;
    int texture = L::Inactive;
    if (IsEnabled) {
        // True only when there is a current mouse, so the click test below needs no null check of
        // its own.
        IsMouseOver = QvGUIMouseInside(*this, input);
        if (HasFocus) {
            // A focused box looks selected wherever the mouse is; a further click on it is
            // TakeClick's business.
            texture = L::Selected;
        } else if (IsMouseOver) {
            texture = L::MouseOver;
            if (QvGUI.m_pMouse->IsClicked(0)) { // left for the caret placement
                // The focus is cleared in both kinds before it is set here; the other way round,
                // clearing could take it from this box again.
                QvEditBox.ClearFocus();
                QvRichEditBox.ClearFocus();
                HasFocus = true;
                texture = L::Selected;
            }
        } else {
            texture = L::Normal;
        }
    } else {
        // A disabled box gives up the focus and does not get it back by being enabled again.
        HasFocus = false;
    }
    // Has to follow the tests above, as the colours depend on both the focus and IsMouseOver.
    PickColours(HasFocus);
    if (m_pSprite) m_pSprite->SetTextureType(look ? look->m_aTextures[texture].m_pType : nullptr);

    // The press sound belongs to the frame that gains the focus and replaces the mouse-over sound,
    // which plays only as the mouse enters.
    if (look && IsEnabled && !hadFocus) {
        if (HasFocus)
            look->m_aSounds[L::PressSound].Play(QvGUI.SoundVolume);
        else if (IsMouseOver && !wasOver)
            look->m_aSounds[L::MouseOverSound].Play(QvGUI.SoundVolume);
    }
}

bool QvGUIEditState::StartEditing(QvCursorType* caret, bool input) {
    // A buffer that exists has a capacity of at least 1, so the upper bound capacity - 1 used for
    // the clamp below is never negative.
    if (!m_bShown || !input || !HasFocus || !m_pText) return false;
    if (caret) {
        // Tested before EditText, which may clear both.
        if (QvGUI.LastKey || QvGUI.LastChar) caret->m_iBlinkCounter = 0;
        caret->m_bVisible = true;
        caret->m_Size.y = m_Settings.m_fCharHeight;
    }
    // The font Inst is shared, so until here it may still have the size another widget set.
    if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
        font->m_fCharacterWidth = m_Settings.m_fCharWidth;
        font->m_fCharacterHeight = m_Settings.m_fCharHeight;
        font->m_uColour = m_Settings.m_auTextCol[QvGUIFontSettings::Normal];
    }
    // The owner may have set these; the edits move within them.
    m_iLength = std::clamp(m_iLength, 0, m_iCapacity - 1);
    // After the length, which is its upper bound.
    m_iCursor = std::clamp(m_iCursor, 0, m_iLength);
    return true;
}

void QvGUIEditState::EditText(QvGUIEdits& edits, bool consumeKeyWithChar) {
    // An editing key goes before characters: with Left and a character in the same frame only the
    // caret moves, and the character stays pending.
    const uint32_t key = QvGUI.LastKey;
    auto consume = [] { QvGUI.LastKey = 0; };
    switch (key) {
    case c_uKeyLeft:
        consume();
        // At either end the key is still consumed, but only atLimit is reported.
        if (m_iCursor > 0)
            --m_iCursor, edits.moved = true;
        else
            edits.atLimit = true;
        break;
    case c_uKeyRight:
        consume();
        if (m_iCursor < m_iLength)
            ++m_iCursor, edits.moved = true;
        else
            edits.atLimit = true;
        break;
    case c_uKeyBackspace:
        consume();
        if (m_iCursor == 0) {
            edits.atLimit = true;
            break;
        }
        // The + 1 takes the terminator along. In "abcd" with the caret at 2, three units (c, d and
        // the terminator) move from index 2 to 1, giving "acd".
        std::memmove(m_pText + m_iCursor - 1, m_pText + m_iCursor,
                     sizeof(char16_t) * (size_t)(m_iLength - m_iCursor + 1));
        --m_iCursor, --m_iLength;
        edits.typed = true;
        break;
    case c_uKeyDelete:
        consume();
        if (m_iCursor >= m_iLength) {
            edits.atLimit = true;
            break;
        }
        // The caret stays. In "abcd" with the caret at 1, 4 - 1 = 3 units move from index 2 to 1,
        // again with the terminator.
        std::memmove(m_pText + m_iCursor, m_pText + m_iCursor + 1, sizeof(char16_t) * (size_t)(m_iLength - m_iCursor));
        --m_iLength;
        edits.typed = true;
        break;
    default: {
        if (!QvGUI.LastChar) break;
        // The frame's characters in order; one refused is left out (left
        // pending when none was taken).
        bool taken = false;
        // Index -1 stands for LastChar, which was typed before those in MoreChars.
        for (int32_t i = -1; i < QvGUI.NumMoreChars; ++i) {
            const uint32_t typed = i < 0 ? QvGUI.LastChar : QvGUI.MoreChars[i];
            // A value above 0xFFFF does not fit one char16_t, and the cast alone would turn it
            // into another character.
            if (typed > 0xFFFF || !Accepts((char16_t)typed)) continue;
            // One place is kept for the terminator. With a capacity of 4 and "ab", typing c and d
            // gives "abc" and atLimit; d is dropped, since the pending characters are cleared once
            // one was taken.
            if (m_iLength >= m_iCapacity - 1) {
                edits.atLimit = true;
                break;
            }
            // Opens a gap at the caret, terminator included; the test above guarantees room for
            // the extra unit.
            std::memmove(m_pText + m_iCursor + 1, m_pText + m_iCursor,
                         sizeof(char16_t) * (size_t)(m_iLength - m_iCursor + 1));
            m_pText[m_iCursor] = (char16_t)typed;
            ++m_iCursor, ++m_iLength;
            taken = true;
        }
        if (!taken) break;
        QvGUI.LastChar = 0;
        QvGUI.NumMoreChars = 0;
        if (consumeKeyWithChar && key) consume();
        edits.typed = true;
        break;
    }
    }
}

bool QvGUIEditState::TakeClick(QvCursorType* caret, QvGUIEdits& edits) {
    QvMouseType* mouse = QvGUI.m_pMouse;
    // IsMouseOver has to be this frame's, from UpdateFocus. The click that gave the box its focus
    // is still unconsumed, so it also places the caret.
    if (!IsMouseOver || !mouse->IsClicked(0)) return false;
    if (caret) caret->m_iBlinkCounter = 0;
    mouse->ConsumeClick(0);
    // Reported for each click taken, even if the caret ends up where it was.
    edits.moved = true;
    return true;
}

void QvGUIEditState::FinishEditing(QvCursorType* caret, const QvGUIEdits& edits, const QvGUIEditLook* look) {
    // The caret is updated even for a box without a look, which merely has no sounds.
    if (caret) caret->Update();
    if (!look) return;
    using L = QvGUIEditLook;
    // Several may play in one frame, as when a run of characters fills the buffer, but each at
    // most once.
    if (edits.typed) look->m_aSounds[L::TypedSound].Play(QvGUI.SoundVolume);
    if (edits.moved) look->m_aSounds[L::MovedSound].Play(QvGUI.SoundVolume);
    if (edits.atLimit) look->m_aSounds[L::AtLimitSound].Play(QvGUI.SoundVolume);
}

void QvGUIEditState::UpdateLabel() {
    if (!m_pLabel) return;
    // The label's activity follows IsEnabled, not the box's own IsActive. Call this after
    // UpdateFocus, or the label shows last frame's states.
    m_pLabel->IsActive = IsEnabled;
    m_pLabel->IsMouseOver = IsMouseOver;
    m_pLabel->IsSelected = HasFocus;
    m_pLabel->Update();
}

/*
 * Runs a number field with two arrow buttons: the value is changed by typing and pressing Enter or
 * by an arrow, then limited and written back into the edit box. UpdateSpinner drives this, with
 * ParseText, Step, Limit and FormatValue as its stages. The edit box's focus decides who owns the
 * text: while it has focus the typed text stands, and once it has none the text is rebuilt from
 * the value on each update. The value and radix modes choose which number is used and how it is
 * read and shown. The horizontal kind at the end only supplies its system and axis.
 */
#include "QvSystem/QvGUI/QvHorizSpinner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGraphButton.h"

QvHorizSpinnerSystem QvHorizSpinner;
QV_REGISTER_LEAK_DUMP(QvHorizSpinner, QvLeakOrder_GUI + 40);

// The -1 is the direction of the first arrow, and the second gets its negation: left subtracts the
// step, right adds it.
const QvGUISpinnerAxis QvHorizSpinnerSystem::c_Axis = {"QvHorizSpinner", "LeftArrow", "RightArrow", -1};

namespace {

constexpr uint32_t c_uKeyEnter = 13;

// Takes 64 bits so that callers can add first and limit afterwards without overflowing.
int32_t Saturate(int64_t v) {
    return (int32_t)std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The text between blanks as one number of the mode, read as the C library
// reads "%d", "%X" or "%f" in the C locale; false when it is anything else
// (nothing, more than one number, trailing characters, out of range, not
// finite).
bool ParseNumber(const std::string& text, bool isFloat, bool hex, int32_t& outInt, float& outFloat) {
    const char* p = text.data();
    const char* e = p + text.size();
    while (p < e && IsBlank(*p)) ++p;
    while (e > p && IsBlank(e[-1])) --e;
    bool negative = false;
    if (p < e && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // A second sign has to be refused here, because from_chars would accept a minus itself for a
    // float and read "--5" as 5.
    if (p == e || *p == '+' || *p == '-') return false;
    if (isFloat) {
        float f = 0.0f;
        const auto [end, error] = std::from_chars(p, e, f, std::chars_format::general);
        // from_chars also accepts words such as "inf" and "nan", which the finite test rejects.
        // Comparing the end turns away leftovers, as in "1.5x".
        if (error != std::errc() || end != e || !std::isfinite(f)) return false;
        outFloat = negative ? -f : f;
        return true;
    }
    // from_chars does not take a hex prefix, so it is skipped. A bare "0x" keeps it and fails at
    // the x.
    if (hex && e - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(p, e, magnitude, hex ? 16 : 10);
    if (error != std::errc() || end != e) return false;
    if (hex) {
        // As the library's unsigned conversion: 32 bits, a sign negates modulo 2^32.
        if (magnitude > 0xFFFFFFFFull) return false;
        // Hex text covers the whole bit pattern: "FFFFFFFF" and "-1" both give -1.
        const uint32_t bits = (uint32_t)magnitude;
        outInt = (int32_t)(negative ? 0u - bits : bits);
        return true;
    }
    // The negative side reaches one further, so -2147483648 is accepted while 2147483648 is not.
    // Negating in 64 bits keeps that lowest value from overflowing.
    if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return false;
    outInt = (int32_t)(negative ? -(int64_t)magnitude : (int64_t)magnitude);
    return true;
}

} // namespace

// ---------------------------------------------------------------- look

bool QvGUISpinnerLook::CreateParts(const QvGUISpinnerAxis& axis, const char* name, int32_t editLength) {
    char part[c_iQvNameSize + 96];
    std::snprintf(part, sizeof part, "QvEditBox Type (for %s Type \"%s\")", axis.m_szKind, name);
    if (!QvEditBox.CreateType(m_pEditBoxType, part, editLength)) return false;
    // Recorded only once the edit box Type of that length exists.
    m_iEditLength = editLength;
    return CreateArrowTypes(axis.m_szKind, axis.m_szFirstArrow, axis.m_szSecondArrow, name);
}

void QvGUISpinnerLook::ReleaseParts() {
    if (m_pEditBoxType) m_pEditBoxType->Release();
    m_pEditBoxType = nullptr;
    ReleaseArrowTypes();
}

bool QvGUISpinnerLook::ReadLook() {
    return m_ChangeSound.Read() && m_pEditBoxType && m_pEditBoxType->Read() && ReadArrowTypes();
}

bool QvGUISpinnerLook::WriteLook() const {
    return m_ChangeSound.Write() && m_pEditBoxType && m_pEditBoxType->Write() && WriteArrowTypes();
}

// ---------------------------------------------------------------- state

bool QvGUISpinnerState::InitSpinner(const QvGUISpinnerAxis& axis, const char* name, const QvGUISpinnerLook* look) {
    char part[c_iQvNameSize + 96];
    std::snprintf(part, sizeof part, "QvEditBox Inst (for %s Inst \"%s\")", axis.m_szKind, name);
    // Without a buffer until the Type's CreateInst or the file sizes it.
    QvEditBoxType* editType = look ? look->m_pEditBoxType : nullptr;
    if (!(editType ? editType->CreateInst(m_pEditBox, part, 0) : QvEditBox.CreateInst(nullptr, m_pEditBox, part)))
        return false;
    return CreateArrows(axis.m_szKind, axis.m_szFirstArrow, axis.m_szSecondArrow, name, look);
}

bool QvGUISpinnerState::AllocateEdit(int32_t editLength) {
    // Stored even if the allocation then fails or there is no edit box.
    m_iEditLength = editLength;
    return m_pEditBox && m_pEditBox->Allocate(editLength);
}

void QvGUISpinnerState::ReleaseSpinner() {
    if (m_pEditBox) m_pEditBox->Release();
    m_pEditBox = nullptr;
    ReleaseArrows();
}

// Replaces the value of the current mode only. Text that is not exactly one number counts as 0,
// which Limit may then move into range.
void QvGUISpinnerState::ParseText() {
    const bool isFloat = m_iValueMode == QvSpinnerValueMode_Float;
    std::string text;
    bool ascii = true;
    for (int32_t i = 0; m_pEditBox->m_pText && i < m_pEditBox->m_iCapacity && m_pEditBox->m_pText[i]; ++i) {
        const char16_t c = m_pEditBox->m_pText[i];
        // Needed because the cast below drops the high byte: the character 0x0131 would otherwise
        // pass as 0x31, the digit 1.
        ascii = ascii && c < 0x80;
        text.push_back((char)c);
    }
    int32_t i = 0;
    float f = 0.0f;
    if (!ascii || !ParseNumber(text, isFloat, m_iRadixMode == QvSpinnerRadixMode_Hex, i, f)) i = 0, f = 0.0f;
    if (isFloat)
        m_fValue = f;
    else
        m_iValue = i;
}

// The direction is 1 or -1. A whole number stops at the ends of the 32-bit range instead of
// overflowing, and the limits are applied later by Limit.
void QvGUISpinnerState::Step(int32_t direction) {
    if (m_iValueMode == QvSpinnerValueMode_Float)
        m_fValue += (float)direction * m_fStep;
    else
        m_iValue = Saturate((int64_t)m_iValue + (int64_t)direction * m_iStep);
}

// Clamp: into [minimum, maximum], the maximum winning when they cross.
// Wrap: once below the minimum or at or above the maximum, by the width of
// [minimum, maximum).
void QvGUISpinnerState::Limit() {
    const bool wrap = m_iLimitMode == QvSpinnerLimitMode_Wrap;
    if (m_iValueMode == QvSpinnerValueMode_Float) {
        float& v = m_fValue;
        // With a range of 0 to 10, -1 becomes 9 and 10 becomes 0, so the maximum itself is not
        // shown when wrapping.
        if (wrap) {
            if (v < m_fMinimum) v = m_fMaximum - m_fMinimum + v;
            if (v >= m_fMaximum) v = v - m_fMaximum + m_fMinimum;
        } else {
            v = std::min(std::max(v, m_fMinimum), m_fMaximum);
        }
        return;
    }
    // Widened because the maximum less the minimum may not fit in 32 bits.
    int64_t v = m_iValue;
    if (wrap) {
        if (v < m_iMinimum) v = (int64_t)m_iMaximum - m_iMinimum + v;
        if (v >= m_iMaximum) v = v - m_iMaximum + m_iMinimum;
    } else {
        v = std::min<int64_t>(std::max<int64_t>(v, m_iMinimum), m_iMaximum);
    }
    m_iValue = Saturate(v);
}

void QvGUISpinnerState::FormatValue(char (&out)[c_iTextSize]) const {
    // Widths and precision from the Inst's own numbers only, kept within what
    // the buffer shows; a longer number is cut.
    auto digits = [](int32_t n) { return std::clamp(n, 0, c_iMaxDigits); };
    if (m_iValueMode == QvSpinnerValueMode_Float)
        std::snprintf(out, sizeof out, "%0*.*f", digits(m_iFloatWidth), digits(m_iFloatPrecision), (double)m_fValue);
    else if (m_iRadixMode == QvSpinnerRadixMode_Hex)
        std::snprintf(out, sizeof out, "%0*X", digits(m_iDigits), (unsigned)m_iValue);
    else
        std::snprintf(out, sizeof out, "%0*d", digits(m_iDigits), (int)m_iValue);
}

void QvGUISpinnerState::UpdateSpinner(const QvGUISpinnerAxis& axis, const QvGUISpinnerLook* look) {
    QvEditBoxInst* box = m_pEditBox;
    box->Update();
    if (box->HasFocus && QvGUI.LastKey == c_uKeyEnter) {
        // Cleared so that widgets updated later do not act on the same Enter.
        QvGUI.LastKey = 0;
        ParseText();
        box->HasFocus = false;
    }
    // Taken after the typed number is stored, so typing alone plays no change sound; a step does,
    // and so does a typed number that Limit moves.
    const int32_t wasInt = m_iValue;
    const float wasFloat = m_fValue;

    // A step shows at once: the edit box gives up the focus to it.
    m_pFirstArrow->Update();
    // The step starts from the stored value, not from text still being typed, which is dropped
    // when the focus goes.
    if (m_pFirstArrow->Fires()) Step(axis.m_iFirstStep), box->HasFocus = false;
    m_pSecondArrow->Update();
    if (m_pSecondArrow->Fires()) Step(-axis.m_iFirstStep), box->HasFocus = false;

    if (!box->HasFocus) {
        // Also reached when the focus was lost without Enter: the unparsed text is overwritten by
        // the old value.
        Limit();
        char shown[c_iTextSize];
        FormatValue(shown);
        char16_t wide[c_iTextSize];
        for (int32_t i = 0; i < c_iTextSize; ++i) wide[i] = (char16_t)(unsigned char)shown[i];
        box->SetText(wide);
        box->m_fScroll = 0.0f;
    }

    if (look && (m_iValue != wasInt || m_fValue != wasFloat)) look->m_ChangeSound.Play(QvGUI.SoundVolume);
}

void QvGUISpinnerState::RenderSpinner() {
    m_pEditBox->Render();
    RenderArrows();
}

bool QvGUISpinnerState::ReadSpinner() {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.ReadSpinnerValueModeLabel(m_iValueMode) && a.ReadSpinnerRadixModeLabel(m_iRadixMode) &&
              a.ReadSpinnerLimitModeLabel(m_iLimitMode);
    // The whole-number and float sets are both stored whatever the value mode, in the order
    // WriteSpinner uses.
    for (int32_t* v : {&m_iValue, &m_iMinimum, &m_iMaximum, &m_iStep, &m_iDigits}) ok = ok && a.ReadInt(*v);
    for (float* v : {&m_fValue, &m_fMinimum, &m_fMaximum, &m_fStep}) ok = ok && a.ReadFloat(*v);
    ok = ok && a.ReadInt(m_iFloatWidth) && a.ReadInt(m_iFloatPrecision);
    // The edit box and the arrows follow the numbers, so InitSpinner must have created them.
    return ok && m_pEditBox->Read() && ReadArrows();
}

bool QvGUISpinnerState::WriteSpinner() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteSpinnerValueModeLabel(m_iValueMode) && a.WriteNewLine() &&
              a.WriteSpinnerRadixModeLabel(m_iRadixMode) && a.WriteNewLine() &&
              a.WriteSpinnerLimitModeLabel(m_iLimitMode) && a.WriteNewLine();
    for (int32_t v : {m_iValue, m_iMinimum, m_iMaximum, m_iStep, m_iDigits}) ok = ok && a.WriteInt(v) && a.WriteSpace();
    ok = ok && a.WriteNewLine();
    for (float v : {m_fValue, m_fMinimum, m_fMaximum, m_fStep}) ok = ok && a.WriteFloat(v) && a.WriteSpace();
    ok = ok && a.WriteNewLine() && a.WriteInt(m_iFloatWidth) && a.WriteSpace() && a.WriteInt(m_iFloatPrecision) &&
         a.WriteNewLine();
    return ok && m_pEditBox->Write() && WriteArrows();
}

// ---------------------------------------------------------------- horizontal kind

bool QvHorizSpinnerType::CreateInst(QvHorizSpinnerInst*& out, const char* name, int32_t editLength) {
    // Goes through the shared helper because a spinner Inst also needs a length for its edit box.
    return QvGUICreateSpinnerInst(QvHorizSpinner, this, out, name, editLength);
}

bool QvHorizSpinnerType::Load() {
    return QvHorizSpinner.LoadTypeFile(*this, [this] { return ReadLook(); });
}

bool QvHorizSpinnerType::Save() const {
    return QvHorizSpinner.SaveTypeFile(*this, [this] { return WriteLook(); });
}

bool QvHorizSpinnerInst::Init() { return InitSpinner(QvHorizSpinnerSystem::c_Axis, m_szName, m_pType); }

bool QvHorizSpinnerInst::Load() {
    return QvHorizSpinner.LoadInstFile(*this, [this] { return ReadSpinner(); });
}

bool QvHorizSpinnerInst::Save() const {
    return QvHorizSpinner.SaveInstFile(*this, [this] { return WriteSpinner(); });
}

void QvHorizSpinnerInst::Update() { UpdateSpinner(QvHorizSpinnerSystem::c_Axis, m_pType); }

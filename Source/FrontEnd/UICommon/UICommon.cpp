/*
 * Keeps the texts, marks, sounds and number formats that the screens share in one global object,
 * and enters them in the driver's table as lambdas that look up that object when called. Create
 * loads the assets and Destroy gives them back; Localise, run once the language table is loaded,
 * fills the texts and separators that the getters and formatters then show. A translated text with
 * placeholders goes through FormatLocalisedText, which checks it with Split and Accepts before
 * snprintf sees it. Grouped numbers and dates are returned in shared buffers, so a caller copies
 * or draws one before asking for the next.
 */
#include "FrontEnd/UICommon/UICommon.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "Application/Startup/Application.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/UICommon/LanguageWide.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Platform/Text/Utf.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

CUICommon UICommon;

// Indexed by ETextId: Localise stores the text of key i in slot i and GetText reads by enumerator,
// so both lists must keep the same order.
const char16_t* const CUICommon::c_aszTextKeys[CUICommon::c_iNumTexts] = {
    u"UITUFD",  u"UITVER",  u"UITNON",  u"UITPAG", u"UITUNRA", u"UITCR",   u"UITCTMS", u"UITDFMS", u"UITATR",
    u"UITRU",   u"UITUO",   u"UITOK",   u"UITBRD", u"UITBFP",  u"UITBPP",  u"UITBNP",  u"UITBLP",  u"UITTSFP",
    u"UITTSPP", u"UITTSNP", u"UITTSLP", u"EGTBCT", u"EGTGR",   u"EGTLOAD", u"UITGPG",
};

// Indexed by ESound. "UI/MovedCursor" stands at slots 2 and 5 because both are loaded and released
// on their own.
const char* const CUICommon::c_aszSoundNames[CUICommon::eSound_NumberOf] = {
    "UI/Swipe",          "UI/Appear",       "UI/MovedCursor", "UI/PressButton", "UI/Stamp",         "UI/MovedCursor",
    "UI/GeneralMessage", "UI/ErrorMessage", "UI/NewChatText", "UI/EnterGame",   "Game/Player/fail",
};

namespace {

// Takes the pointer by reference so that it ends null, which lets Destroy run twice or before
// Create.
template <class TRecord>
void ReleaseRecord(TRecord*& record) {
    if (record) record->Release();
    record = nullptr;
}

// Copies at most size - 1 units and ends the text in every case; a null text gives an empty one. A
// slot of 256 keeps 255 units of a longer text.
void CopyWide(char16_t* out, int size, const char16_t* text) {
    int i = 0;
    if (text)
        for (; i < size - 1 && text[i]; ++i) out[i] = text[i];
    out[i] = 0;
}

void CopyNarrow(char16_t* out, int size, const char* text) {
    int i = 0;
    // Through unsigned char, so that a byte above 127 is not sign-extended: 0xE9 becomes 0x00E9,
    // not 0xFFE9.
    for (; i < size - 1 && text[i]; ++i) out[i] = (char16_t)(unsigned char)text[i];
    out[i] = 0;
}

} // namespace

void CUICommon::Localise(int32_t language) {
    // 1234567 reads 1,234,567 in languages 0 and 13 and 1.234.567 in the others.
    m_cThousandsSeparator = (language == 0 || language == c_iRightToLeftLanguage) ? u',' : u'.';
    m_cVersusLetter = language == 2 ? u'x' : u'v';
    for (int i = 0; i < c_iNumTexts; ++i) CopyWide(m_aszTexts[i], c_iTextSize, MainFastFindString(c_aszTextKeys[i]));
}

bool CUICommon::Create() {
    // Creating again first gives back what an earlier call loaded, so no reference is lost when
    // the pointers are overwritten.
    Destroy();
    bool ok = QvTexture.LoadType(m_pGreenTick, c_szGreenTick, true) &&
              QvTexture.LoadType(m_pRedCross, c_szRedCross, true) &&
              QvSprite.CreateType(m_pTickCross, c_szTickCrossSprite, 1) &&
              m_pTickCross->LoadEffectType("SM2_2D_VertCol_BaseTex");
    // The ok in the condition stops the loop at the first failed sound; the slots after it stay
    // null, which Destroy accepts.
    for (int32_t i = 0; ok && i < eSound_NumberOf; ++i) ok = QvSound.LoadType(m_apSounds[i], c_aszSoundNames[i]);
    // A failed load still hands back its Type (one reference) or none.
    if (!ok) Destroy();
    return ok;
}

void CUICommon::Destroy() {
    // The sprite first: it holds a reference to the mark it drew last.
    ReleaseRecord(m_pTickCross);
    ReleaseRecord(m_pGreenTick);
    ReleaseRecord(m_pRedCross);
    // By reference, so that the array's own slots become null and not copies of them.
    for (QvSoundType*& sound : m_apSounds) ReleaseRecord(sound);
}

void CUICommon::DrawTickOrCross(bool tick, float x, float y, float size, int32_t alpha) {
    if (!m_pTickCross) return;
    // One sprite serves both marks, so its texture is chosen anew before each draw.
    m_pTickCross->SetTextureType(tick ? m_pGreenTick : m_pRedCross);
    QvGUISetQuad(m_pTickCross->m_pQuads[0], x, y, x + size, y + size, 0.0f, 0.0f, 1.0f, 1.0f,
                 ColourAtAlpha(0xFFFFFFu, alpha));
    QvGUIDrawSprite(m_pTickCross, 1);
}

void CUICommon::PlayUISound(ESound slot, int32_t offset) {
    // The range is tested before the slot is read; a slot not loaded is silent.
    if (slot < 0 || slot >= eSound_NumberOf || !m_apSounds[slot]) return;
    m_apSounds[slot]->Play(FsSystem.GetUIVolume(offset), 0, false);
}

void CUICommon::PlayPressButtonSound() { PlayUISound(eSound_PressButton); }
void CUICommon::PlayFailSound() { PlayUISound(eSound_Fail); }
void CUICommon::PlayAppearSound() { PlayUISound(eSound_Appear, -1000); }
void CUICommon::PlaySwipeSound() { PlayUISound(eSound_Swipe, -2000); }

// Does not go through PlayUISound, because it takes the in-game volume and restarts the sound. The
// volume is set on the buffer itself, hence the test for one.
void CUICommon::PlayEnterGameSound() {
    QvSoundType* sound = m_apSounds[eSound_EnterGame];
    if (!sound || !sound->m_pBuffer) return;
    sound->m_pBuffer->SetVolume(FsSystem.GetInGameVolume(0));
    sound->PlayFromStart(0, false);
}

// The lowest value has 19 digits, so with six separators and the sign the longest result is 26
// characters and fits each buffer.
const char16_t* CUICommon::FormatGroupedNumber(int64_t value) {
    // The magnitude in unsigned 64 bits: negating the lowest value overflows.
    uint64_t n = value < 0 ? 0 - (uint64_t)value : (uint64_t)value;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%llu", (unsigned long long)n);
    char grouped[48];
    int len = (int)std::strlen(digits), o = 0;
    if (value < 0) grouped[o++] = '-';
    for (int i = 0; i < len; ++i) {
        // A group starts where the digits left are a multiple of three: in 1234567 at i = 1 (six
        // left) and i = 4 (three left). Byte 1 marks the place, since the separator is a 16-bit
        // character that goes in after widening.
        if (i > 0 && (len - i) % 3 == 0) grouped[o++] = '\x01';
        grouped[o++] = digits[i];
    }
    grouped[o] = 0;
    CopyNarrow(m_szNumberBuffer, c_iBufferSize, grouped);
    for (char16_t* p = m_szNumberBuffer; *p; ++p)
        if (*p == 1) *p = m_cThousandsSeparator;
    return m_szNumberBuffer;
}

const char16_t* FormatDateTime(int64_t seconds) {
    std::time_t t = (std::time_t)seconds;
    std::tm local{};
    char text[CUICommon::c_iBufferSize] = {};
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. A time that cannot be
    // converted leaves the text empty.
    if (localtime_r(&t, &local))
        std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                      local.tm_year + 1900, local.tm_hour, local.tm_min);
    CopyNarrow(UICommon.m_szDateBuffer, CUICommon::c_iBufferSize, text);
    return UICommon.m_szDateBuffer;
}

bool IsMostlyArabicText(const char16_t* text) {
    if (!text || !*text) return false;
    int counted = 0, arabic = 0;
    for (const char16_t* p = text; *p; ++p) {
        // ASCII digits count for neither side; spaces and punctuation count as not Arabic.
        if (*p >= u'0' && *p <= u'9') continue;
        ++counted;
        if (*p >= 0x0600 && *p <= 0x06FF) ++arabic;
    }
    // Needs more than half, rounded down: 2 of 3 or 3 of 5 pass, 2 of 4 do not. Digits alone give
    // 0 > 0, false.
    return arabic > counted / 2;
}

void ClampIntBetweenBounds(int32_t& value, float floatBound, int32_t intBound) {
    // The lower bound is found first, so the callers may pass them either way round: with 7.9 and
    // 3, a value of 9 becomes 7 and a value of 1 becomes 3.
    if (floatBound < (float)intBound) {
        if (value < (int32_t)floatBound) value = (int32_t)floatBound;
        if (value > intBound) value = intBound;
    } else {
        if (value < intBound) value = intBound;
        if (value > (int32_t)floatBound) value = (int32_t)floatBound;
    }
}

namespace {

// One conversion of a format: its text (from '%' to the conversion letter)
// and the letter; 0 when the text cannot be read as a plain conversion.
struct SConversion {
    std::string strSpec;
    char cLetter = 0;
};

bool Accepts(char letter, SLocalisedArg::EKind kind) {
    switch (letter) {
    case 'd':
    case 'i': return kind == SLocalisedArg::EKind::Int;
    case 'u':
    case 'x':
    // A signed argument may fill an unsigned conversion, but 'd' refuses an unsigned one.
    case 'X': return kind == SLocalisedArg::EKind::Unsigned || kind == SLocalisedArg::EKind::Int;
    case 'f':
    case 'e':
    case 'g': return kind == SLocalisedArg::EKind::Double;
    case 's': return kind == SLocalisedArg::EKind::Text;
    default: return false;
    }
}

// Splits the format into literal pieces and conversions; false for anything
// but flags, a width, a precision and one of the letters above (no '*',
// no length, no '%n', no positions).
bool Split(const std::string& format, std::vector<std::string>& literals, std::vector<SConversion>& conversions) {
    // On success there is one literal more than conversions, empty ones included: "%s of %u" gives
    // "", " of " and "" around "%s" and "%u". FormatLocalisedText relies on this when it joins
    // them.
    std::string literal;
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            literal += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            // A single '%' is enough, as literals are appended as they are and never reach
            // snprintf.
            literal += '%';
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0", format[j])) ++j;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
        }
        // A '%' at the end of the text stops here too, as do '*', 'l', 'n' and '$'.
        if (j >= format.size() || !std::strchr("diuxXfegs", format[j])) return false;
        literals.push_back(literal);
        literal.clear();
        conversions.push_back({format.substr(i, j - i + 1), format[j]});
        i = j + 1;
    }
    literals.push_back(literal);
    return true;
}

} // namespace

std::u16string FormatLocalisedText(const char16_t* key, const char16_t* text, const char* conversions,
                                   std::initializer_list<SLocalisedArg> args) {
    std::u16string plain = text ? text : u"";
    std::string format = Platform::Utf16ToUtf8(plain);
    std::vector<std::string> literals;
    std::vector<SConversion> found;
    // The three counts must agree before the loop below indexes the conversions and the arguments
    // together.
    bool ok = Split(format, literals, found) && found.size() == std::strlen(conversions) && found.size() == args.size();
    for (size_t i = 0; ok && i < found.size(); ++i)
        ok = found[i].cLetter == conversions[i] && Accepts(found[i].cLetter, (args.begin() + i)->m_eKind);
    if (!ok) {
        // Once per key: a screen draws its texts every frame.
        static std::set<std::u16string> s_Reported;
        std::u16string name = key ? key : u"";
        if (s_Reported.insert(name).second)
            FsReportEvent("Local", "Text " + Platform::Utf16ToUtf8(name) + " is not a format of '" + conversions + "'",
                          0);
        return plain;
    }
    std::string out = literals[0];
    for (size_t i = 0; i < found.size(); ++i) {
        const SLocalisedArg& a = *(args.begin() + i);
        const char* spec = found[i].strSpec.c_str();
        std::string piece;
        int size = 0;
        // Declared outside the print step so that the pointer from c_str stays valid until
        // snprintf has read it.
        std::string textArg =
            a.m_eKind == SLocalisedArg::EKind::Text ? Platform::Utf16ToUtf8(a.m_strText) : std::string();
        auto print = [&](auto v) {
            // The first call only measures. "%05d" with 42 gives 5, so the piece grows to 6 for
            // the terminating zero and is then cut back to 5.
            size = std::snprintf(nullptr, 0, spec, v);
            piece.resize(size > 0 ? (size_t)size + 1 : 1);
            std::snprintf(piece.data(), piece.size(), spec, v);
            piece.resize(size > 0 ? (size_t)size : 0);
        };
        switch (found[i].cLetter) {
        case 'd':
        // The stored value has 64 bits, while a plain "%d" reads an int, so it is narrowed before
        // the variadic call.
        case 'i': print((int)a.m_iValue); break;
        case 'u':
        case 'x':
        case 'X': print((unsigned)a.m_iValue); break;
        case 'f':
        case 'e':
        case 'g': print(a.m_fValue); break;
        default: print(textArg.c_str()); break;
        }
        out += piece + literals[i + 1];
    }
    return Platform::Utf8ToUtf16(out.c_str());
}

std::u16string FormatGamesShareText(uint32_t count, uint32_t played) {
    // With no games played it divides by 1, and the cap keeps the share at 100. 2 of 3 gives "2
    // (67%)".
    double share = (double)count * 100.0 / (double)(played > 0 ? played : 1);
    if (share > 100.0) share = 100.0;
    char text[48];
    std::snprintf(text, sizeof text, "%u (%.f%%)", count, share);
    return Platform::Utf8ToUtf16(text);
}

std::u16string FormatRankText(int32_t rank) {
    if (rank < 1) return UICommon.GetText(CUICommon::UITUNRA);
    char text[16];
    std::snprintf(text, sizeof text, "%u", (unsigned)rank);
    return Platform::Utf8ToUtf16(text);
}

void SetHorizSpinnerVisible(QvHorizSpinnerInst* spinner, bool visible) {
    // A spinner that lacks one of its parts has just the others switched.
    if (!spinner) return;
    if (spinner->m_pFirstArrow) spinner->m_pFirstArrow->IsVisible = visible;
    if (spinner->m_pSecondArrow) spinner->m_pSecondArrow->IsVisible = visible;
    if (spinner->m_pEditBox) spinner->m_pEditBox->IsVisible = visible;
}

void InstallUICommon() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.CreateUICommon = [] { return UICommon.Create(); };
    n.DestroyUICommon = [] { UICommon.Destroy(); };
    n.LocaliseAllTexts = [] { LocaliseAllTexts(); };
    n.RelayoutAll = [] { RelayoutAll(); };
    n.LoadAllLocalisedTextures = [] { return LoadAllLocalisedTextures(); };
    n.PlayMovedCursorSound = [] { UICommon.PlayUISound(CUICommon::eSound_MovedCursor); };
    n.PlayEnterGameSound = [] { UICommon.PlayEnterGameSound(); };
    n.PlaySwipeSound = [] { UICommon.PlaySwipeSound(); };
    n.PlayAppearSound = [] { UICommon.PlayAppearSound(); };
    // The version the update check compares, in the language's own words.
    n.VersionLine = [] {
        const std::u16string version = Platform::Utf8ToUtf16(Application.GetUpdateVersion());
        // When the text does not hold exactly one "%s", the line shows the bare text without the
        // version.
        return FormatLocalisedText(u"UITVER", UICommon.GetText(CUICommon::UITVER), "s", {version.c_str()});
    };
}

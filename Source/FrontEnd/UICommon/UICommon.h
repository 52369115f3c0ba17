#pragma once
// The front end's shared texts and formats: the language's separators, the
// common texts every screen shows, the number and date buffers the lists
// draw from, and the safe way of using a language text as a format.
// Main thread only.
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>

struct QvHorizSpinnerInst;
struct QvSoundType;
struct QvSpriteType;
struct QvTextureType;

class CUICommon {
public:
    static constexpr int c_iNumTexts = 25;
    static constexpr int c_iTextSize = 256;
    static constexpr int c_iBufferSize = 64;
    // The language written right to left.
    static constexpr int c_iRightToLeftLanguage = 13;

    // Text slots, in the order Localise fills them.
    enum ETextId {
        UITUFD,
        UITVER,
        UITNON,
        UITPAG,
        UITUNRA,
        UITCR,
        UITCTMS,
        UITDFMS,
        UITATR,
        UITRU,
        UITUO,
        UITOK,
        UITBRD,
        UITBFP,
        UITBPP,
        UITBNP,
        UITBLP,
        UITTSFP,
        UITTSPP,
        UITTSNP,
        UITTSLP,
        EGTBCT,
        EGTGR,
        EGTLOAD,
        UITGPG,
    };
    static const char16_t* const c_aszTextKeys[c_iNumTexts];

    // Sound slots, in the order Create loads them; the cursor sound has two.
    enum ESound {
        eSound_Swipe,
        eSound_Appear,
        eSound_MovedCursor,
        eSound_PressButton,
        eSound_Stamp,
        eSound_MovedCursor2,
        eSound_GeneralMessage,
        eSound_ErrorMessage,
        eSound_NewChatText,
        eSound_EnterGame,
        eSound_Fail,
        eSound_NumberOf
    };
    static const char* const c_aszSoundNames[eSound_NumberOf];
    static constexpr const char* c_szGreenTick = "Game/Overlay/Penalties/GreenTick";
    static constexpr const char* c_szRedCross = "Game/Overlay/Penalties/RedCross";
    static constexpr const char* c_szTickCrossSprite = "LobbyScreen_CurrentGameList TickCross";

    char16_t m_cThousandsSeparator = u',';
    char16_t m_cVersusLetter = u'v';
    char16_t m_aszTexts[c_iNumTexts][c_iTextSize] = {};
    char16_t m_szNumberBuffer[c_iBufferSize] = {};
    char16_t m_szDateBuffer[c_iBufferSize] = {};
    QvTextureType* m_pGreenTick = nullptr;
    QvTextureType* m_pRedCross = nullptr;
    QvSpriteType* m_pTickCross = nullptr;
    QvSoundType* m_apSounds[eSound_NumberOf] = {};

    // The two marks, their sprite and the sounds; false at the first that
    // cannot be made, with nothing of them kept.
    bool Create();
    void Destroy();

    // A square of the size at (x, y), white at the alpha.
    void DrawTickOrCross(bool tick, float x, float y, float size, int32_t alpha);

    // At the UI volume (the swipe 20 dB and the appear sound 10 dB under
    // it); the entering-game sound at the in-game volume, from its start.
    void PlayPressButtonSound();
    void PlayFailSound();
    void PlayAppearSound();
    void PlaySwipeSound();
    void PlayEnterGameSound();
    // Any slot at the UI volume plus the offset; nothing before Create.
    void PlayUISound(ESound slot, int32_t offset = 0);

    // The separators of the given language and the 25 texts of the loaded
    // table.
    void Localise(int32_t language);
    const char16_t* GetText(ETextId id) const { return m_aszTexts[id]; }

    // Groups of three digits; a negative value is "-" and the grouped
    // magnitude. The result lives in the number buffer until the next call.
    const char16_t* FormatGroupedNumber(int64_t value);
};

extern CUICommon UICommon;

// Local time "DD-MM-YYYY hh:mm" in the date buffer until the next call.
const char16_t* FormatDateTime(int64_t seconds);

bool IsMostlyArabicText(const char16_t* text);

// Clamps between the two bounds, whichever is lower; the float bound is
// compared as a float and truncated toward zero where it is the limit.
void ClampIntBetweenBounds(int32_t& value, float floatBound, int32_t intBound);

// One argument of a language text's format.
struct SLocalisedArg {
    enum class EKind { Int, Unsigned, Double, Text } m_eKind;
    int64_t m_iValue = 0;
    double m_fValue = 0.0;
    std::u16string m_strText;

    SLocalisedArg(int32_t v) : m_eKind(EKind::Int), m_iValue(v) {}
    SLocalisedArg(uint32_t v) : m_eKind(EKind::Unsigned), m_iValue(v) {}
    SLocalisedArg(double v) : m_eKind(EKind::Double), m_fValue(v) {}
    SLocalisedArg(const char16_t* v) : m_eKind(EKind::Text), m_strText(v ? v : u"") {}
};

// A language text used as a format. `conversions` lists the conversions the
// key takes, in order ("s", "ud", ...); the text is formatted only when its
// own conversions are exactly those (each with its argument's type), else it
// is given back unformatted and reported once under "Local" with its key.
std::u16string FormatLocalisedText(const char16_t* key, const char16_t* text, const char* conversions,
                                   std::initializer_list<SLocalisedArg> args);

// The texts of the list cells: a count with its share of the games played,
// and a rank (the unranked text below 1).
std::u16string FormatGamesShareText(uint32_t count, uint32_t played);
std::u16string FormatRankText(int32_t rank);

// The colour at the alpha (0 to 255; beyond it clamped).
inline uint32_t ColourAtAlpha(uint32_t colour, int32_t alpha) {
    const uint32_t a = alpha < 0 ? 0u : alpha > 255 ? 255u : (uint32_t)alpha;
    return a << 24 | (colour & 0xFFFFFFu);
}

// Shows or hides the spinner's two arrows and its text together.
void SetHorizSpinnerVisible(QvHorizSpinnerInst* spinner, bool visible);

// Fills the driver's entries the shared helpers answer: their assets, the
// language-wide passes, the UI sounds and the version line.
void InstallUICommon();

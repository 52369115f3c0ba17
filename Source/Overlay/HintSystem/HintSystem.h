#pragma once
// Short gameplay hints shown one at a time in a line of text at the bottom
// of an online match's view. The match clears the active flag every frame
// and does not run the selection, so no hint is shown during a match; the
// selection stays ready for when it is called.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct QvTextBoxType;
struct QvTextBoxInst;

class CHintSystem {
public:
    static constexpr int32_t c_iNumKeys = 8; // "HST01" .. "HST08"
    static constexpr int32_t c_iNumChosen = 7; // "HST08" is loaded and never chosen
    static constexpr int32_t c_iChatControl = 10;

    static CHintSystem& Instance();

    // Appends the eight texts; two language changes give sixteen.
    void Localise();
    // At the end of every match.
    void Clear() { m_Texts.clear(); }
    // One frame of the selection: at a restart after play the next hint is
    // shown; in play of a half the overlay shows. Nothing while inactive or
    // with no texts.
    void Update();

    int32_t NumTexts() const { return (int32_t)m_Texts.size(); }
    const std::u16string& Text(int32_t i) const { return m_Texts[(size_t)i]; }
    int32_t CurrentIndex() const { return m_iCurrentIndex; }
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }
    bool WasInPlay() const { return m_bWasInPlay; }
    // Index, flags and texts to their first values (tests).
    void ResetState();

private:
    std::vector<std::u16string> m_Texts;
    int32_t m_iCurrentIndex = 0;
    bool m_bActive = true;
    bool m_bWasInPlay = false;
};

class CHintSystemOverlay {
public:
    static constexpr float c_fCharSize = 20.0f, c_fLineHeight = 20.0f;
    static constexpr uint32_t c_uTextColour = 0xFF00FF00;

    bool Init();
    void Release();
    void Reset() { m_bShown = false; }
    // The format's "%s" take the arguments in turn (nothing for a missing
    // one); laid out across the bottom of the screen in online play.
    void Show(const std::u16string& format, std::initializer_list<std::u16string> args = {});
    void Update();
    // Only in online play.
    void Render();

    bool IsShown() const { return m_bShown; }
    void SetShown(bool shown) { m_bShown = shown; }
    QvTextBoxInst* TextBox() const { return m_pText; }

private:
    QvTextBoxType* m_pType = nullptr;
    QvTextBoxInst* m_pText = nullptr;
    bool m_bShown = false;
};

extern CHintSystemOverlay HintSystemOverlay;

/*
 * Picks gameplay hints from localised texts and lays the chosen one out in a text box. CHintSystem
 * holds the texts and watches the match state; it hands its choice and a shown flag to the global
 * HintSystemOverlay, which owns the text box. Localise must have filled the texts before Update
 * does anything, and Init must have made the box before Show has an effect.
 */
#include "Overlay/HintSystem/HintSystem.h"

#include <cstdio>

#include "Application/Strings/MainStringTable.h"
#include "Control/BootCamp/BootCampTexts.h"
#include "Control/HumanControl/KeyBindings.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvInput/QvInput.h"

CHintSystemOverlay HintSystemOverlay;

namespace {

constexpr uint32_t c_uGrey = 0xFF808080;

// What the user presses to chat: the bound mouse button wins over the key.
std::u16string ChatInputName() {
    // A missing name table counts like a missing binding, so the result can be empty.
    const int32_t control = CHintSystem::c_iChatControl;
    const uint8_t button = KeyBindings.MouseButton(control);
    if (button != CKeyBindings::c_ucNone && QvInput.m_pMouseButtonNames) return QvInput.m_pMouseButtonNames[button];
    const uint8_t key = KeyBindings.Key(control);
    if (key != CKeyBindings::c_ucNone && QvInput.m_pKeyNames) return QvInput.m_pKeyNames[key];
    return u"";
}

} // namespace

CHintSystem& CHintSystem::Instance() {
    static CHintSystem instance;
    return instance;
}

void CHintSystem::Localise() {
    for (int32_t i = 1; i <= c_iNumKeys; ++i) {
        char16_t key[8] = u"HST0";
        // Overwrites the terminator after "HST0"; the array's zero-filled tail ends the new
        // string. For i = 3 the key is "HST03". One digit limits this to 9 keys.
        key[4] = char16_t(u'0' + i);
        const char16_t* text = MainFastFindString(key);
        // A text that isn't found still takes a slot, keeping positions in step with key numbers.
        m_Texts.emplace_back(text ? text : u"");
    }
}

void CHintSystem::ResetState() {
    m_Texts.clear();
    m_iCurrentIndex = 0;
    m_bActive = true;
    m_bWasInPlay = false;
}

void CHintSystem::Update() {
    // Returning here leaves the overlay's shown flag and m_bWasInPlay as they were.
    if (!m_bActive || m_Texts.empty()) return;
    const bool restart = GamePlayState.IsRestartBeingSetUp() || GamePlayState.IsRestartBeingTaken();
    if (restart && m_bWasInPlay) {
        // Index 7 ("HST08") wraps to 0 at once: its text is never chosen.
        m_iCurrentIndex = (m_iCurrentIndex + 1) % c_iNumChosen;
        const std::u16string& text = m_Texts[(size_t)m_iCurrentIndex % m_Texts.size()];
        if (m_iCurrentIndex == 2)
            HintSystemOverlay.Show(text, {ChatInputName()});
        else
            HintSystemOverlay.Show(text);
    }
    const bool inPlay = (GameState.State == eGameState_FirstHalf || GameState.State == eGameState_SecondHalf) &&
                        GamePlayState.State() == eGamePlay_InPlay;
    HintSystemOverlay.SetShown(inPlay);
    // Stored last, because the restart test above needs the previous call's value.
    m_bWasInPlay = inPlay;
}

bool CHintSystemOverlay::Init() {
    // Lets Init be repeated without losing the earlier box and type.
    Release();
    if (!QvTextBox.CreateType(m_pType, "Hint System Overlay")) return false;
    m_pType->SetFont(c_fCharSize, c_fCharSize, c_fLineHeight, c_uTextColour, c_uTextColour, c_uTextColour, c_uGrey);
    if (!m_pType->CreateInst(m_pText, "Hint System Overlay", 512)) return false;
    m_pText->m_iFormat = QvFontFormat_Centred;
    m_pText->m_iStyle = QvFontStyle_Bordered;
    m_pText->HasFrame = false;
    return true;
}

void CHintSystemOverlay::Release() {
    if (m_pText) m_pText->Release();
    m_pText = nullptr;
    if (m_pType) m_pType->Release();
    m_pType = nullptr;
}

void CHintSystemOverlay::Show(const std::u16string& format, std::initializer_list<std::u16string> args) {
    if (!m_pText) return;
    // A language text as the format: only its "%s" take anything.
    m_pText->SetText(FormatBootCampText(format, args).c_str());
    if (GameMode != eGameMode_OnlineMatch) return;
    // The height depends on wrapping, so a hidden pass at full width comes first to get the line
    // count. Two lines give a height of 40, putting the top 44 above the screen's bottom edge.
    const float width = (float)QvConfig.VirtualScreenWidth - 32.0f;
    m_pText->SetRect(16.0f, 0.0f, width, 0.0f);
    const bool visible = m_pText->TextIsVisible;
    m_pText->TextIsVisible = false;
    m_pText->Update();
    m_pText->Render();
    m_pText->TextIsVisible = visible;
    const float height = c_fLineHeight * (float)m_pText->m_iLineCount;
    m_pText->SetRect(16.0f, (float)QvConfig.VirtualScreenHeight - 4.0f - height, width, height);
}

void CHintSystemOverlay::Update() {
    if (m_bShown && m_pText) m_pText->Update();
}

void CHintSystemOverlay::Render() {
    if (m_bShown && m_pText && GameMode == eGameMode_OnlineMatch) m_pText->Render();
}

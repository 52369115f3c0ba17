/*
 * Shows a short column of timed chat lines and runs the edit boxes and function keys that send
 * chat. Incoming text enters through the Add methods, which build one line and push it into the
 * column with AddLine; DrawLines draws the column and counts its lines down. Outgoing text takes
 * another path: UpdateInput feeds the open box, and Submit or UpdateQuickChat hands the result to
 * CChatTextMessage without touching the column. m_eFocus says which box is open and decides where
 * keys go and what RenderInput draws. Times are counted in calls, so Update belongs once in each
 * frame.
 */
#include "Overlay/ChatText/ChatText.h"

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/WordFilter/BadWordFilter.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "Game/Game/Message/ChatTextMessage/ChatTextMessage.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "Team/Team.h"

SChatTextNeighbours ChatTextNeighbours;
CChatText ChatText;

namespace {

constexpr const char* c_szFile = "Source\\Overlay\\ChatText";

// The order carries meaning: entry i answers the function key F1 + i, and the team-only phrases
// must come first.
const char* const c_aszPresetKeys[CChatText::c_iNumPhrases] = {
    "DCPTATT", "DCPTDEF", "DCPTPTB", "DCPTSHO", "DCPTGG",  "DCPTGP",
    "DCPTNP",  "DCPTBRI", "DCPTNS",  "DCPTGT",  "DCPTUNL", "DCPTUNF",
};
// Entries 0 to 3, the keys F1 to F4, go to the team alone; the rest go to everyone.
constexpr int32_t c_iNumTeamOnlyPresets = 4;

// Copies at most `maxChars` characters and always terminates inside `size`.
void CopyCut(char16_t* out, int32_t size, const char16_t* text, int32_t maxChars) {
    int32_t i = 0;
    // maxChars leaves the terminator out while size includes it, and the smaller limit wins. A
    // caller that passes the same number for both, as LoadQuickChatPhrases does, gets size - 1
    // characters. Null text gives an empty string.
    const int32_t limit = maxChars < size - 1 ? maxChars : size - 1;
    for (; text && text[i] && i < limit; ++i) out[i] = text[i];
    out[i] = 0;
}

// "<first><between><second>", cut to the line's characters.
void Compose(char16_t (&out)[CChatText::c_iLineSize], const char16_t* first, const char16_t* between,
             const char16_t* second) {
    // Null parts count as empty, but `between` is not tested and must be a real string. The cut
    // comes after joining, so a long first part takes room from the second.
    std::u16string s = first ? first : u"";
    s += between;
    s += second ? second : u"";
    CopyCut(out, CChatText::c_iLineSize, s.c_str(), CChatText::c_iMaxLineChars);
}

// The test is made again for the return value, so that a caller can drop a bad slot even where the
// assert lets the run go on.
bool SlotInRange(const char* operation, int32_t iTeam, int32_t iPlayer) {
    GAME_ASSERT(iTeam >= 0 && iTeam < Team.eNumberOf, c_szFile, "[CChatText::%s] iTeam = %d out of range!", operation,
                iTeam);
    GAME_ASSERT(iPlayer >= 0 && iPlayer < Team_c_iMaxPlayers, c_szFile, "[CChatText::%s] iPlayer = %d out of range!",
                operation, iPlayer);
    return iTeam >= 0 && iTeam < CTeam::eNumberOf && iPlayer >= 0 && iPlayer < Team_c_iMaxPlayers;
}

// Only the sound is held back while the match is resimulating; the callers add their line either
// way.
void PlayNewLine() {
    if (!ChatTextNeighbours.IsResimulating()) ChatTextNeighbours.PlayNewLineSound();
}

// Zero until the hook is filled. The drawing code subtracts this from its x positions.
float OffsetX() { return ChatTextNeighbours.ScreenOffsetX.IsFilled() ? ChatTextNeighbours.ScreenOffsetX() : 0.0f; }

// The local team's outfield kit, as team chat is drawn.
void TeamColours(uint32_t& text, uint32_t& shadow) {
    // The colours come from the viewer's own team, not from the sender's slot.
    const int32_t team = ChatTextNeighbours.LocalTeam();
    text = Team.MainColour(team, CTeam::eKitType_Outfield);
    shadow = Team.PatternColour(team, CTeam::eKitType_Outfield);
}

} // namespace

bool CChatText::Init() {
    if (m_pType) return true;
    if (!QvEditBox.CreateType(m_pType, "New Text", 64)) {
        m_pType = nullptr;
        return false;
    }
    if (!m_pType->LoadSoundTypes("UI/HoverOverButton", "UI/PressButton", "UI/TypedChar", "UI/MovedCursor",
                                 "UI/AtLimit"))
        return false;
    m_pType->SetTextMargins(8, 8, 8, 8);
    m_pType->SetFont(c_fTextSize, c_fTextSize, c_uChatColour, c_uChatColour, c_uChatColour, 0xFF808080);
    if (!m_pType->CreateInst(m_pPlayerBox, "New Text", c_iPlayerCapacity)) return false;
    if (!m_pType->CreateInst(m_pSpectatorBox, "Spectator Text", c_iSpectatorCapacity)) return false;
    // Both boxes share one place and look, as only the one named by m_eFocus is drawn. They start
    // without focus, matching eFocus_None.
    for (QvEditBoxInst* box : {m_pPlayerBox, m_pSpectatorBox}) {
        box->SetRect(c_fBoxX, c_fBoxY, 1008, 36);
        box->m_iStyle = QvFontStyle_Bordered;
        box->m_uColour = 0x40FFFFFF;
        box->HasFocus = false;
        if (box->m_pSprite && QvGUI.m_pColourEffect) box->m_pSprite->SetEffectType(QvGUI.m_pColourEffect);
    }
    // A null result means success. A problem with the word list is only logged, and Init still
    // succeeds.
    if (const char* problem = TheBadWordFilter.Initialize("cache")) QvDebug.Output("[CChatText] (Init) %s\n", problem);
    return true;
}

// The boxes go before the type that created them. Clearing m_pType lets Init build everything
// again, and clearing the focus keeps UpdateInput from treating a released box as open.
void CChatText::Release() {
    if (m_pPlayerBox) m_pPlayerBox->Release();
    if (m_pSpectatorBox) m_pSpectatorBox->Release();
    if (m_pType) m_pType->Release();
    m_pPlayerBox = m_pSpectatorBox = nullptr;
    m_pType = nullptr;
    m_eFocus = eFocus_None;
}

// Zero frames are enough to hide a line, so its text may stay. Half-received spectator messages
// are dropped too; the edit boxes and their focus are left alone.
void CChatText::Reset() {
    for (SLine& line : m_aLines) line.iFramesLeft = 0;
    for (SHalf& half : m_aHalves) half = SHalf{};
    m_iCoolDown = 0;
    m_iTooSoon = 0;
}

void CChatText::Localise() {
    const char16_t* text = ChatTextNeighbours.FindText(u"CTOTSB");
    // A missing text becomes an empty one, so the notice is never drawn from null.
    m_szTooSoon = text ? text : u"";
}

void CChatText::LoadQuickChatPhrases() {
    for (int32_t i = 0; i < c_iNumPhrases; ++i) {
        const char* narrow = c_aszPresetKeys[i];
        // The keys are plain ASCII, so widening them one character at a time gives the form
        // FindText takes.
        const std::u16string key(narrow, narrow + std::char_traits<char>::length(narrow));
        const char16_t* text = ChatTextNeighbours.FindText(key.c_str());
        SChatTextSettings::SPhrase& phrase = ChatTextSettings.m_aPhrases[i];
        CopyCut(phrase.szText, SChatTextSettings::c_iPhraseSize, text ? text : u"", SChatTextSettings::c_iPhraseSize);
        phrase.bIsTeamChatOnly = i < c_iNumTeamOnlyPresets;
    }
}

// The newest line takes the bottom slot with its full time. The shift happens even when slots are
// blank, so a line that still has time left goes once c_iNumLines newer ones have arrived.
void CChatText::AddLine(const char16_t* text, uint32_t colour, uint32_t shadow) {
    // The column keeps its slots: the oldest falls out at the top.
    for (int32_t i = 0; i + 1 < c_iNumLines; ++i) m_aLines[i] = m_aLines[i + 1];
    SLine& line = m_aLines[c_iNumLines - 1];
    CopyCut(line.szText, c_iLineSize, text, c_iMaxLineChars);
    line.uTextColour = colour;
    line.uShadowColour = shadow;
    line.iFramesLeft = c_iLineFrames;
}

void CChatText::AddChatText(int32_t team, int32_t player, const char16_t* text, bool teamChat) {
    // A slot outside the tables names nobody: the line is reported and dropped.
    if (!SlotInRange("AddChatText", team, player)) return;
    const std::u16string name = PlayerAttribs.PlayerName(team, player);
    // Tested before anything is built, so an ignored player causes neither a line nor a sound.
    if (ChatTextNeighbours.IsIgnored(name.c_str())) return;
    // The filter works in place and the incoming text is const, hence the copy. It is cut first,
    // so the filter sees just what will be shown.
    char16_t said[c_iMaxChatChars + 1];
    CopyCut(said, c_iMaxChatChars + 1, text, c_iMaxChatChars);
    TheBadWordFilter.Filter(said);
    char16_t line[c_iLineSize];
    Compose(line, name.c_str(), u"> ", said);
    uint32_t colour = c_uChatColour, shadow = c_uBlack;
    if (teamChat) TeamColours(colour, shadow);
    AddLine(line, colour, shadow);
    PlayNewLine();
}

// Puts the quoted name before the text: a player Ann and the text "scored" give 'Ann' scored. The
// line is white on black whatever the team.
void CChatText::AddPlayerText(int32_t team, int32_t player, const char16_t* text) {
    if (!SlotInRange("AddPlayerText", team, player)) return;
    const std::u16string name = u"'" + PlayerAttribs.PlayerName(team, player) + u"'";
    char16_t line[c_iLineSize];
    Compose(line, name.c_str(), u" ", text);
    AddLine(line, c_uWhite, c_uBlack);
    PlayNewLine();
}

void CChatText::AddSpectatorName(int32_t userId, const char16_t* name) { AddSpectatorHalf(userId, name, true); }

void CChatText::AddSpectatorText(int32_t userId, const char16_t* text) { AddSpectatorHalf(userId, text, false); }

// A spectator's name and text arrive apart and are joined by user id, in either order. For user 7,
// the name finds no partner and takes a free record; the text then finds that record, completes
// the line and frees it.
void CChatText::AddSpectatorHalf(int32_t userId, const char16_t* part, bool isName) {
    // -1 marks a free record: it never matches, and a half that claims it is dropped.
    if (userId == -1) return;
    for (SHalf& half : m_aHalves) {
        if (half.iUserId != userId) continue;
        const bool otherFilled = isName ? half.szText[0] != 0 : half.szName[0] != 0;
        // A record that holds only the same kind of half is no partner. Two names in a row
        // therefore take two records, and the next text joins whichever comes first in the table.
        if (!otherFilled) continue;
        if (isName)
            CopyCut(half.szName, c_iNameSize, part, c_iMaxSpectatorNameChars);
        else
            CopyCut(half.szText, c_iHalfTextSize, part, c_iMaxSpectatorTextChars);
        if (ChatTextNeighbours.IsSpectating() || m_bCanShowSpectatorChat) {
            TheBadWordFilter.Filter(half.szText);
            char16_t line[c_iLineSize];
            Compose(line, half.szName, u"> ", half.szText);
            AddLine(line, c_uSpectatorColour, c_uBlack);
            PlayNewLine();
        }
        // Freed even when the line was not shown, or viewers without spectator chat would fill the
        // table with finished pairs.
        half = SHalf{};
        return;
    }
    // No partner was found, so the half waits in the first free record. With none free it is
    // dropped without a report.
    for (SHalf& half : m_aHalves) {
        if (half.iUserId != -1) continue;
        half.iUserId = userId;
        if (isName)
            CopyCut(half.szName, c_iNameSize, part, c_iMaxSpectatorNameChars);
        else
            CopyCut(half.szText, c_iHalfTextSize, part, c_iMaxSpectatorTextChars);
        return;
    }
}

void CChatText::Submit(EFocus box, const char16_t* text) {
    if (box == eFocus_None || !text || !text[0]) return;
    const std::optional<std::u16string> said = ChatTextNeighbours.ProcessText(text);
    // No result and an empty one are treated alike: there is nothing left to send.
    if (!said || said->empty()) return;
    if (box == eFocus_Player) {
        // The line is sent, not added to the column here.
        const int32_t team = ChatTextNeighbours.LocalTeam(), player = ChatTextNeighbours.LocalPlayer();
        if (m_bTeamChat)
            CChatTextMessage::TeamChatText(team, player, said->c_str());
        else
            CChatTextMessage::ChatText(team, player, said->c_str());
        return;
    }
    const int32_t id = ChatTextNeighbours.LogInPlayerID();
    // Two messages carry the same id, which is what AddSpectatorHalf needs to put them together
    // again.
    CChatTextMessage::SpectatorName(id, ChatTextNeighbours.LogInUserName());
    CChatTextMessage::SpectatorText(id, said->c_str());
}

// Both flags are written, so opening one box takes the focus from the other and the flags agree
// with m_eFocus, which UpdateInput relies on.
void CChatText::OpenBox(EFocus box) {
    m_eFocus = box;
    if (m_pPlayerBox) m_pPlayerBox->HasFocus = box == eFocus_Player;
    if (m_pSpectatorBox) m_pSpectatorBox->HasFocus = box == eFocus_Spectator;
    // The key that opened the box is not typed into it.
    ChatTextNeighbours.DropTypedCharacter();
}

void CChatText::CloseBoxes(bool empty) {
    for (QvEditBoxInst* box : {m_pPlayerBox, m_pSpectatorBox}) {
        if (!box) continue;
        box->HasFocus = false;
        if (empty) box->SetText(u"");
    }
    m_eFocus = eFocus_None;
    // Both copies of the key are cleared, so the Enter or Escape that closed the box is not acted
    // on again.
    ChatTextNeighbours.ClearLastKey();
    QvGUI.LastKey = 0;
}

void CChatText::UpdateInput() {
    const uint32_t key = ChatTextNeighbours.LastKey();
    // An open box takes the keys for itself: this branch returns before quick chat and the chat
    // controls. UpdateQuickChat's counters therefore stand still while someone types.
    if (m_eFocus != eFocus_None) {
        QvGUI.LastKey = key;
        for (QvEditBoxInst* box : {m_pPlayerBox, m_pSpectatorBox}) {
            if (!box) continue;
            // Set again before each update because the screen offset can change while the box is
            // open.
            box->m_Position.x = c_fBoxX - OffsetX();
            box->Update();
        }
        // A click elsewhere takes the focus from the box.
        QvEditBoxInst* open = m_eFocus == eFocus_Player ? m_pPlayerBox : m_pSpectatorBox;
        // Enter and Escape are left out because the box may give up its focus on them; returning
        // here would then lose the text before it was sent. After a click elsewhere the typed text
        // stays in the box, since CloseBoxes is not called.
        if (open && !open->HasFocus && key != c_uKeyEnter && key != c_uKeyEscape) {
            m_eFocus = eFocus_None;
            return;
        }
        if (key == c_uKeyEnter) {
            if (m_eFocus == eFocus_Player && m_pPlayerBox) Submit(eFocus_Player, m_pPlayerBox->m_pText);
            if (m_eFocus == eFocus_Spectator && m_pSpectatorBox) Submit(eFocus_Spectator, m_pSpectatorBox->m_pText);
            CloseBoxes(true);
            ChatTextNeighbours.ResetInactivity();
        } else if (key == c_uKeyEscape) {
            CloseBoxes(true);
        }
        return;
    }
    // Quick chat and the player's box need a team and a player to send from; the spectator's box
    // does not.
    const bool controlled = ChatTextNeighbours.LocalTeam() >= 0 && ChatTextNeighbours.LocalPlayer() >= 0;
    if (controlled) UpdateQuickChat();
    if (!ChatTextNeighbours.IsSpectating()) {
        if (!controlled) return;
        // With both controls down, chat to everyone wins. m_bTeamChat is set before the box opens,
        // as Submit and RenderInput both read it.
        if (ChatTextNeighbours.IsControlDown(c_iControlChat)) {
            m_bTeamChat = false;
            OpenBox(eFocus_Player);
        } else if (ChatTextNeighbours.IsControlDown(c_iControlTeamChat)) {
            m_bTeamChat = true;
            OpenBox(eFocus_Player);
        }
    } else if (ChatTextNeighbours.IsControlDown(c_iControlChat)) {
        OpenBox(eFocus_Spectator);
    }
}

void CChatText::UpdateQuickChat() {
    // Counted down before the key is tested, so after a phrase is sent the next is accepted
    // c_iCoolDownFrames calls later.
    if (m_iCoolDown > 0) --m_iCoolDown;
    if (!ChatTextNeighbours.IsSpectating()) {
        const uint32_t key = ChatTextNeighbours.LastKey();
        for (int32_t i = 0; i < c_iNumPhrases; ++i) {
            // The function keys' codes are consecutive: F3 is c_uKeyF1 + 2, which picks the third
            // phrase, a team-only one.
            if (key != c_uKeyF1 + uint32_t(i)) continue;
            if (m_iCoolDown < 1) {
                const SChatTextSettings::SPhrase& phrase = ChatTextSettings.m_aPhrases[i];
                const int32_t team = ChatTextNeighbours.LocalTeam(), player = ChatTextNeighbours.LocalPlayer();
                if (phrase.bIsTeamChatOnly)
                    CChatTextMessage::TeamChatText(team, player, phrase.szText);
                else
                    CChatTextMessage::ChatText(team, player, phrase.szText);
                m_iCoolDown = c_iCoolDownFrames;
            } else {
                // A press that comes too soon restarts the notice but does not lengthen the
                // cool-down.
                m_iTooSoon = c_iTooSoonFrames;
                ChatTextNeighbours.PlayFailSound();
            }
        }
    }
    // The notice is first drawn in the same call as the refused press, and its time runs down even
    // without a font.
    if (m_iTooSoon > 0) {
        --m_iTooSoon;
        if (QvGUI.m_pFontInst) {
            SetUIGlyphFontStyle(c_fTextSize, c_fTextSize, c_uWhite);
            QvGUI.m_pFontInst->RenderText_LeftJustified_Plain(c_fLineX - OffsetX(), c_fTooSoonY, m_szTooSoon);
        }
    }
}

void CChatText::DrawLines() {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    for (int32_t i = 0; i < c_iNumLines; ++i) {
        SLine& line = m_aLines[i];
        // An expired line leaves its row blank: the height comes from the slot's index, so the
        // lines below do not move up.
        if (line.iFramesLeft <= 0) continue;
        if (font) {
            SetUIGlyphFontStyle(c_fTextSize, c_fTextSize, line.uTextColour);
            font->m_uShadowColour = line.uShadowColour;
            // Peers' texts are drawn as they stand, never as a format.
            font->RenderText_LeftJustified_Bordered(c_fLineX - OffsetX(), c_fLineY + c_fLineStep * float(i),
                                                    line.szText);
            // The font instance is shared, so the shadow goes back to black for whoever draws
            // next.
            font->m_uShadowColour = c_uBlack;
        }
        // Outside the font test, so lines run out even when nothing can be drawn.
        --line.iFramesLeft;
    }
}

void CChatText::Update() {
    // These conditions hold back input alone. The lines are drawn and counted down in any state,
    // also before the game and behind the menu.
    if (GameState.State != eGameState_PreGame && ChatTextNeighbours.IsInSelectedShirt() &&
        !ChatTextNeighbours.IsGameMenuOpen())
        UpdateInput();
    DrawLines();
}

void CChatText::RenderInput() {
    if (m_eFocus == eFocus_Player && m_pPlayerBox) {
        uint32_t colour = c_uChatColour, shadow = c_uBlack;
        if (m_bTeamChat) TeamColours(colour, shadow);
        // The colours are written at each drawing because the same box serves both kinds of chat,
        // and the kind can change each time it opens. The whole arrays are filled, so the box
        // looks the same in whichever state it is drawn.
        for (uint32_t& c : m_pPlayerBox->m_Settings.m_auTextCol) c = colour;
        for (uint32_t& c : m_pPlayerBox->m_Settings.m_auShadowCol) c = shadow;
        m_pPlayerBox->Render();
    } else if (m_eFocus == eFocus_Spectator && m_pSpectatorBox) {
        for (uint32_t& c : m_pSpectatorBox->m_Settings.m_auTextCol) c = c_uSpectatorColour;
        for (uint32_t& c : m_pSpectatorBox->m_Settings.m_auShadowCol) c = c_uBlack;
        m_pSpectatorBox->Render();
    }
}

/*
 * Runs three modal dialogs for team recruitment: one writes an invitation to a player, one shows
 * an invitation that has arrived and sends back an answer, and one shows another player's
 * decision. Arriving data passes through Enqueue, which decodes it into a fixed-size queue, and
 * Process later moves the front record into m_Current and opens the dialog once no other overlay
 * or quick menu is up. m_bCurrent stays set from that moment until the user answers or presses OK,
 * and holds back the next record meanwhile. Answers and invitations leave through ServerOperation,
 * while opening and closing go through ScreenManager. The received invitation is also held back
 * during a game, whereas the decision is not.
 */
#include "FrontEnd/Overlays/Invitations/InvitationOverlays.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Backgrounds/GoldenStars.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/Game.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvQuickMenu.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "Team/SponsoredTeam.h"

CInvitePlayerToJoinTeamOverlay InvitePlayerToJoinTeamOverlay;
CPlayerInvitationToJoinTeamOverlay PlayerInvitationToJoinTeamOverlay;
CPlayerDecisionToJoinTeamOverlay PlayerDecisionToJoinTeamOverlay;

namespace {

namespace SC = ScreenContract;
using namespace ModalOverlayParts;
using UIWidgets::Free;
using UIWidgets::SetButtonLabel;
using SM = CScreenManager;

constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uAccepted = 0xFF40FF40, c_uDeclined = 0xFFFF4040;
// Horizontal layout of a row, relative to the dialog. A label ends 8 before the divider, at 236,
// and starts 200 earlier, at 36. The value starts at 256 and is 236 wide, so it ends at 492, where
// the right-hand divider line stands.
constexpr float c_fDivider = 244, c_fLabelW = 200, c_fValueX = 256, c_fValueW = 236;
constexpr float c_fCounterSize = 16;

// A wide field read byte by byte (it may lie at an odd offset), cut to the
// field's units and terminated.
template <size_t N>
void WideField(char16_t (&out)[N], const uint8_t* data, size_t offset, size_t units) {
    // One unit of out is kept back for the terminator, so a field that fills its whole width
    // without a zero still ends properly.
    const size_t n = std::min(units, N - 1);
    size_t i = 0;
    for (; i < n; ++i) {
        // Low byte first whatever the host's byte order: 0x41 0x01 gives 0x0141. Reading single
        // bytes also avoids an unaligned 16-bit access.
        const char16_t c = char16_t(data[offset + 2 * i] | data[offset + 2 * i + 1] << 8);
        if (c == 0) break;
        out[i] = c;
    }
    out[i] = 0;
}

// Reads a two-letter code into a terminated string. When the first byte is zero the second is
// ignored, so an empty code comes out as three zeros and not as a stray letter behind a
// terminator.
void CodeField(char (&out)[3], const uint8_t* data, size_t offset) {
    out[0] = char(data[offset]);
    out[1] = out[0] ? char(data[offset + 1]) : char(0);
    out[2] = 0;
}

int32_t ReadI32(const uint8_t* data, size_t offset) {
    uint32_t v = 0;
    // The copy makes an odd offset harmless, where a cast pointer would need alignment. Unlike
    // WideField, it takes the bytes in the host's order.
    std::memcpy(&v, data + offset, 4);
    return int32_t(v);
}

bool Divider(QvDialogBoxInst* d, float top, float bottom, QvVertDividerInst*& out) {
    if (!UIComponentFactory.CreateVertDivider(d, top, bottom, out, 3)) return false;
    const float xs[3] = {20, c_fDivider, 492};
    // Places the lines at the left edge, between label and value, and at the right edge. The
    // second bound keeps the loop inside the divider's own control array should it hold fewer than
    // three.
    for (int32_t i = 0; i < 3 && i < out->m_iControlCount; ++i) out->m_pControls[i].m_fX = xs[i];
    return true;
}

// A label right-justified before the divider.
void RowLabel(const CModalOverlay& o, float y, const char16_t* text) {
    if (QvGlyphFontInst* font = o.Font(16, c_uWhite); font && text)
        font->RenderText(o.X() + c_fDivider - 8 - c_fLabelW, o.Y() + y, c_fLabelW, text, QvFontFormat_RightJustified,
                         QvFontStyle_Shadowed, true);
}

// "Characters left" right-justified at the box's right edge, 20 above it.
void RenderCharactersLeft(const CModalOverlay& o, const QvRichEditBoxInst* box, float boxX, float boxY) {
    // A missing box counts as empty and shows 255. The length is capped before the subtraction, so
    // the count cannot go negative: 10 typed gives 245, 300 gives 0.
    const int32_t length = box ? box->m_iLength : 0;
    const std::u16string text = FormatLocalisedText(u"UITCR", UICommon.GetText(CUICommon::UITCR), "d",
                                                    {int32_t(255 - std::min(length, 255))});
    if (QvGlyphFontInst* font = o.Font(c_fCounterSize, c_uWhite))
        font->RenderText(o.X() + boxX, o.Y() + boxY - 20, 448, text.c_str(), QvFontFormat_RightJustified,
                         QvFontStyle_Shadowed, false);
}

// Nothing else is up: no overlay, no quick menu.
bool IsFree() { return ScreenManager.m_iOverlay == SM::eOverlay_None && !QvQuickMenu.IsAnyInstOpen(); }

// Puts a received message into a box the user just reads. The first line is reset because the same
// box serves one record after another, and a long message scrolled down would otherwise leave the
// next one starting part-way.
void ShowReadOnly(QvRichEditBoxInst* box, const char16_t* text) {
    if (!box) return;
    box->SetText(text);
    box->HasFocus = false;
    box->m_iFirstLine = 0;
}

} // namespace

// ---------------------------------------------------------------- records

bool SInvitation::Read(const uint8_t* data, uint32_t length, SInvitation& out) {
    // The exact length is the bounds check for the fixed offsets read below, so a new field or a
    // moved offset has to agree with c_uBytes.
    if (!data || length != c_uBytes) return false;
    SInvitation r;
    r.uFirst = data[0];
    r.uSecond = data[1];
    // The raw detail bytes start at offset 2, the same place as the two ids decoded next, so those
    // ids are held both in abDetails and as numbers.
    std::memcpy(r.abDetails, data + 2, c_uDetailsBytes);
    r.iTeamID = ReadI32(data, 2);
    r.iSecondID = ReadI32(data, 6);
    // The fields are packed without padding, which is why some offsets are odd: 16 units from 10
    // end at 42, the three-byte code ends at 45, and 24 units from there end at 93, where the
    // country code begins.
    WideField(r.szPlayer, data, 10, 16);
    CodeField(r.acSponsoredCode, data, 42);
    WideField(r.szTeam, data, 45, 24);
    CodeField(r.acCountry, data, 93);
    r.bEmblem = data[100] != 0;
    WideField(r.szMessage, data, 109, 256);
    // The caller's record is written last, so a rejected packet leaves it untouched.
    out = r;
    return true;
}

// Same scheme as the invitation: the exact length guards the offsets. The name takes 32 bytes from
// 6 to 37, the answer is the byte at 38, with any nonzero value meaning accepted, and the message
// starts at the odd offset 39.
bool SInviteDecision::Read(const uint8_t* data, uint32_t length, SInviteDecision& out) {
    if (!data || length != c_uBytes) return false;
    SInviteDecision r;
    WideField(r.szPlayer, data, 6, 16);
    r.bAccepted = data[38] != 0;
    WideField(r.szMessage, data, 39, 256);
    out = r;
    return true;
}

// ---------------------------------------------------------------- the queues

template <class TRecord>
bool TRecordQueue<TRecord>::Enqueue(const uint8_t* data, uint32_t length, const char16_t* fullTitle,
                                    const char16_t* fullText) {
    TRecord record;
    // Decoding comes before the check for room, so a malformed packet is dropped silently even
    // when the queue is full. The error dialog is for a valid record that finds no place, and that
    // record is lost.
    if (!TRecord::Read(data, length, record)) return false;
    if (iCount >= c_iSize) {
        GeneralDialog.QueueError(fullTitle, fullText);
        return false;
    }
    aRecords[iCount++] = record;
    return true;
}

// Takes the oldest record and opens the overlay for it. It does nothing while another overlay or a
// quick menu is open, while a record is still being dealt with, or when the queue is empty, so it
// can be called again and again. The caller owns the current flag and must clear it when the user
// has finished, or no later record will appear.
template <class TRecord>
void TRecordQueue<TRecord>::ShowNext(bool& current, TRecord& out, QvRichEditBoxInst* box, int32_t overlay) {
    if (!IsFree() || current || iCount == 0) return;
    out = aRecords[0];
    // Shifts the rest down one place to keep arrival order: with A, B, C queued, A goes to out and
    // B, C move to slots 0 and 1. The destination lies before the source, so the overlapping
    // forward move is valid. The count drops afterwards because the range still needs the old
    // value.
    std::move(aRecords + 1, aRecords + iCount, aRecords);
    --iCount;
    current = true;
    // The record, flag and message text are in place before the overlay is asked to open, so its
    // Show finds them ready.
    ShowReadOnly(box, out.szMessage);
    ScreenManager.ShowOverlay(overlay);
}

// ---------------------------------------------------------------- invite a player

CInvitePlayerToJoinTeamOverlay::CInvitePlayerToJoinTeamOverlay()
    : CModalOverlay({SM::eOverlay_InvitePlayerToJoinTeam, eDialog_DarkBlueTransparent, 256, 226, 512, 316,
                     eIcon_InvitePlayer, u"IPOSTIPJT", true}) {}

bool CInvitePlayerToJoinTeamOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!CreateDialog()) return false;
    QvDialogBoxInst* d = m_pDialog;
    // The two buttons are 140 wide with a gap of 8, from 112 to 400, which leaves 112 on either
    // side of the 512-wide dialog.
    const bool ok = Divider(d, 60, 96, m_pDivider) && f.CreateCommentsRichEditBox(d, 20, 142, m_pMessage) &&
                    f.CreateGreenRoundedTextButton(d, 112, 266, 140, eIcon_Cancel, m_pCancel) &&
                    f.CreateGreenRoundedTextButton(d, 260, 266, 140, eIcon_Accept, m_pInvite);
    if (!ok) return false;
    // 27 is the Escape key.
    m_pCancel->m_iHotKey1 = 27;
    return true;
}

// Frees the widgets in the reverse order of their creation, the dialog that holds them last.
void CInvitePlayerToJoinTeamOverlay::Destroy() {
    Free(m_pInvite);
    Free(m_pCancel);
    Free(m_pMessage);
    Free(m_pDivider);
    DestroyDialog();
}

// Sets whom the next invitation is for, so it has to run before the overlay is used: Render draws
// the name and country, and Process sends to the id. Both texts are copied, so the caller's
// buffers need not outlive the call.
void CInvitePlayerToJoinTeamOverlay::SetPlayer(int32_t playerId, const char16_t* name, const char* countryCode) {
    m_iPlayerID = playerId;
    CopyText(m_szPlayer, name);
    // The second letter is read after the first proves nonzero, so an empty string is not read
    // past its terminator. A null code gives the same empty result.
    const char code[3] = {countryCode ? countryCode[0] : char(0),
                          countryCode && countryCode[0] ? countryCode[1] : char(0), 0};
    std::memcpy(m_acCountry, code, sizeof code);
}

void CInvitePlayerToJoinTeamOverlay::Show() {
    FadeShow();
    // Focus is cleared before this box receives it; the other way round, the clearing could take
    // it away again.
    QvRichEditBox.ClearFocus();
    if (m_pMessage) {
        m_pMessage->SetText(u"");
        m_pMessage->HasFocus = true;
    }
}

void CInvitePlayerToJoinTeamOverlay::Hide() {
    if (m_pMessage) m_pMessage->HasFocus = false;
    FadeHide();
}

void CInvitePlayerToJoinTeamOverlay::Localise() {
    LocaliseHeading();
    if (m_pMessage && m_pMessage->m_pLabel) m_pMessage->m_pLabel->SetText(MainFastFindString(u"IPOSTIM"));
    SetButtonLabel(m_pCancel, u"IPOTBCA");
    SetButtonLabel(m_pInvite, u"IPOTBIN");
    // The order matters: entry 0 is the row label used by Render, and 1 to 3 are the tips for the
    // message, Cancel and Invite.
    const char16_t* keys[4] = {u"IPOHUN", u"IPOTTIM", u"IPOTTCA", u"IPOTTIN"};
    for (int32_t i = 0; i < 4; ++i) m_apszTexts[i] = MainFastFindString(keys[i]);
}

void CInvitePlayerToJoinTeamOverlay::Process() {
    if (!IsVisible()) return;
    if (Pressed(m_pCancel, "InvitePlayerToJoinTeamOverlay", "Cancel")) ScreenManager.CloseInvitePlayerToJoinTeamOverlay();
    if (Pressed(m_pInvite, "InvitePlayerToJoinTeamOverlay", "Invite")) {
        // The text is copied out and queued with the player's id before the overlay closes, since
        // Show empties the box the next time it opens.
        char16_t message[c_iMessageUnits];
        CopyText(message, m_pMessage->m_pText);
        ServerOperation.QueueInvitingPlayerToJoinTeam(m_iPlayerID, message);
        ScreenManager.CloseInvitePlayerToJoinTeamOverlay();
    }
}

void CInvitePlayerToJoinTeamOverlay::UpdateToolTips() {
    if (!IsVisible()) return;
    Tip(m_pMessage, m_apszTexts[1]);
    Tip(m_pCancel, m_apszTexts[2]);
    Tip(m_pInvite, m_apszTexts[3]);
}

void CInvitePlayerToJoinTeamOverlay::Render() {
    if (!IsVisible()) return;
    BeginRender();
    RowLabel(*this, 76, m_apszTexts[0]);
    if (Font(16, c_uWhite)) DrawCountryListCell(X() + c_fValueX, Y() + 76, c_fValueW, Alpha(), m_acCountry, m_szPlayer, false);
    RenderCharactersLeft(*this, m_pMessage, 20, 142);
    EndRender();
}

// ---------------------------------------------------------------- invitation received

CPlayerInvitationToJoinTeamOverlay::CPlayerInvitationToJoinTeamOverlay()
    : CModalOverlay({SM::eOverlay_PlayerInvitationToJoinTeam, eDialog_DarkBlueTransparent, 256, 134, 512, 500,
                     eIcon_InvitePlayer, u"PIOSTPIJT", true}) {}

bool CPlayerInvitationToJoinTeamOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!CreateDialog()) return false;
    QvDialogBoxInst* d = m_pDialog;
    bool ok = Divider(d, 56, 136, m_pDivider) && f.CreateCommentsRichEditBox(d, 20, 174, m_pMessage) &&
              f.CreateCommentsRichEditBox(d, 20, 326, m_pReply) &&
              f.CreateGreenRoundedTextButton(d, 112, 450, 140, eIcon_Accept, m_pAccept) &&
              f.CreateGreenRoundedTextButton(d, 260, 450, 140, eIcon_Cancel, m_pDecline);
    if (!ok) return false;
    // The sender's message is for reading; the reply box below it stays editable and gets the
    // focus in Show.
    m_pMessage->IsEnabled = false;
    return true;
}

void CPlayerInvitationToJoinTeamOverlay::Destroy() {
    Free(m_pDecline);
    Free(m_pAccept);
    Free(m_pReply);
    Free(m_pMessage);
    Free(m_pDivider);
    DestroyDialog();
}

void CPlayerInvitationToJoinTeamOverlay::Show() {
    FadeShow();
    QvRichEditBox.ClearFocus();
    if (m_pReply) {
        m_pReply->SetText(u"");
        m_pReply->HasFocus = true;
    }
}

void CPlayerInvitationToJoinTeamOverlay::Hide() {
    if (m_pReply) m_pReply->HasFocus = false;
    FadeHide();
}

void CPlayerInvitationToJoinTeamOverlay::Localise() {
    LocaliseHeading();
    if (m_pMessage && m_pMessage->m_pLabel) m_pMessage->m_pLabel->SetText(MainFastFindString(u"PIOSTIM"));
    if (m_pReply && m_pReply->m_pLabel) m_pReply->m_pLabel->SetText(MainFastFindString(u"PIOSTRM"));
    SetButtonLabel(m_pAccept, u"PIOTBAC");
    SetButtonLabel(m_pDecline, u"PIOTBDE");
    const char16_t* tips[3] = {u"PIOTTRM", u"PIOTTAC", u"PIOTTDE"};
    for (int32_t i = 0; i < 3; ++i) m_apszTips[i] = MainFastFindString(tips[i]);
}

bool CPlayerInvitationToJoinTeamOverlay::Enqueue(const uint8_t* data, uint32_t length) {
    return m_Queue.Enqueue(data, length, u"Player Invitation To Join Team Overlay",
                           u"The player invitation to join team|overlay queue is full!");
}

// True while the player has a current game and is either in its pre-game stage or already entered.
// A game id of -1 means none, and then nothing is held. Process, UpdateToolTips, UpdateWidgets and
// Render all stop on this, but Enqueue does not, so invitations keep collecting during a game and
// appear after it.
bool CPlayerInvitationToJoinTeamOverlay::IsHeld() {
    return NetworkGame.GetCurrentGameID() != -1 && (ScreenManager.m_bPreGame || Game.IsGameEntered());
}

// Sends the answer with the two ids from the invitation on display, so m_Current must still hold
// that record. Clearing m_bCurrent lets ShowNext take the next invitation once no overlay is up.
void CPlayerInvitationToJoinTeamOverlay::Respond(bool accept) {
    char16_t reply[257];
    CopyText(reply, m_pReply ? m_pReply->m_pText : u"");
    ServerOperation.QueueRespondingToInvite(m_Current.iTeamID, m_Current.iSecondID, reply, accept);
    m_bCurrent = false;
    ScreenManager.ClosePlayerInvitationToJoinTeamOverlay();
}

void CPlayerInvitationToJoinTeamOverlay::Process() {
    if (IsHeld()) return;
    // Has to come before the visibility test: it is what opens the overlay from its hidden state.
    m_Queue.ShowNext(m_bCurrent, m_Current, m_pMessage, m_Look.iOverlay);
    if (!IsVisible() || !m_bCurrent) return;
    // The chain lets one answer through per pass, so an invitation is not both accepted and
    // declined if the two buttons report a press together.
    if (Pressed(m_pAccept, "PlayerInvitationToJoinTeamOverlay", "Accept"))
        Respond(true);
    else if (Pressed(m_pDecline, "PlayerInvitationToJoinTeamOverlay", "Decline"))
        Respond(false);
}

void CPlayerInvitationToJoinTeamOverlay::UpdateToolTips() {
    if (IsHeld() || !IsVisible()) return;
    Tip(m_pReply, m_apszTips[0]);
    Tip(m_pAccept, m_apszTips[1]);
    Tip(m_pDecline, m_apszTips[2]);
}

void CPlayerInvitationToJoinTeamOverlay::UpdateWidgets() {
    if (IsHeld() || !IsVisible()) return;
    // Focus is taken from the read-only box before the dialog's update, so it does not compete
    // with the reply box for typing.
    if (m_pMessage) m_pMessage->HasFocus = false;
    UpdateDialog();
}

void CPlayerInvitationToJoinTeamOverlay::Render() {
    if (IsHeld() || !IsVisible()) return;
    BeginRender();
    const char16_t* labels[3] = {MainFastFindString(u"PIOHTTN"), MainFastFindString(u"PIOHTMA"),
                                 MainFastFindString(u"PIOHTCO")};
    const float ys[3] = {64, 89, 114};
    for (int32_t i = 0; i < 3; ++i) RowLabel(*this, ys[i], labels[i]);
    // Tells the sponsored team cell whether to use emblems, and also decides on the large emblem
    // further down, which needs the invitation's own flag as well.
    const bool emblems = SponsoredTeam.IsInUse();
    if (Font(16, c_uWhite)) {
        const float x = X() + c_fValueX;
        DrawTeamListCell(x, Y() + ys[0], c_fValueW, Alpha(), m_Current.szTeam, false, true);
        DrawSponsoredTeamListCell(x, Y() + ys[1], c_fValueW, Alpha(), m_Current.acSponsoredCode, m_Current.szPlayer,
                                  false, emblems);
        DrawCountryListCell(x, Y() + ys[2], c_fValueW, Alpha(), m_Current.acCountry,
                            CountryTable.GetCountryName(m_Current.acCountry), false);
    }
    RenderCharactersLeft(*this, m_pReply, 20, 326);
    if (m_Current.bEmblem && emblems)
        SponsoredTeam.RenderEmblem(X() + 370, Y() + 45, 128, 128, ColourAtAlpha(c_uWhite, Alpha()),
                                   CSponsoredTeam::GetTeamIndexFromCode(m_Current.acSponsoredCode));
    EndRender();
    if (!m_Current.bEmblem) return;
    // The match's sequence stays as it was: the stars draw from their own.
    const uint32_t saved = RndSeed;
    // Swaps the overlay's own seed into the shared generator for two draws, stores the advanced
    // value for the next frame, then restores the shared one. Without the store, the star would
    // appear at the same spot every frame.
    RndSeed = m_uStarSeed;
    // The ranges keep the star's starting point inside the emblem's 128 by 128 square at 370, 45:
    // x stays 14 from either side, and y runs from 60 to 160 within 45 to 173.
    const float sx = QvRndFloatRange(384, 484), sy = QvRndFloatRange(60, 160);
    m_uStarSeed = RndSeed;
    RndSeed = saved;
    GoldenStars.Emit(X() + sx, Y() + sy, 1, 0.5f, 2.5f, 1.5f, 2.0f);
}

// ---------------------------------------------------------------- decision received

CPlayerDecisionToJoinTeamOverlay::CPlayerDecisionToJoinTeamOverlay()
    : CModalOverlay({SM::eOverlay_PlayerDecisionToJoinTeam, eDialog_DarkBlueTransparent, 256, 206, 512, 356,
                     eIcon_InvitePlayer, u"PDOSTPDJT", true}) {}

bool CPlayerDecisionToJoinTeamOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!CreateDialog()) return false;
    QvDialogBoxInst* d = m_pDialog;
    const bool ok = Divider(d, 60, 96, m_pDivider) && f.CreateCommentsRichEditBox(d, 20, 182, m_pMessage) &&
                    f.CreateGreenRoundedTextButton(d, 186, 306, 140, eIcon_Accept, m_pOk);
    if (!ok) return false;
    m_pMessage->IsEnabled = false;
    // Enter (13) and Escape (27) both press OK, the dialog's sole button.
    m_pOk->m_iHotKey1 = 13;
    m_pOk->m_iHotKey2 = 27;
    return true;
}

void CPlayerDecisionToJoinTeamOverlay::Destroy() {
    Free(m_pOk);
    Free(m_pMessage);
    Free(m_pDivider);
    DestroyDialog();
}

void CPlayerDecisionToJoinTeamOverlay::Show() { FadeShow(); }
void CPlayerDecisionToJoinTeamOverlay::Hide() { FadeHide(); }

void CPlayerDecisionToJoinTeamOverlay::Localise() {
    LocaliseHeading();
    if (m_pMessage && m_pMessage->m_pLabel) m_pMessage->m_pLabel->SetText(MainFastFindString(u"PDOSTRM"));
    SetButtonLabel(m_pOk, u"PDOTBOK");
    // Entry 0 is the row label, 1 the accepted text and 2 the declined text; Render picks between
    // the last two by index.
    const char16_t* keys[3] = {u"PDOHUN", u"PDOTIA", u"PDOTID"};
    for (int32_t i = 0; i < 3; ++i) m_apszTexts[i] = MainFastFindString(keys[i]);
}

bool CPlayerDecisionToJoinTeamOverlay::Enqueue(const uint8_t* data, uint32_t length) {
    return m_Queue.Enqueue(data, length, u"Player Decision To Join Team Overlay",
                           u"The player decision to join team|overlay queue is full!");
}

void CPlayerDecisionToJoinTeamOverlay::Process() {
    // Called on every pass, visible or not, because a waiting decision opens the overlay from
    // here. There is no hold for a running game, unlike with invitations.
    m_Queue.ShowNext(m_bCurrent, m_Current, m_pMessage, m_Look.iOverlay);
    if (!IsVisible() || !m_bCurrent) return;
    if (Pressed(m_pOk, "PlayerDecisionToJoinTeamOverlay", "OK")) {
        ScreenManager.ClosePlayerDecisionToJoinTeamOverlay();
        // Releases the slot, so the next queued decision can be shown as soon as no overlay or
        // quick menu is open.
        m_bCurrent = false;
    }
}

void CPlayerDecisionToJoinTeamOverlay::UpdateWidgets() {
    if (!IsVisible()) return;
    if (m_pMessage) m_pMessage->HasFocus = false;
    UpdateDialog();
}

void CPlayerDecisionToJoinTeamOverlay::Render() {
    if (!IsVisible()) return;
    BeginRender();
    RowLabel(*this, 76, m_apszTexts[0]);
    if (QvGlyphFontInst* font = Font(16, c_uWhite))
        font->RenderTextFitted_LeftJustified_Shadowed(X() + c_fValueX, Y() + 76, c_fValueW, m_Current.szPlayer);
    const bool accepted = m_Current.bAccepted;
    // The answer selects colour and text together: an accepted invitation takes c_uAccepted and
    // entry 1, a declined one c_uDeclined and entry 2. The line is left out if the font or the
    // text is missing, for instance before Localise has run.
    if (QvGlyphFontInst* font = Font(24, accepted ? c_uAccepted : c_uDeclined); font && m_apszTexts[accepted ? 1 : 2])
        font->RenderText_PointCentred_Shadowed(X() + m_Look.fWidth / 2, Y() + 114, m_apszTexts[accepted ? 1 : 2]);
    EndRender();
}

// The team invitation overlays: their records as the listeners deliver
// them, and in the whole front end logged in against the test services the
// two queues, the invitations held through the pre-game and a match, the
// answers sent back and the reply's characters-left counter.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../../MyScreens/MyScreensRunFixture.h"
#include "../OverlayRunSupport.h"
#include "FrontEnd/Backgrounds/GoldenStars.h"
#include "FrontEnd/Overlays/Invitations/InvitationOverlays.h"
#include "Game/Game/Game.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "QvSystem/QvGUI/QvRichEditBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {

using namespace MyScreensRun;
using namespace OverlayRun;
using SM = CScreenManager;
using Bytes = std::vector<uint8_t>;

// Writes the text low byte first, at most units of it, and adds no terminator. A shorter text ends
// at the zeros the buffer was filled with; one that fills its field has no end of its own. Nothing
// checks the buffer's size here, so the caller makes sure that at + 2 * units fits.
void PutWide(Bytes& b, size_t at, const std::u16string& text, size_t units) {
    for (size_t i = 0; i < units && i < text.size(); ++i) {
        b[at + 2 * i] = uint8_t(text[i]);
        b[at + 2 * i + 1] = uint8_t(text[i] >> 8);
    }
}

// The cast to uint32_t comes before the shift, so a negative value gives its two's complement
// bytes, lowest first.
void PutI32(Bytes& b, size_t at, int32_t v) {
    for (int32_t i = 0; i < 4; ++i) b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// Builds an invitation record of a chosen size. The fields lie back to back with odd offsets among
// them: the player's 16 units fill bytes 10 to 41, the team's 24 fill 45 to 92, and the message's
// 256 fill 109 to 620, which makes 621 bytes. The emblem byte at 100 stays 0 until a test sets it.
Bytes Invitation(int32_t teamId, int32_t secondId, const std::u16string& player, const std::u16string& message,
                 size_t size = SInvitation::c_uBytes) {
    Bytes b(size, 0);
    // A record too short for the fields stays all zeros, since the writes below would run past its
    // end. A longer one is filled in as usual, so its size is the one thing wrong with it.
    if (size < SInvitation::c_uBytes) return b;
    b[0] = 197;
    PutI32(b, 2, teamId);
    PutI32(b, 6, secondId);
    PutWide(b, 10, player, 16);
    std::memcpy(&b[42], "ab", 2);
    PutWide(b, 45, u"Team", 24);
    std::memcpy(&b[93], "fr", 2);
    PutWide(b, 109, message, 256);
    return b;
}

// Builds the answer to an invitation: the player's 16 units in bytes 6 to 37, the choice at 38,
// and the message from 39 to 550, 551 bytes in all. As with Invitation, a buffer too short for
// this is returned as zeros.
Bytes Decision(const std::u16string& player, bool accepted, const std::u16string& message,
               size_t size = SInviteDecision::c_uBytes) {
    Bytes b(size, 0);
    if (size < SInviteDecision::c_uBytes) return b;
    PutWide(b, 6, player, 16);
    b[38] = accepted ? 1 : 0;
    PutWide(b, 39, message, 256);
    return b;
}

// Records are taken at their exact sizes only, every text ends inside its
// field, the decision's message is read from its odd offset.
TEST(InvitationRecords, SizesFieldsAndTerminators) {
    SInvitation inv;
    // One byte too few and one too many around the exact 621, and an empty record.
    for (size_t size : {size_t(0), size_t(620), size_t(622)}) {
        const Bytes b = Invitation(7, 8, u"Ann", u"Hi", size);
        EXPECT_FALSE(SInvitation::Read(b.data(), uint32_t(b.size()), inv)) << size;
    }
    EXPECT_FALSE(SInvitation::Read(nullptr, SInvitation::c_uBytes, inv));
    // Both texts are longer than their fields. PutWide cuts the 18 letters to 16 and the 300 units
    // to 256, so neither field holds a terminator and the reader has to add one after the last
    // unit.
    Bytes b = Invitation(7, 8, u"ABCDEFGHIJKLMNOPQR", std::u16string(300, u'm'));
    std::memcpy(&b[42], "xyz", 3); // a code without its terminator
    ASSERT_TRUE(SInvitation::Read(b.data(), uint32_t(b.size()), inv));
    EXPECT_EQ(inv.iTeamID, 7);
    EXPECT_EQ(inv.iSecondID, 8);
    EXPECT_EQ(std::u16string(inv.szPlayer), u"ABCDEFGHIJKLMNOP");
    // The code's field is three bytes with the last kept for the terminator, so "xyz" is read as
    // "xy". The player's name, by contrast, keeps all 16 of its units.
    EXPECT_EQ(std::string(inv.acSponsoredCode), "xy");
    EXPECT_EQ(std::u16string(inv.szTeam), u"Team");
    EXPECT_EQ(std::string(inv.acCountry), "fr");
    EXPECT_EQ(std::u16string(inv.szMessage), std::u16string(256, u'm'));
    EXPECT_EQ(inv.uFirst, 197);
    EXPECT_FALSE(inv.bEmblem);
    // The same record is read again into the same object, so the emblem is seen to follow this
    // byte alone.
    b[100] = 1;
    ASSERT_TRUE(SInvitation::Read(b.data(), uint32_t(b.size()), inv));
    EXPECT_TRUE(inv.bEmblem);

    SInviteDecision d;
    for (size_t size : {size_t(550), size_t(552)}) {
        const Bytes r = Decision(u"Cal", true, u"Yes", size);
        EXPECT_FALSE(SInviteDecision::Read(r.data(), uint32_t(r.size()), d)) << size;
    }
    const Bytes r = Decision(u"Cal", true, u"\u00e9t\u00e9 ok");
    ASSERT_TRUE(SInviteDecision::Read(r.data(), uint32_t(r.size()), d));
    EXPECT_EQ(std::u16string(d.szPlayer), u"Cal");
    EXPECT_TRUE(d.bAccepted);
    EXPECT_EQ(std::u16string(d.szMessage), u"\u00e9t\u00e9 ok");
}


// True when at least one text contains the part. The dialogs are matched this way so that a test
// need not spell out a whole message.
bool Has(const std::vector<std::u16string>& texts, const std::u16string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::u16string& t) { return t.find(part) != t.npos; });
}

class InvitationOverlaysTest : public MyScreensRunFixture {
protected:
    // The screen manager and the game are globals that outlive a test. A run that stops between
    // two stages could leave either flag set and hold back the invitations of the next test, so
    // both are cleared before the fixture's own teardown.
    void TearDown() override {
        ScreenManager.m_bPreGame = false;
        Game.SetGameEntered(false);
        MyScreensRunFixture::TearDown();
    }
};


// Types the name, Tab, the password and Return. The tests wait for the News screen instead of
// relying on these numbers for when the log-in is done.
const std::string c_strLogIn = "40 type \"amy\"\n42 key Tab\n44 type \"amy-pass\"\n54 key Return\n";

// Of 65 invitations in one frame the 65th is refused with the full-queue
// error; the 64 show one after another in their order, each answer sent
// with its record's two ids, the reply and the choice. So too for decisions.
TEST_F(InvitationOverlaysTest, SixtyFourWaitTheSixtyFifthIsRefused) {
    // Stage 0 waits for the News screen, 1 lets 60 frames pass and fills both queues, 2 answers
    // what shows, and 3 means that 64 of each kind were seen.
    int32_t at = -1, stage = 0;
    std::vector<int32_t> shownTeams;
    std::vector<std::u16string> shownDecisions, dialogs;
    int32_t refusedInvitation = -1, refusedDecision = -1;
    CPlayerInvitationToJoinTeamOverlay& inv = PlayerInvitationToJoinTeamOverlay;
    CPlayerDecisionToJoinTeamOverlay& dec = PlayerDecisionToJoinTeamOverlay;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (stage == 0 && ScreenManager.m_iMainScreen == SM::eScreen_News) {
            stage = 1;
            at = frame;
        }
        if (stage == 1 && frame == at + 60) {
            // The last refused index is what is kept, so 64 alone would not rule out an earlier
            // refusal. The comparison of the shown teams with 1000 to 1063 further down does that.
            for (int32_t i = 0; i < 65; ++i) {
                const Bytes b = Invitation(1000 + i, 2000 + i, u"P", u"Join us");
                if (!inv.Enqueue(b.data(), uint32_t(b.size()))) refusedInvitation = i;
            }
            for (int32_t i = 0; i < 65; ++i) {
                // Gives neighbouring records different names, because a new decision is recognised
                // by its name changing. Index 0 gives "DAa"; index 63 gives 63 % 26 = 11 and 63 /
                // 26 = 2, so "DLc".
                const Bytes b = Decision(u"D" + std::u16string(1, char16_t(u'A' + i % 26)) +
                                             std::u16string(1, char16_t(u'a' + i / 26)),
                                         i % 2 == 0, u"");
                if (!dec.Enqueue(b.data(), uint32_t(b.size()))) refusedDecision = i;
            }
            stage = 2;
        }
        if (stage < 2) return;
        // TakeDialogs also cancels what it returns, so the texts are gathered frame by frame; a
        // later call would not find them again.
        const std::vector<std::u16string> now = TakeDialogs();
        dialogs.insert(dialogs.end(), now.begin(), now.end());
        if (dec.m_bCurrent && dec.IsVisible() && ScreenManager.m_iOverlay == SM::eOverlay_PlayerDecisionToJoinTeam) {
            // A press is seen by this frame's Process, unless an operation holds the frame back.
            if (shownDecisions.empty() || shownDecisions.back() != dec.m_Current.szPlayer)
                shownDecisions.push_back(dec.m_Current.szPlayer);
            // Pressed again on every frame the decision stays up, while its name is recorded once.
            // A press that a held frame misses is thus repeated.
            dec.m_pOk->IsSelected = true;
        }
        if (inv.m_bCurrent && inv.IsVisible() && ScreenManager.m_iOverlay == SM::eOverlay_PlayerInvitationToJoinTeam) {
            // The team ids differ from record to record, so a changed id marks the next
            // invitation. The list's size then picks the button: 1 is odd and accepts team 1000, 2
            // is even and declines team 1001.
            if (shownTeams.empty() || shownTeams.back() != inv.m_Current.iTeamID) {
                shownTeams.push_back(inv.m_Current.iTeamID);
                // The first invitation alone gets a reply, so the empty text expected in the
                // second answer shows that the reply box is cleared between records.
                if (shownTeams.size() == 1) inv.m_pReply->SetText(u"On my way");
            }
            (shownTeams.size() % 2 ? inv.m_pAccept : inv.m_pDecline)->IsSelected = true;
        }
        // Reached when the last of each has been shown, which does not yet mean that its answer
        // was sent.
        if (shownTeams.size() == 64 && shownDecisions.size() == 64) stage = 3;
    };
    ASSERT_EQ(Run(c_strLogIn, 1100), FrontEndRun::eExit_Done) << Tail(m_Out.str());
    EXPECT_EQ(refusedInvitation, 64);
    EXPECT_EQ(refusedDecision, 64);
    EXPECT_TRUE(Has(dialogs, u"The player invitation to join team|overlay queue is full!"));
    EXPECT_TRUE(Has(dialogs, u"The player decision to join team|overlay queue is full!"));
    // Has to be an ASSERT: the loop and the front and back calls below index lists that would be
    // too short had stage 3 not been reached.
    ASSERT_EQ(stage, 3) << shownTeams.size() << " " << shownDecisions.size();
    for (int32_t i = 0; i < 64; ++i) EXPECT_EQ(shownTeams[i], 1000 + i);
    EXPECT_EQ(shownDecisions.front(), u"DAa");
    EXPECT_EQ(shownDecisions.back(), u"DLc");
    const std::vector<SStart> answers = Starts(CSO::eType_RespondingToInvite);
    ASSERT_GE(answers.size(), 2u);
    EXPECT_EQ(answers[0].params.RespondingToInvite.aiValues[0], 1000);
    EXPECT_EQ(answers[0].params.RespondingToInvite.aiValues[1], 2000);
    EXPECT_EQ(std::u16string(answers[0].params.RespondingToInvite.szText), u"On my way");
    EXPECT_EQ(answers[0].params.RespondingToInvite.bFlag, 1);
    EXPECT_EQ(answers[1].params.RespondingToInvite.aiValues[0], 1001);
    EXPECT_EQ(std::u16string(answers[1].params.RespondingToInvite.szText), u"");
    EXPECT_EQ(answers[1].params.RespondingToInvite.bFlag, 0);
}

// Through the listeners: an invitation that arrives in the pre-game waits
// through it and through a match, a decision shows at once; the invitation
// shows once the game is left, with a golden star every frame for its
// emblem, and a 255-character reply leaves 0 characters.
TEST_F(InvitationOverlaysTest, InvitationsWaitOutTheGameDecisionsDoNot) {
    // The frame held in at is moved at each change of stage, so decisionAt counts from the arrival
    // of the records and invitationAt from the moment the game is left.
    int32_t at = -1, stage = 0, decisionAt = -1, invitationAt = -1;
    std::vector<int32_t> overlaysWhileHeld;
    std::u16string decisionPlayer, invitingPlayer, team, message;
    bool accepted = false, emblem = false;
    int32_t starsBefore = -1, starsAfter = -1;
    CPlayerInvitationToJoinTeamOverlay& inv = PlayerInvitationToJoinTeamOverlay;
    CPlayerDecisionToJoinTeamOverlay& dec = PlayerDecisionToJoinTeamOverlay;
    m_Seen.eachFrame = [&](int32_t frame) {
        const int32_t overlay = ScreenManager.m_iOverlay;
        switch (stage) {
        case 0:
            if (ScreenManager.m_iMainScreen != SM::eScreen_News) return;
            stage = 1;
            at = frame;
            return;
        case 1:
            if (frame != at + 60) return;
            // The network game keeps a current game id from its start (never -1 after it).
            EXPECT_NE(NetworkGame.GetCurrentGameID(), -1);
            // Set before the two pushes, so that both records arrive with the pre-game already on.
            ScreenManager.m_bPreGame = true;
            EXPECT_TRUE(m_pServices->PushTeamInvite("amy", eTeam, eBen, u"Come and play", 1));
            EXPECT_TRUE(m_pServices->PushTeamInviteAnswer("amy", eTeam, eCal, 1, u"Glad to"));
            stage = 2;
            at = frame;
            return;
        case 2: // the pre-game: the decision shows, the invitation waits
            if (overlay == SM::eOverlay_PlayerDecisionToJoinTeam && dec.IsVisible()) {
                if (decisionAt < 0) {
                    decisionAt = frame - at;
                    decisionPlayer = dec.m_Current.szPlayer;
                    accepted = dec.m_Current.bAccepted;
                }
                dec.m_pOk->IsSelected = true;
            } else if (decisionAt >= 0) {
                // Overlays are noted once the decision has been seen and is no longer showing.
                // That covers the rest of the pre-game and the whole match, the stretch in which
                // the invitation must stay away.
                overlaysWhileHeld.push_back(overlay);
            }
            // Both flags change in the same frame. A frame with neither set would count as being
            // out of the game and could let the waiting invitation through.
            if (frame == at + 100) {
                ScreenManager.m_bPreGame = false;
                Game.SetGameEntered(true);
            }
            if (frame == at + 160) {
                Game.SetGameEntered(false);
                stage = 3;
                at = frame;
            }
            return;
        case 3: // the game left
            // The check on invitationAt makes this run once, on the first frame the invitation is
            // visible; a second pass would move the start of the star count.
            if (overlay == SM::eOverlay_PlayerInvitationToJoinTeam && inv.IsVisible() && invitationAt < 0) {
                invitationAt = frame - at;
                invitingPlayer = inv.m_Current.szPlayer;
                team = inv.m_Current.szTeam;
                message = inv.m_Current.szMessage;
                emblem = inv.m_Current.bEmblem;
                // Fills the reply with 255 characters, which the script's wait for "Characters
                // left: 0" depends on.
                inv.m_pReply->SetText(std::u16string(255, u'r').c_str());
                starsBefore = GoldenStars.Next();
            }
            // Exactly ten frames after the first reading: an invitation seen at 5 is read again at
            // 15.
            if (invitationAt >= 0 && frame == at + invitationAt + 10) {
                starsAfter = GoldenStars.Next();
                stage = 4;
            }
            return;
        default: return;
        }
    };
    // The counter of the reply typed to its end, drawn once the invitation shows.
    const std::string script = c_strLogIn + "55 await texts \"Characters left: 0\" within 400\n";
    ASSERT_EQ(Run(script, 450), FrontEndRun::eExit_Done) << Tail(m_Out.str());
    ASSERT_GE(decisionAt, 0);
    // Well inside the 100 frames of the pre-game, so the decision did not wait for its end.
    EXPECT_LT(decisionAt, 40);
    EXPECT_EQ(decisionPlayer, u"Cal");
    EXPECT_TRUE(accepted);
    // An empty list would satisfy all_of below without having shown anything.
    ASSERT_FALSE(overlaysWhileHeld.empty());
    EXPECT_TRUE(std::all_of(overlaysWhileHeld.begin(), overlaysWhileHeld.end(),
                            [](int32_t o) { return o != SM::eOverlay_PlayerInvitationToJoinTeam; }));
    ASSERT_GE(invitationAt, 0);
    EXPECT_LT(invitationAt, 20);
    EXPECT_EQ(invitingPlayer, u"Ben");
    EXPECT_EQ(team, u"Plover Rovers");
    EXPECT_EQ(message, u"Come and play");
    EXPECT_TRUE(emblem);
    ASSERT_EQ(stage, 4);
    // The star index wraps at the capacity, so the difference can be negative. Adding the capacity
    // before the remainder corrects that: from capacity - 2 to 8 gives 8 - (capacity - 2) +
    // capacity = 10.
    EXPECT_EQ((starsAfter - starsBefore + CGoldenStars::c_iCapacity) % CGoldenStars::c_iCapacity, 10);
}

} // namespace

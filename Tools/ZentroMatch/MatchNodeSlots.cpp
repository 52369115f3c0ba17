#include "MatchNodeSlots.h"

#include "MatchNodeLateJoin.h"

#include <cstring>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchNode.h"
#include "MatchRunner.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Message/PlayerSelectionMessage/PlayerSelectionMessage.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeer/GamePeer.h"
#include "Player/PlayerIncarnation.h"

namespace MatchNodeSlots {

namespace {

constexpr int32_t c_iFirstSessionId = 3000;
// The host's clock may run this far behind a client's after their sync.
constexpr int32_t c_iAnswerMarginFrames = 5;

struct SState {
    MatchNode::SOptions Node;
    SOptions Slots;
    std::FILE* pOut = nullptr;
    bool bInstalled = false;
    SLocalUser User;
    const SLocalUser* (*pfnPreviousLocalUser)() = nullptr;
    int32_t iTeam = -1, iPlayer = -1;
    bool bAsked = false, bGranted = false, bLeft = false;
    // The pre-game messages lost when the details were last asked for, and
    // the frame the last answer is sure to cover: the host answers from its
    // state on the request's arrival, a few frames after the ask.
    int32_t iLostWhenAsked = 0;
    int32_t iCoveredBefore = 0;
    // Each slot's kind as the last frame left it, -1 before the first.
    int32_t aiKinds[2][5] = {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}};
};

SState s;

bool IsHost() { return s.Node.eRole == MatchNode::SOptions::eRole_Host; }

// The user may choose once his clock runs with the host's: before that,
// nothing timed he would send could leave.
bool MayChooseShirt() {
    if (!Game.IsClockSynced()) return false;
    // A late joiner chooses once the record of the match in play is his.
    if (MatchNodeLateJoin::FirstComparableFrame() < 0) return false;
    return IsHost() || (GamePeer.m_bAcceptingMessages && g_FrameSync.IsSynced());
}

void AskForShirt() {
    // A client learns first who chose before it came (the host answers
    // every slot's details before the grant it asks for next).
    if (!IsHost()) CPlayerMessage::RequestAllPlayerDetails(s.User.iUserId);
    s.iLostWhenAsked = Message.PreGameLosses();
    s.iCoveredBefore = FrameNumber - c_iAnswerMarginFrames;
    // As the pre-game's shirt button asks.
    CPlayerSelectionMessage::RequestShirt(s.iTeam, s.iPlayer, s.User.iUserId);
    s.bAsked = true;
}

// A pre-game message this peer could not apply since it last asked (one
// came later than its state records reach), or one due after the last
// answer (another's grant refused before this clock ran, its details not
// yet the host's when the host answered): the host gives every slot's
// details again, the latter once its frame has passed on the host too.
void AskForDetailsAgainIfLost() {
    if (IsHost() || !s.bAsked) return;
    const int32_t lostDue = Message.LatestPreGameLossDueFrame();
    const bool uncovered = lostDue >= s.iCoveredBefore && FrameNumber > lostDue + c_iAnswerMarginFrames;
    if (Message.PreGameLosses() == s.iLostWhenAsked && !uncovered) return;
    s.iLostWhenAsked = Message.PreGameLosses();
    s.iCoveredBefore = FrameNumber - c_iAnswerMarginFrames;
    CPlayerMessage::RequestAllPlayerDetails(s.User.iUserId);
    std::fprintf(s.pOut, "slot details asked for again at frame %d\n", FrameNumber);
}

// A client told to leave goes through the game peer as a player leaving
// the game would; the host sees him part.
void Leave() {
    s.bLeft = true;
    std::fprintf(s.pOut, "node leaving at frame %d\n", FrameNumber);
    GamePeer.Disconnect(eDisconnectReason_Disconnected);
}

// Every node plays by the same rules from the match's start, before its
// default slots are set by them.
void ForbidBots(void*) { GameRules.IB = 0; }

// Every change of a slot's kind (a person taking a shirt, a bot taking over
// from one who parted, a slot emptied) as the frame about to run finds it.
void PrintKindChanges() {
    static const char* const c_aszKinds[] = {"none", "keeper", "human", "bot", "dummy"};
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t p = 0; p < 5; ++p) {
            const int32_t kind = PlayerIncarnation.Get(t, p);
            int32_t& last = s.aiKinds[t][p];
            if (last >= 0 && kind != last && kind >= 0 && kind <= ePlayerIncarnation_Dummy)
                std::fprintf(s.pOut, "slot %d.%d: %s at frame %d\n", t, p, c_aszKinds[kind], FrameNumber);
            last = kind;
        }
    }
}

} // namespace

bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int64_t n = 0;
        if (std::strcmp(arg, "--leave-at-frame") == 0) {
            if (!ParseOptionInt(value, 1, 1000000, n)) {
                error = "--leave-at-frame needs a frame from 1 to 1000000";
                return false;
            }
            options.iLeaveAtFrame = (int32_t)n;
            ++i;
        } else if (std::strcmp(arg, "--no-bots") == 0) {
            options.bNoBots = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

bool AnyGiven(const SOptions& options) { return options.iLeaveAtFrame >= 0 || options.bNoBots; }

bool CheckOptions(const MatchNode::SOptions& node, std::string& error) {
    if (node.Slots.iLeaveAtFrame >= 0 && node.eRole != MatchNode::SOptions::eRole_Client) {
        error = "--leave-at-frame is for a client";
        return false;
    }
    return true;
}

const char* Usage() {
    return "  --no-bots            the rules allow no bots: slots nobody chose stay empty, a player\n"
           "                       who parts leaves his slot empty\n"
           "  --leave-at-frame F   (a client) leave the session at frame F; the host sees the\n"
           "                       player part\n";
}

void Install(const MatchNode::SOptions& node, std::FILE* out) {
    Uninstall();
    s = SState();
    s.Node = node;
    s.Slots = node.Slots;
    s.pOut = out;
    s.bInstalled = true;
    MatchNode::SlotOfNode(node.iNode, s.iTeam, s.iPlayer);
    const std::u16string name = MatchNode::NameOfNode(node.iNode);
    for (size_t i = 0; i < name.size() && i + 1 < (size_t)SLocalUser::c_iNameSize; ++i) s.User.szName[i] = name[i];
    s.User.iUserId = MatchNode::PlayerIdOfNode(node.iNode);
    s.User.uSessionId = (uint32_t)(c_iFirstSessionId + node.iNode);
    s.pfnPreviousLocalUser = ParticipantServices.LocalUser.Get();
    ParticipantServices.LocalUser = []() -> const SLocalUser* { return &s.User; };
    if (node.Slots.bNoBots) Game.AddResetHook(ForbidBots, nullptr);
}

void Uninstall() {
    if (!s.bInstalled) return;
    ParticipantServices.LocalUser = s.pfnPreviousLocalUser;
    if (s.Slots.bNoBots) Game.RemoveResetHook(ForbidBots, nullptr);
    s = SState();
}

void BeforeFrame() {
    if (!s.bInstalled) return;
    PrintKindChanges();
    if (!s.bAsked && MayChooseShirt()) AskForShirt();
    AskForDetailsAgainIfLost();
    if (!s.bGranted && LocalHumanControl.IsControlled(s.iTeam, s.iPlayer)) {
        s.bGranted = true;
        std::fprintf(s.pOut, "node granted shirt %d.%d at frame %d\n", s.iTeam, s.iPlayer, FrameNumber);
    }
    if (!s.bLeft && s.Slots.iLeaveAtFrame > 0 && FrameNumber >= s.Slots.iLeaveAtFrame) Leave();
}

int32_t ShirtsChosen() {
    int32_t chosen = 0;
    for (int32_t node = 0; node < s.Node.iNodes; ++node)
        if (ClientStatus.GetStateForPlayer(MatchNode::PlayerIdOfNode(node)) >= CClientStatus::eState_HasSelectedShirt)
            ++chosen;
    return chosen;
}

} // namespace MatchNodeSlots

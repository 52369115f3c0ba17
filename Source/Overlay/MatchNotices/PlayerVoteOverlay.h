#pragma once
// A team's vote to kick a person out of an online match: a panel in the
// top-right corner names him, counts down and takes the answer with the keys
// 5 (yes) and 0 (no). Only his team votes, and he does not see the vote.
#include <cstdint>

#include "Overlay/MatchNotices/OverlayLines.h"
#include "Shared/Seams/Seam.h"

struct QvStaticGraphInst;

// The vote's messages and the kick, through the game peer.
struct SPlayerVoteNeighbours {
    ZENTRO_SEAM_TABLE(PlayerVoteNeighbours);
    ZENTRO_SEAM(void(int32_t team, int32_t player), SendYesVote);
    ZENTRO_SEAM(void(int32_t team, int32_t player), SendNoVote);
    // CGamePeer::KickPlayerByName: the game peer compares the name with its
    // peers' and kicks the one that bears it.
    ZENTRO_SEAM(void(const char16_t* name), KickPlayerByName);
};
extern SPlayerVoteNeighbours PlayerVoteNeighbours;

class CPlayerVoteOverlay {
public:
    static constexpr float c_fX = 664.0f, c_fY = 16.0f, c_fWidth = 352.0f, c_fHeight = 64.0f;
    static constexpr float c_fTextWidth = c_fWidth - 16.0f;
    static constexpr int32_t c_iVoterFrames = 750, c_iInitiatorFrames = 1000, c_iVotesToDecide = 2;
    static constexpr uint32_t c_uKeyNo = 48, c_uKeyYes = 53;
    static constexpr uint32_t c_uCyan = 0xFF40FFFF, c_uYellow = 0xFFFFFF00, c_uWhite = 0xFFFFFFFF;

    bool Init();
    void Release();
    void Localise();
    void Reset();
    // The vote on a player of the local user's team (the request's handler
    // has checked the slot).
    void StartVote(int32_t team, int32_t player);
    void AddYesVote() { ++m_iYesVotes; }
    void AddNoVote() { ++m_iNoVotes; }
    // Every frame of the match loop, with the frame's key.
    void Update(uint32_t key);
    void Render();

    // The panel's texts as this machine sees them (none for the voted
    // player, a spectator or another team's vote).
    COverlayLines Compose(float xOffset) const;

    bool IsActive() const { return m_bActive; }
    bool IsInitiator() const { return m_bInitiator; }
    // A starting client sets it before its own request arrives.
    void SetInitiator(bool initiator) { m_bInitiator = initiator; }
    int32_t FramesLeft() const { return m_iFramesLeft; }
    int32_t YesVotes() const { return m_iYesVotes; }
    int32_t NoVotes() const { return m_iNoVotes; }

private:
    // The vote is on the local user's team, about someone else.
    bool IsSeenHere() const;
    void End();

    QvStaticGraphInst* m_pPanel = nullptr;
    const char16_t* m_apszTexts[5] = {}; // "PVOTKP", "PVOTYES", "PVOTNO", "PVOTVTKP", "PVOTSREM"
    int32_t m_iVotedTeam = 0;
    int32_t m_iVotedPlayer = 0;
    int32_t m_iYesVotes = 0;
    int32_t m_iNoVotes = 0;
    int32_t m_iFramesLeft = 0;
    bool m_bInitiator = false;
    bool m_bActive = false;
};

extern CPlayerVoteOverlay PlayerVoteOverlay;

// Fills the overlay's HUD row, its frame step, the vote messages' entries and
// the game peer's.
void InstallPlayerVoteOverlay();

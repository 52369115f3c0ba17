#pragma once
// A human footballer without the ball asks for a pass: while his user holds
// RequestPass and a team-mate has the ball, he glows green and waves. The AI
// prefers passing to him, and the restart taker picks among the requesters.
//
// The request state is part of the lock-step match (the wave kind is drawn
// from the engine's sequence when a request starts) and of the state record.
// The glow quads exist only in a drawn match; a headless one counts and
// draws exactly the same.
#include <cstdint>
#include <vector>

#include "MatchCore/SnapShot/ISnapshotObject.h"

struct QvBillBoardType;

class CPassRequestor : public ISnapshotObject {
public:
    static constexpr int32_t c_iNumTeams = 2;
    static constexpr int32_t c_iNumPlayers = 5;
    static constexpr int32_t c_iNumQuads = 40;
    static constexpr int32_t c_iNumBoneQuads = 23; // one on each bone's origin
    static constexpr int32_t c_iRequestAlpha = 128;
    static constexpr uint32_t c_uRequestColour = 0x00BF00;
    // Past this many frames of a request he waves with both arms.
    static constexpr int32_t c_iBothArmsAfterFrames = 200;

    enum EWaveType : int32_t {
        eWave_FirstArm = 0,
        eWave_SecondArm = 1,
        eWave_NotChosen = 2,
    };

    struct SRecord {
        QvBillBoardType* pGlow; // owned; null until Init (and in a headless match)
        int32_t iAlpha; // 0 off, 128 requesting
        int32_t iNumFramesRequesting;
        int32_t eWaveType; // EWaveType
    };

    // Built on first use, destroyed at program exit.
    static CPassRequestor& Instance();

    CPassRequestor();
    ~CPassRequestor() override;
    CPassRequestor(const CPassRequestor&) = delete;
    CPassRequestor& operator=(const CPassRequestor&) = delete;

    // Every record off, its wave not chosen; the quads keep their colour.
    void Reset() override;
    // Team-major, per record alpha, frames and wave as ints. A read refuses
    // an alpha outside 0..255, a wave outside 0..2 or negative frames.
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The glow quads of every player (a drawn match only); false when any
    // set cannot be made (those made are freed).
    bool Init();
    void Release();
    // The lit players' glows, without the depth test.
    void Render();

    // Once per simulation step, paused steps too (the glows follow the
    // camera); a paused step neither counts frames nor draws a wave kind.
    void Update(bool paused = false);

    void GlowToRequestAPass(int32_t team, int32_t player);
    void TurnGlowOff(int32_t team, int32_t player);
    void TurnAllGlowsOff();
    bool IsPlayerRequestingAPass(int32_t team, int32_t player) const;
    // The team's requesters, ascending.
    std::vector<int32_t> GetPlayersRequestingPass(int32_t team) const;
    void SetAlphaForPlayer(int32_t team, int32_t player, int32_t alpha);
    // Every corner of every glow quad of the player.
    void SetColourForPlayer(int32_t team, int32_t player, uint32_t colour);
    uint32_t AddAlphaToColForPlayer(int32_t team, int32_t player, uint32_t colour) const;

    const SRecord& Record(int32_t team, int32_t player) const { return m_aRecords[team][player]; }
    SRecord& Record(int32_t team, int32_t player) { return m_aRecords[team][player]; }

    // The record's members in store order (instantiated for the store's walks only).
    template <class Op>
    void Walk(Op& op);

private:
    void UpdatePlayer(int32_t team, int32_t player, bool paused);
    void PlaceGlow(int32_t team, int32_t player);

    SRecord m_aRecords[c_iNumTeams][c_iNumPlayers];
};

// The forty boards of a glow over a player's figure: one on each of the 23
// bone origins, the rest at fixed offsets in the head's and the legs' bones,
// then turned to the current camera. Nothing while the figure has no bones.
void PlaceGlowOnPlayer(QvBillBoardType* glow, int32_t team, int32_t player);

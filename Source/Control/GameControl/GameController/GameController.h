#pragma once
// The per-frame driver of human control: for every slot a human plays it
// updates the input histories and the aim, then runs the slot's control
// scheme, or lets a human-assist skill play the slot for a moment. Every peer
// runs it for every slot.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class IControlScheme;

class CGameController : public ISnapshotObject {
public:
    enum EControllerState : int32_t { eState_Locked = 0, eState_Unlocked = 1, eState_Disabled = 2 };

    struct SInst {
        bool m_bIsHumanInControl = true;
        int32_t m_iActiveControlScheme = 0;
        QvVec3 m_vPrevPos = {0.0f, 0.0f, 0.0f};
        int32_t m_eControllerState = eState_Unlocked;
        bool m_bAlignPlayerFacingToAimWidgetFacing = false;
    };

    CGameController();
    ~CGameController() override;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    void Update();
    // Once per frame from the frame logic: acts only in an offline match, and
    // never in playback, the boot camp or on re-simulated frames (it reads
    // the live keyboard, which a recorded or re-simulated frame never saw).
    void UpdateDebugKeys();

    QvVec3 GetPrevPos(int32_t team, int32_t player) const;
    void SetPrevPos(int32_t team, int32_t player, const QvVec3& pos);
    void DisableAll();
    void UnlockAll();
    void ReturnControlToHuman(int32_t team, int32_t player);
    bool WasCornerKickedRecently() const { return m_iNumFramesSinceCornerKick < 100; }

    SInst& Inst(int32_t team, int32_t player);
    const SInst& Inst(int32_t team, int32_t player) const;
    // A scheme of -1 (or any index out of range) is scheme 0.
    IControlScheme& Scheme(int32_t index);

    int32_t m_iNumFramesSinceCornerKick = 99999;

private:
    void UpdateHumanSlot(int32_t team, int32_t player);

    SInst m_Insts[2][5];
    IControlScheme* m_apSchemes[2] = {nullptr, nullptr};
    // The debug keys' freeze mode (not match state: the keys act offline only).
    bool m_bIsDebugFreezeOn = false;
};

extern CGameController GameController;

// The slot's AI player is given a fresh skill of the type from the skill
// pool (nothing when the pool has none of it).
void GiveSlotSkill(int32_t team, int32_t player, int32_t skillType);

bool IsTakingThrowInCornerOrGoalKick();
bool IsRestartBeingSetUp();
void DrawCentredDebugText(const char* text, float y);
// Players 1 to 4 of both teams: the running skill (an AI's or a human
// assist's) is finished and the player stands still.
void StopOutfieldPlayers();

#pragma once
// In-match messages. Nothing that changes the match is applied where it
// happens: it becomes a message instance that names its player slot, its
// type, up to 80 bytes of payload and the frame at which every peer applies
// it (its due frame; 0 = immediate). The pool is walked once per simulation
// step: late messages rewind the match, then immediate and due messages are
// applied.
#include <cstdint>

constexpr int32_t Message_c_iMaxDataBufferSize = 80;
constexpr int32_t Message_c_iMaxInsts = 1536;
constexpr int32_t Message_c_iMaxDueFrame = 262144;

// team << 4 | player; valid object ids lie in 0 to 20.
constexpr int32_t MakeObjectID(int32_t team, int32_t player) { return team << 4 | player; }

class CMessage {
public:
    enum EType : int32_t {
        eType_Null = 0,
        eType_BuildDate,
        eType_SetPing,
        eType_SetHostStatus,
        eType_RequestHostStatus,
        eType_SetClientStatus,
        eType_RequestClientStatus,
        eType_SetMatchID,
        eType_ResetFrameSync,
        eType_EnterFirstHalf,
        eType_EnterSecondHalf,
        eType_EnterPenalties,
        eType_RequestGameRules,
        eType_SetGameRules,
        eType_SetEnvironment,
        eType_RequestTeamDetails,
        eType_SetHomeTeamName,
        eType_SetAwayTeamName,
        eType_SetHomeSponsoredTeamCode,
        eType_SetAwaySponsoredTeamCode,
        eType_SetPlayerAsNone,
        eType_SetPlayerAsKeeper,
        eType_SetPlayerAsBot,
        eType_SetPlayerAsDummy,
        eType_RequestAllPlayerDetails,
        eType_PlayerJoined,
        eType_PlayerParted,
        eType_AdjustGameTracking,
        eType_SetAsHumanControlled,
        eType_RequestSelectPlayer,
        eType_SelectPlayerSuccessful,
        eType_SelectPlayerFailed,
        eType_SetPlayerName,
        eType_SetPlayerAvatarData,
        eType_SetPlayerKitData,
        eType_SetPlayerAbilities,
        eType_ControlsInactive,
        eType_ControllerPosition,
        eType_MouseMovement,
        eType_MouseWheelNotches,
        eType_Action1Pressed,
        eType_Action1Released,
        eType_Action2Pressed,
        eType_Action2Released,
        eType_Action3Pressed,
        eType_Action3Released,
        eType_MoveToPressed,
        eType_MoveToReleased,
        eType_SprintPressed,
        eType_SprintReleased,
        eType_RequestPassPressed,
        eType_RequestPassReleased,
        eType_NetworkIntegrityData,
        eType_ChatText,
        eType_TeamChatText,
        eType_SpectatorChatText_SpectatorName,
        eType_SpectatorChatText_SpectatorText,
        eType_RequestVoteToKickPlayer,
        eType_SendYesVoteToKickPlayer,
        eType_SendNoVoteToKickPlayer,
        eType_AcknowledgeAllPlayerDetails,
        eType_BlockTransfer,
        eType_NumberOf,
    };

    // 96 bytes; also the unit of the replay record.
    struct SInst {
        int32_t m_iObjectID; // -1 marks a free pool slot
        int32_t m_iDueFrameNumber; // 0 = immediate
        int32_t m_eType;
        int32_t m_iDataSize; // 0 to Message_c_iMaxDataBufferSize
        uint8_t m_aData[Message_c_iMaxDataBufferSize];

        // Runs the type's handler.
        void Process() const;
        // The order in which instances due at one frame are applied: by
        // content, never by arrival, so that every peer (and a re-simulation
        // that met one of them late) applies them alike.
        static bool AppliesBefore(const SInst& a, const SInst& b);
    };

    CMessage();

    bool Init();
    void Release();
    // Every slot free, counters 0.
    void Reset();
    // A new match: every timed instance freed, counters 0 and the default
    // delay. Queued immediate instances stay: they arrived after the last
    // step of the previous match, so they belong to the coming one.
    void ResetForNewMatch();

    // Timed: due at the current frame plus the message delay. Nothing is sent
    // in replay playback or while re-simulating; online nothing timed leaves
    // before frame sync, and what leaves goes to the game peer.
    void Send(int32_t objectId, int32_t type, int32_t dataSize, const void* data);
    // Due frame 0.
    void SendImmediate(int32_t objectId, int32_t type, int32_t dataSize, const void* data);
    // Stores an instance in the first free slot; false when it is refused
    // (bad arguments, before frame sync, or a full pool).
    bool Receive(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize, const void* data);

    // The three passes of the simulation step. Each walks the slots from the
    // first; a pass with nothing to do returns without walking.
    void ProcessLateMessages();
    void ProcessImmediateMessages();
    void ProcessDueMessages();
    // One pass of the half-time or full-time screens' loop while the match
    // waits between periods: the late pass, the state-record and integrity
    // steps, the immediate and the due pass.
    void ProcessBetweenPeriods();

    // Frees every instance with a due frame.
    void RemoveTimedMessages();
    // Frees every timed instance due before the match's entry frame.
    void RemoveMessagesBeforeLowerBound();

    void SetMessageDelay(int32_t frames) { m_iMessageDelay = frames; }
    int32_t MessageDelay() const { return m_iMessageDelay; }
    int32_t MessageCount() const { return m_iMessageCount; }
    int32_t MessagesLate() const { return m_iMessagesLate; }
    // How often an online pre-game lost timed messages that would have
    // changed the state: refused before the frame clock ran with the host's,
    // or later than every state record. The pre-game's messages are the
    // slots' details, which the host gives again when asked.
    int32_t PreGameLosses() const { return m_iPreGameLosses; }
    // The latest due frame among them, -1 before any: an answer the host
    // gave before that frame may miss what the lost message carried (a
    // joiner refuses a grant's details that pass before its clock runs).
    int32_t LatestPreGameLossDueFrame() const { return m_iLatestPreGameLossDue; }
    int32_t CountStoredInsts() const;

    static const char* GetTypeName(int32_t type);

private:
    void Free(SInst& inst);
    // Drops the free slots at the top from the range the passes walk.
    void TrimUsedEnd();
    // A timed message that would have changed the state was not applied.
    void OnMessageLost(int32_t dueFrame);

    SInst* m_pInsts;
    static constexpr int32_t c_iDefaultMessageDelay = 3;
    int32_t m_iMessageDelay;
    int32_t m_iMessageCount;
    int32_t m_iMessagesLate;
    int32_t m_iPreGameLosses = 0;
    int32_t m_iLatestPreGameLossDue = -1;

    // What the passes need to know without walking: no slot at or past the
    // end is in use, how many immediate and timed instances are stored, and a
    // due frame no stored timed instance is before.
    int32_t m_iUsedEnd = 0;
    int32_t m_iNumImmediate = 0;
    int32_t m_iNumTimed = 0;
    int32_t m_iEarliestDue = 2147483647;
};

extern CMessage Message;

#pragma once
// The match's replay: every message instance the match applied, in due-frame
// order (late ones inserted where they belong), with the state record at the
// start of the recording. A rewind re-simulates past frames from it; saved as
// a ".rpl" file it plays the match again in game mode 4, where the
// deterministic simulation reproduces every frame. It also keeps the
// re-simulating mark, the frames at which the periods started and ended, goal
// markers for the timeline and one check byte per frame.
#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Game/StateRecord/StateRecord.h"
#include "Message/Message.h"
#include "Shared/Seams/Seam.h"

// What the replay needs of the online services, the game peer, the front end
// and the application, none of which the match links.
struct SReplayServices {
    ZENTRO_SEAM_TABLE(ReplayServices);
    // SKELETON: the file and upload entries (application-data folder, game
    // id, host flag, upload queue, log-in record, user settings) are added by
    // their owner below this line.

    // Playback: the overlays and effects a seek clears that the state record
    // does not carry (chat text, foul cards, skid marks), the replay
    // controls' timeline during a long seek, and the game play log's events
    // a live rewind drops from the restored frame on.
    ZENTRO_SEAM(void(), ResetChatText);
    ZENTRO_SEAM(void(), ResetFoulCardOverlay);
    ZENTRO_SEAM(void(), ResetSkidMarks);
    ZENTRO_SEAM(void(), RenderSeekableRange);
    ZENTRO_SEAM(void(int32_t frame), TruncatePlayLogAtFrame);
};

extern SReplayServices ReplayServices;

class CReplay {
public:
    static constexpr int32_t c_iMaxRecordInsts = 262144;
    static constexpr int32_t c_iMaxMarkers = 128;
    static constexpr int32_t c_iMaxCheckBytes = 98304;
    static constexpr int32_t c_iNameLength = 16;
    static constexpr int32_t c_iDescriptionLength = 256;
    static constexpr uint32_t c_uFileVersion = 16;

    enum EControlState {
        eControl_Paused = 0,
        eControl_Rewinding = 1,
        eControl_StepBack = 2,
        eControl_Playing = 3,
        eControl_StepForward = 4,
        eControl_FastForward = 5,
        eControl_Seeking = 6,
    };

    // Allocates the record and the check bytes once; false when it cannot.
    bool Init();
    void Release();
    void FreeUploadBuffer();

    // ---- Recording (Replay.cpp)
    // An empty record, the period frames and markers 0, the names copied, the
    // start state taken; the start frame is the current frame.
    void StartRecording();
    // As at program start: an empty record, not re-simulating, the limit
    // reported again when reached.
    void ResetToStartUp();

    // Appends a copy of an applied instance; SetPing, ResetFrameSync,
    // TeamChatText and the vote-kick types are never kept. At the limit the
    // instance is dropped with one engine message.
    void RecordMessageInst(const CMessage::SInst& inst);
    // Inserts a late timed instance after the last recorded timed instance
    // whose due frame is not above its own.
    void InsertMessageInstFromEnd(const CMessage::SInst& inst);

    // ---- File, markers, checks, names, upload (ReplayFile.cpp)
    void RecordGoalMarker(int32_t teamWithBall);
    void RecordFrameCheck();
    static uint8_t ComputeFrameCheck();
    void CopyPlayerNames();
    void BuildDescription();
    // The file "<app data>/GameReplays/<name>.rpl" and, unless skipped, the
    // integrity file of the same base name. False when nothing was written.
    bool WriteReplayFile(const char16_t* name, bool skipIntegrityFile);
    // Reads the named replay; a file that cannot be read whole and within the
    // limits leaves what the object held before. False then.
    bool ReadReplayFile(const char16_t* name);
    bool DeleteReplayFile(const char16_t* name);
    // The same, on a path of the caller's (the headless runner, tests).
    bool WriteReplayFileAt(const std::string& path, bool skipIntegrityFile);
    bool ReadReplayFileAt(const std::string& path);
    static uint32_t GetFileVersion() { return c_uFileVersion; }
    // The end-of-match step of an online match: upload decision and saving.
    void EndOfOnlineMatch(uint32_t matchId);
    void UploadToServer(uint32_t gameId, uint32_t matchId, bool wasHost, bool outOfSync);

    // ---- Playback (ReplayPlayback.cpp)
    // The match at the recording's start: models rebuilt, start state
    // restored, joined flags by kind, playing.
    void StartPlayback();
    // Once per frame before the step in game mode 4: the control state moves
    // the frame counter (steps, rewinds, seeks) and sets the pause flag.
    void UpdateControls();
    // The step's message source in game mode 4 and while re-simulating: the
    // recorded instances due at the current frame (immediate ones only in
    // game mode 4: a live match applied them when they came).
    void PlayMessages();
    // Simulates the frames from..to - 1 again from the recording.
    void Resimulate(int32_t fromFrame, int32_t toFrame);
    void ResetEffectsForSeek();
    // The live check byte of the current frame (the previous one while
    // paused) equals the recorded one.
    bool IsFrameCheckOK() const;

    bool IsResimulating() const { return m_bIsResimulating != 0; }
    void SetResimulating(bool on) { m_bIsResimulating = on ? 1 : 0; }

    int32_t NumRecordedInsts() const { return (int32_t)m_Insts.size(); }
    const CMessage::SInst& RecordedInst(int32_t i) const { return m_Insts[(std::size_t)i]; }

    // The period frames, 0 until the period has started or ended.
    int32_t EnterFirstHalfFrameNumber = 0;
    int32_t ExitFirstHalfFrameNumber = 0;
    int32_t EnterSecondHalfFrameNumber = 0;
    int32_t ExitSecondHalfFrameNumber = 0;
    int32_t EnterPenaltiesHalfFrameNumber = 0;
    int32_t ExitPenaltiesHalfFrameNumber = 0;

    int32_t m_iControlState = eControl_Paused;
    int32_t m_iTargetFrame = 0;
    bool m_bSeekRedraw = false;
    char16_t m_szDescription[c_iDescriptionLength] = {};
    uint32_t m_uVersion = c_uFileVersion;
    uint32_t GameID = 0;
    uint32_t MatchID = 0;
    int32_t StartFrameNumber = 0;
    int32_t EndFrameNumber = 0;
    int32_t m_iNumMarkers = 0;
    uint32_t m_auMarkers[c_iMaxMarkers] = {};
    char16_t m_aszPlayerNames[10][c_iNameLength] = {};
    int32_t m_iPlaybackIndex = 0;

    // The state record at the start of the recording.
    const SSnapShot& StartState() const { return *m_pStartState; }
    SSnapShot& StartState() { return *m_pStartState; }
    const uint8_t* CheckBytes() const { return m_CheckBytes.data(); }

private:
    friend class CReplayFileAccess; // the file reader and writer
    static bool IsRecordedType(int32_t type);
    bool HasRoom();

    std::vector<CMessage::SInst> m_Insts; // capacity reserved once by Init
    std::vector<uint8_t> m_CheckBytes;    // c_iMaxCheckBytes, from Init
    std::unique_ptr<SSnapShot> m_pStartState;
    std::vector<uint8_t> m_UploadBuffer;
    uint8_t m_bIsResimulating = 0;
    bool m_bLimitReported = false;
};

extern CReplay Replay;
// The game peer's host flag as it was when the recording started (kept after
// a disconnection).
extern bool g_bWasHost;

#pragma once
// The match's replay: every message instance the match applied, in due-frame
// order (late ones inserted where they belong), with the state record at the
// start of the recording. A rewind re-simulates past frames from it; saved as
// a ".rpl" file it plays the match again in game mode 4, where the
// deterministic simulation reproduces every frame. It also keeps the
// re-simulating mark, the frames at which the periods started and ended, goal
// markers for the timeline and one check byte per frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/Game/Message/Message.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Shared/Seams/Seam.h"

// What an upload hands to the server operation.
struct SReplayUpload {
    uint32_t uPlayerID = 0;
    uint32_t uGameID = 0;
    uint16_t uMatchID = 0;
    uint8_t bIsHost = 0;
    uint8_t bIsOutOfSync = 0;
    std::string strDescription; // UTF-8, at most c_uMaxDescriptionBytes
    const uint8_t* pData = nullptr;
    uint32_t uDataSize = 0;
    static constexpr size_t c_uMaxDescriptionBytes = 256;
};

// What the replay needs of the online services, the game peer, the front end
// and the application, none of which the match links.
struct SReplayServices {
    ZENTRO_SEAM_TABLE(ReplayServices);

    // ---- The file, the end of an online match and the upload.
    // "<application-data folder>/GameReplays" as a UTF-8 path; empty when
    // there is none (nothing is then written or read by name).
    ZENTRO_SEAM(std::string(), GameReplaysFolder);
    // CReplayIntegrity::WriteFile: the integrity file "<base path>.int".
    ZENTRO_SEAM(void(const std::string& basePath), WriteIntegrityFile);
    // CGamePeer::IsHost, taken into g_bWasHost when a recording starts.
    ZENTRO_SEAM(bool(), IsHost);
    // The current game's id on the master server.
    ZENTRO_SEAM(uint32_t(), CurrentGameID);
    // The session's host status (0 to 8; 3 to 6 the first half to the
    // penalties).
    ZENTRO_SEAM(int32_t(), HostStatus);
    // The central message overlay's count of frames whose integrity checksum
    // differed from the host's (above 1800: the match ended out of sync).
    ZENTRO_SEAM(int32_t(), IntegrityMismatchFrames);
    // CNetworkGame::IsSpectating: the local user joined as a spectator.
    ZENTRO_SEAM(bool(), IsSpectating);
    // The log-in record: the local user's player id, name, log-in count and
    // replay-upload flag.
    ZENTRO_SEAM(uint32_t(), LocalPlayerID);
    ZENTRO_SEAM(std::u16string(), LocalPlayerName);
    ZENTRO_SEAM(int32_t(), LogInCount);
    ZENTRO_SEAM(bool(), IsReplayUploadEnabled);
    // The user settings "GameReplayOnlySaveCompleteGames" and
    // "GameReplayFileSaveMode"; unfilled, their defaults (on, 1).
    ZENTRO_SEAM(bool(), OnlySaveCompleteGames);
    ZENTRO_SEAM(int32_t(), FileSaveMode);
    // The front end's general dialog of that type.
    ZENTRO_SEAM(void(int32_t type), QueueGeneralDialog);
    // CServerOperation::QueueAskingUploadReplayFile.
    ZENTRO_SEAM(void(uint32_t gameId, uint16_t matchId, uint8_t isHost, uint8_t outOfSync),
                QueueAskingUploadReplayFile);
    // CServerOperation::QueueUploadingReplayFile: true when the operation
    // took the bytes; it owns them until it calls CReplay::FreeUploadBuffer.
    ZENTRO_SEAM(bool(const SReplayUpload& upload), QueueUploadingReplayFile);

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
    // The same, on a path of the caller's (the headless runner, tests); the
    // integrity file's base path is the path without its ".rpl".
    bool WriteReplayFileAt(const std::string& path, bool skipIntegrityFile);
    bool ReadReplayFileAt(const std::string& path);
    static uint32_t GetFileVersion() { return c_uFileVersion; }
    // The end-of-match step of an online match: upload decision and saving.
    void EndOfOnlineMatch(uint32_t matchId);
    void UploadToServer(uint32_t gameId, uint32_t matchId, bool wasHost, bool outOfSync);
    // The ".rpl" image of the recording, and its reader: the bytes are
    // checked whole against the file's limits before anything is taken, so
    // a refused image leaves the replay (and the live match's rules and
    // teams) as they were. False then, with the reason in LastFileError.
    void BuildReplayFileBytes(std::vector<uint8_t>& out) const;
    bool ReadReplayFileBytes(const uint8_t* data, size_t size);
    const std::string& LastFileError() const { return m_strFileError; }
    static constexpr const char* c_szFileExtension = ".rpl";
    static constexpr const char16_t* c_szTempUploadName = u"TempUploadFile";

    // ---- Playback (ReplayPlayback.cpp)
    // The match at the recording's start: models rebuilt, start state
    // restored through the check of records from outside, playing. False,
    // paused and with the match untouched, when the start state is refused.
    bool StartPlayback();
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
    // The types the recording keeps: those that change the match's state.
    static bool IsRecordedType(int32_t type);

private:
    friend class CReplayFileAccess; // the file reader and writer

    std::vector<CMessage::SInst> m_Insts; // capacity reserved once by Init
    std::vector<uint8_t> m_CheckBytes; // c_iMaxCheckBytes, from Init
    std::unique_ptr<SSnapShot> m_pStartState;
    std::vector<uint8_t> m_UploadBuffer;
    uint8_t m_bIsResimulating = 0;
    bool m_bLimitReported = false;

    // The recording emptied: no instances, period frames and markers 0.
    void ClearRecording();
    bool HasRoom(const char* caller);
    // The file of that name in the replay folder, without its extension;
    // empty when there is no folder.
    static std::string BasePathOf(const char16_t* name);
    bool FailRead(const std::string& source, const char* why);
    std::string m_strFileError;
};

extern CReplay Replay;
// The game peer's host flag as it was when the recording started (kept after
// a disconnection).
extern bool g_bWasHost;

#pragma once
// Upload of a finished online match's replay into the replay database: one
// background job compresses the bytes with LZO1X-1 and inserts one row into
// "logging"."replay_files". Progress and failures are reported under "Play".
//
// The server operation hands the bytes over with StoreReplayOnServer and
// polls the finished flag every frame.
#include "Platform/Threads/Mcl.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class CDatabase;

constexpr uint32_t StoreReplayOnServer_c_uiBufferSize = 512000;

// Where the job's reports go; the event reporter unless a test puts its own.
struct SReplayUploadReporter {
    void (*ReportEvent)(const std::string& category, const std::string& text, int32_t value);
    void (*ReportEventNow)(const std::string& category, const std::string& text, int32_t value);
};
// nullptr puts the event reporter back.
void SetReplayUploadReporter(const SReplayUploadReporter* reporter);

struct SReplayUploadRequest {
    int32_t iPlayerId = 0;
    uint32_t uiGameId = 0;
    uint16_t uiMatchId = 0;
    bool bIsHost = false;
    bool bIsOutOfSync = false;
    std::string strDescription;
    const uint8_t* pData = nullptr;
    uint32_t uiDataSize = 0;
    int32_t iTimesLoggedIn = 0;
};

class CStoreReplayOnServer : public Platform::CMclThreadHandler {
public:
    // Copies the bytes when the buffer holds them all; the buffer stays
    // zero otherwise and the job refuses to run.
    CStoreReplayOnServer(const SReplayUploadRequest& request, std::shared_ptr<std::atomic<bool>> finished);

    // Sets the finished flag as its last step, whatever happened.
    uint32_t ThreadHandlerProc() override;

    // Gives the database the replay connection settings and connects.
    bool InitializeDatabase(CDatabase& database);
    // Compresses, escapes and inserts the row.
    void WriteBufferToDatabase(CDatabase& database);

private:
    void Run();

    int32_t m_iPlayerId;
    uint32_t m_uiGameId;
    uint16_t m_uiMatchId;
    bool m_bIsHost;
    bool m_bIsOutOfSync;
    uint32_t m_uiDataSize;
    std::unique_ptr<uint8_t[]> m_pData; // StoreReplayOnServer_c_uiBufferSize bytes
    int32_t m_iTimesLoggedIn;
    std::string m_strDescription;
    std::shared_ptr<std::atomic<bool>> m_pFinished;
};

// The operation's hand-over: refuses a replay of more than the buffer holds
// (finished at once, "Replay Data Too Big!" reported), else clears the flag
// and dispatches the job to the worker pool. When the pool refuses the job,
// the flag is set again so the operation does not wait for nothing. Answers
// whether a job was dispatched.
bool StoreReplayOnServer(const SReplayUploadRequest& request, const std::shared_ptr<std::atomic<bool>>& finished);


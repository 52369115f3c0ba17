/*
 * Uploads a replay to a database on a thread of the pool. StoreReplayOnServer refuses oversized
 * data, clears the finished flag and queues a CStoreReplayOnServer, which holds its own copy of
 * the replay. On the worker ThreadHandlerProc guards Run, which connects, compresses the copy and
 * sends it as one INSERT. The finished flag, shared with the caller, tells only that the job has
 * ended, not that it succeeded; errors on the worker go to the reporter.
 */
#include "Application/ReplayUpload/StoreReplayOnServer.h"

#include "Application/Crash/Exception.h"
#include "Application/Database/Database.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Reporting/ReportingServices.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/ThreadPool/ThreadPool.h"

#include <lzo/lzo1x.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void DefaultReportEvent(const std::string& category, const std::string& text, int32_t value) {
    ErrorReporter.ReportEvent(category, text, value);
}

void DefaultReportEventNow(const std::string& category, const std::string& text, int32_t value) {
    ErrorReporter.ReportEventNow(category, text, value);
}

const SReplayUploadReporter g_DefaultReporter = {DefaultReportEvent, DefaultReportEventNow};
// Atomic because the reporter can be exchanged on one thread while an upload reports on another.
// Only the pointer is kept, so a reporter that is set must live as long as it may be used.
std::atomic<const SReplayUploadReporter*> g_pReporter{&g_DefaultReporter};

void Report(const std::string& text) { g_pReporter.load()->ReportEvent("Play", text, 0); }
void ReportNow(const std::string& category, const std::string& text) {
    g_pReporter.load()->ReportEventNow(category, text, 0);
}

// Appends the text escaped for the connection's character set, in quotes;
// false when the library refuses. Answers the escaped length.
bool AppendQuoted(MYSQL* connection, std::string& to, const char* from, size_t length, unsigned long* escapedLength) {
    // In the worst case each byte is escaped into two, and the library adds a terminating zero: 3
    // bytes need up to 7.
    std::vector<char> buffer(2 * length + 1);
    unsigned long n = mysql_real_escape_string(connection, buffer.data(), from, (unsigned long)length);
    if (n == (unsigned long)-1) return false;
    to += '\'';
    to.append(buffer.data(), n);
    to += '\'';
    if (escapedLength) *escapedLength = n;
    return true;
}

} // namespace

void SetReplayUploadReporter(const SReplayUploadReporter* reporter) {
    // Null brings back the default reporter, so the pointer is never null and Report can use it
    // unchecked.
    g_pReporter.store(reporter ? reporter : &g_DefaultReporter);
}

CStoreReplayOnServer::CStoreReplayOnServer(const SReplayUploadRequest& request,
                                           std::shared_ptr<std::atomic<bool>> finished)
    : m_iPlayerId(request.iPlayerId), m_uiGameId(request.uiGameId), m_uiMatchId(request.uiMatchId),
      m_bIsHost(request.bIsHost), m_bIsOutOfSync(request.bIsOutOfSync), m_uiDataSize(request.uiDataSize),
      m_pData(new uint8_t[StoreReplayOnServer_c_uiBufferSize]()), m_iTimesLoggedIn(request.iTimesLoggedIn),
      m_strDescription(request.strDescription), m_pFinished(std::move(finished)) {
    // Oversized data is not copied, but m_uiDataSize keeps the size asked for, and
    // ThreadHandlerProc refuses the job by it. With null data the buffer stays zero-filled.
    if (request.pData && m_uiDataSize <= StoreReplayOnServer_c_uiBufferSize)
        std::memcpy(m_pData.get(), request.pData, m_uiDataSize);
}

bool CStoreReplayOnServer::InitializeDatabase(CDatabase& database) {
    SDatabaseSettings settings;
    settings.Set(ServiceSettings.m_szReplayDatabaseHostName, ServiceSettings.m_iReplayDatabasePort,
                 ServiceSettings.m_szReplayDatabaseName, ServiceSettings.m_szReplayDatabaseUserName,
                 ServiceSettings.m_szReplayDatabasePassword);
    database.SetSettings(settings);
    return database.Initialize();
}

void CStoreReplayOnServer::WriteBufferToDatabase(CDatabase& database) {
    // LZO requires a successful lzo_init before its other functions are used.
    if (lzo_init() != LZO_E_OK) {
        Report("<CStoreReplayOnServer::WriteBufferToDatabase> lzo_init failed");
        return;
    }
    // The compressor's worst case for incompressible input.
    std::vector<uint8_t> compressed(m_uiDataSize + m_uiDataSize / 16 + 64 + 3);
    std::vector<uint8_t> workMemory(LZO1X_1_MEM_COMPRESS);
    // Starts as the capacity, 160000 + 10000 + 67 = 170067 for a replay of 160000 bytes, and is
    // set by the compressor to the bytes it wrote. Only that many are put into the statement.
    lzo_uint compressedLength = compressed.size();
    if (lzo1x_1_compress(m_pData.get(), m_uiDataSize, compressed.data(), &compressedLength, workMemory.data()) !=
        LZO_E_OK) {
        Report("<CStoreReplayOnServer::WriteBufferToDatabase> lzo1x_1_compress failed");
        return;
    }

    MYSQL* connection = database.Handle();
    if (!connection) {
        Report("<CStoreReplayOnServer> Q failed. " + database.GetLastError());
        return;
    }
    const std::string version = Reporting::UpdateVersion();
    std::string text;
    // Reserves room for both large values at their full escaped size, so the statement is not
    // moved in memory over and over while it grows.
    text.reserve(2 * compressedLength + 2 * m_strDescription.size() + 512);
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%" PRId32 ", %" PRIu32 ", %u, %d, %d, ", m_iPlayerId, m_uiGameId,
                  (unsigned)m_uiMatchId, m_bIsOutOfSync ? 1 : 0, m_bIsHost ? 1 : 0);
    text = "INSERT INTO replay_files (player_id, game_id, match_id, is_oos, is_host, description, data, data_length, "
           "version, num_times_logged_in) VALUES (";
    text += numbers;
    unsigned long dataLength = 0;
    // Once one value fails to escape, the later ones are skipped through the short circuit. The
    // text is then incomplete, so the flag is tested once before anything is sent.
    bool escaped = AppendQuoted(connection, text, m_strDescription.data(), m_strDescription.size(), nullptr);
    text += ", ";
    escaped = escaped && AppendQuoted(connection, text, (const char*)compressed.data(), compressedLength, &dataLength);
    std::snprintf(numbers, sizeof numbers, ", %lu, ", dataLength);
    text += numbers;
    escaped = escaped && AppendQuoted(connection, text, version.data(), version.size(), nullptr);
    std::snprintf(numbers, sizeof numbers, ", %" PRId32 ")", m_iTimesLoggedIn);
    text += numbers;
    if (!escaped) {
        Report("<CStoreReplayOnServer> Q failed. escaping failed");
        return;
    }

    // The length is passed along with the text. Query's outcome is asked for separately, and a
    // failed insert is reported but not tried again.
    database.Query(text.data(), (uint32_t)text.size(), true);
    if (!database.LastQuerySucceeded()) Report("<CStoreReplayOnServer> Q failed. " + database.GetLastError());
}

void CStoreReplayOnServer::Run() {
    Report("Attempting to upload replay");
    CDatabase database;
    // The connection belongs to this call alone. If it cannot be set up the job ends here with a
    // report, before any compression work is done.
    if (!InitializeDatabase(database)) {
        Report("<CStoreReplayOnServer> Failed to initialize database. " + database.GetLastError());
        return;
    }
    // The insert holds the whole replay; it stays out of the log for good.
    CDatabase::SetLogQueryTexts(false);
    WriteBufferToDatabase(database);
    database.Disconnect();
}

// All ways out of the guarded part lead to the finished flag at the end: oversized data, a normal
// return and exceptions alike. Otherwise a caller waiting for the flag would wait for ever.
uint32_t CStoreReplayOnServer::ThreadHandlerProc() {
    if (m_uiDataSize > StoreReplayOnServer_c_uiBufferSize) {
        Report("<CStoreReplayOnServer> Replay Data size bigger than buffer, aborting");
    } else {
        InstallExceptionTranslator();
        try {
            RunTranslated([this] { Run(); });
        } catch (const CException& e) {
            char text[160];
            std::snprintf(text, sizeof text, "Exception in CStoreReplayOnServer %X at address 0x%08" PRIX64,
                          e.GetCode(), e.GetAddress());
            ReportNow("Exception", text);
        } catch (...) {
            ReportNow("Exception", "StoreReplayOnServer");
        }
    }
    // The release order makes what the worker wrote before this point visible to a thread that
    // reads the flag with acquire order.
    if (m_pFinished) m_pFinished->store(true, std::memory_order_release);
    return 0;
}

bool StoreReplayOnServer(const SReplayUploadRequest& request, const std::shared_ptr<std::atomic<bool>>& finished) {
    // Data of exactly the buffer size is accepted. The flag is set even on refusal, so a caller
    // that only watches the flag does not wait for a job that was never queued.
    if (request.uiDataSize > StoreReplayOnServer_c_uiBufferSize) {
        if (finished) finished->store(true, std::memory_order_release);
        Report("Replay Data Too Big!");
        return false;
    }
    // Must happen before the dispatch: the job may finish before DispatchThread returns, and
    // clearing the flag afterwards would wipe out its result.
    if (finished) finished->store(false, std::memory_order_release);
    // The constructor copies the replay data here, so the caller's data buffer is no longer needed
    // once this function returns.
    auto job = std::make_shared<CStoreReplayOnServer>(request, finished);
    if (!CFsThreadPool::Instance().DispatchThread(job)) {
        // A job that was not accepted will not run and cannot set the flag itself.
        if (finished) finished->store(true, std::memory_order_release);
        return false;
    }
    return true;
}

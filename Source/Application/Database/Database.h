#pragma once
// Direct MySQL access for the background jobs (replay upload, advertising).
// Each job makes its own CDatabase on its worker thread, gives it the
// connection settings, calls Initialize, runs a few queries and destroys it.
//
// The connection always speaks utf8mb4 (set through the client library
// before anything is escaped), never runs several statements from one text,
// and has connect, read and write time-outs. When the connection is lost
// during a query it is opened again; the query is run again only when it
// cannot change anything (SELECT, SHOW, DESCRIBE, EXPLAIN), because a lost
// reply does not tell whether the server ran it. Credentials are never
// logged.
#include "Application/Logging/CriticalSection.h"

#include <mysql.h>

#include <atomic>
#include <cstdint>
#include <string>

class CStatsEntry;

// Given by the owner before Initialize. Texts are cut to their fields.
struct SDatabaseSettings {
    static constexpr int c_iHostSize = 64;
    static constexpr int c_iDatabaseNameSize = 32;
    static constexpr int c_iUserNameSize = 32;
    static constexpr int c_iPasswordSize = 128;

    char m_szHost[c_iHostSize] = {};
    int32_t m_iPort = 3306;
    char m_szDatabaseName[c_iDatabaseNameSize] = {};
    char m_szUserName[c_iUserNameSize] = {};
    char m_szPassword[c_iPasswordSize] = {};

    void Set(const char* host, int32_t port, const char* databaseName, const char* userName, const char* password);
};

// Seconds; 0 leaves the library's own value.
struct SDatabaseTimeouts {
    uint32_t m_uiConnectSeconds = 5;
    uint32_t m_uiReadSeconds = 30;
    uint32_t m_uiWriteSeconds = 30;
};

class IDatabase {
public:
    virtual ~IDatabase() = default;
    // Runs one query text; the result set stays owned by the database object.
    virtual MYSQL_RES* Query(const char* text, uint32_t length, bool primaryOnly) = 0;
    virtual bool Initialize() = 0;
    virtual uint32_t GetAffectedRows() = 0;
    virtual uint64_t GetInsertId() = 0;
    // Reconnects once when there is no connection.
    virtual MYSQL* Handle() = 0;
    virtual bool LastQuerySucceeded() = 0;
};

class CDatabase : public IDatabase {
public:
    static constexpr int Database_c_iConnectAttempts = 3;
    static constexpr uint32_t Database_c_uiDefaultRetryDelayMs = 100;
    static constexpr int Database_c_iReRuns = 2;

    enum EStats { Stats_SelectQueries, Stats_OtherQueries, Stats_Reconnects, Stats_ReconnectFails, Stats_QueryFails, Stats_Count };

    CDatabase();
    ~CDatabase() override;
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    void SetSettings(const SDatabaseSettings& settings) { m_Settings = settings; }
    const SDatabaseSettings& GetSettings() const { return m_Settings; }
    void SetTimeouts(const SDatabaseTimeouts& timeouts) { m_Timeouts = timeouts; }

    // Null, or the last statement's result set; the object frees it at the
    // next query or at its end. Callers check LastQuerySucceeded, since a
    // statement without rows answers null too.
    MYSQL_RES* Query(const char* text, uint32_t length, bool primaryOnly) override;
    // Connects, trying Database_c_iConnectAttempts times.
    bool Initialize() override;
    uint32_t GetAffectedRows() override { return m_uiAffectedRows; }
    uint64_t GetInsertId() override { return m_uiInsertId; }
    MYSQL* Handle() override;
    bool LastQuerySucceeded() override { return m_bLastQuerySucceeded; }

    void Disconnect();
    std::string GetLastError() const { return m_strLastError; }

    // Process-wide: whether query texts are logged (on at start).
    static void SetLogQueryTexts(bool on) { s_bLogQueryTexts.store(on, std::memory_order_relaxed); }
    static bool GetLogQueryTexts() { return s_bLogQueryTexts.load(std::memory_order_relaxed); }
    // Process-wide: the sleep after each failed connection attempt.
    static void SetConnectRetryDelay(uint32_t milliseconds) { s_uiRetryDelayMs.store(milliseconds); }
    static uint32_t GetConnectRetryDelay() { return s_uiRetryDelayMs.load(); }
    // The process's statistics entry of that kind (registered on first use;
    // nullptr when the registry is full).
    static CStatsEntry* GetStats(EStats which);

private:
    bool Connect();
    MYSQL_RES* QueryDB(const char* text, uint32_t length);
    // Counts a reconnect and connects; logs as "(<site>)".
    bool Reconnect(const char* site);
    void FreeResult();
    void FailQuery();
    void LogWarnings();

    static std::atomic<bool> s_bLogQueryTexts;
    static std::atomic<uint32_t> s_uiRetryDelayMs;

    CCriticalSection m_Lock;
    MYSQL* m_pConnection = nullptr;
    MYSQL_RES* m_pResult = nullptr;
    uint32_t m_uiAffectedRows = 0;
    uint64_t m_uiInsertId = 0;
    std::string m_strLastError;
    bool m_bLastQuerySucceeded = false;
    SDatabaseSettings m_Settings;
    SDatabaseTimeouts m_Timeouts;
};

// Whether running the text again cannot change anything: it starts (after
// blanks) with SELECT, SHOW, DESCRIBE, DESC or EXPLAIN, ignoring case.
bool IsRepeatableQuery(const char* text, uint32_t length);

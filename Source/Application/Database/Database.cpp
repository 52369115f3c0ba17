/*
 * Runs query texts over one MySQL connection that is opened on demand and replaced when it is
 * lost. QueryDB sends the text, reconnects after a lost connection, runs the text again only if
 * IsRepeatableQuery allows it, then drains all results and keeps the last result set. That set
 * belongs to the object and lives until the next query or the destructor. Statistics entries are
 * shared by all objects and must be registered before samples count, which is why the public entry
 * points call RegisterStats first.
 */
#include "Application/Database/Database.h"

#include "Application/Logging/ProcessLog.h"
#include "Application/Utilities/StatsRegistry.h"
#include "Platform/Clock/Clock.h"

#include <errmsg.h>

#include <cstring>
#include <mutex>

std::atomic<bool> CDatabase::s_bLogQueryTexts{true};
std::atomic<uint32_t> CDatabase::s_uiRetryDelayMs{CDatabase::Database_c_uiDefaultRetryDelayMs};

namespace {

constexpr const char* Database_c_szCharacterSet = "utf8mb4";

// Indexed by EStats, so the order has to follow the enumeration.
const char* const Database_c_aszStatsNames[CDatabase::Stats_Count] = {
    "SELECT queries", "other queries", "Database reconnects", "Database reconnect fails", "Database query fails",
};

std::once_flag g_StatsOnce;
CStatsEntry* g_apStats[CDatabase::Stats_Count] = {};

void RegisterStats() {
    std::call_once(g_StatsOnce, [] {
        for (int i = 0; i < CDatabase::Stats_Count; ++i)
            g_apStats[i] = CStatsRegistry::GetInstance().Register(Database_c_aszStatsNames[i]);
    });
}

// Samples are dropped while an entry is still null, that is, before RegisterStats has run.
void AddSample(CDatabase::EStats which, int value) {
    if (CStatsEntry* e = g_apStats[which]) e->AddSample(value);
}

// The client library's global set-up is not safe to race; the first object
// does it before any thread calls mysql_init.
std::once_flag g_LibraryOnce;

// Cuts off what does not fit and always terminates: "abcdef" into 4 bytes gives "abc". The size
// must be at least 1, since size - 1 would wrap around at 0.
void CopyField(char* to, size_t size, const char* from) {
    if (!from) from = "";
    size_t n = std::strlen(from);
    if (n >= size) n = size - 1;
    std::memcpy(to, from, n);
    to[n] = '\0';
}

// The word must be in upper case and pos must not exceed length, or the unsigned subtraction
// wraps. The character after the word decides too: "select*" matches SELECT, "selection" does not.
bool StartsWithWord(const char* text, uint32_t length, uint32_t pos, const char* word) {
    size_t n = std::strlen(word);
    if (length - pos < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[pos + i];
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
        if (c != word[i]) return false;
    }
    if (length - pos == n) return true;
    char next = text[pos + n];
    return !((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || (next >= '0' && next <= '9') ||
             next == '_');
}

} // namespace

void SDatabaseSettings::Set(const char* host, int32_t port, const char* databaseName, const char* userName,
                            const char* password) {
    CopyField(m_szHost, sizeof(m_szHost), host);
    m_iPort = port;
    CopyField(m_szDatabaseName, sizeof(m_szDatabaseName), databaseName);
    CopyField(m_szUserName, sizeof(m_szUserName), userName);
    CopyField(m_szPassword, sizeof(m_szPassword), password);
}

// Decides whether a text may be sent twice. Only blanks, tabs and line ends are skipped before the
// first word, so a text opening with a comment or a parenthesis counts as not repeatable, which
// costs a retry but never runs a change twice.
bool IsRepeatableQuery(const char* text, uint32_t length) {
    if (!text) return false;
    uint32_t pos = 0;
    while (pos < length && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) ++pos;
    for (const char* word : {"SELECT", "SHOW", "DESCRIBE", "DESC", "EXPLAIN"})
        if (StartsWithWord(text, length, pos, word)) return true;
    return false;
}

CDatabase::CDatabase() {
    std::call_once(g_LibraryOnce, [] { mysql_library_init(0, nullptr, nullptr); });
}

// The result can be freed after the connection is closed because mysql_store_result has copied all
// its rows to the client.
CDatabase::~CDatabase() {
    Disconnect();
    FreeResult();
}

CStatsEntry* CDatabase::GetStats(EStats which) {
    RegisterStats();
    if (which < 0 || which >= Stats_Count) return nullptr;
    return g_apStats[which];
}

void CDatabase::FreeResult() {
    if (m_pResult) {
        mysql_free_result(m_pResult);
        m_pResult = nullptr;
    }
}

// m_pConnection is set only after every step has succeeded. The old connection is closed first, so
// a failure leaves the object unconnected, and each failing path closes the new handle itself.
bool CDatabase::Connect() {
    Disconnect();
    MYSQL* handle = mysql_init(nullptr);
    if (!handle) {
        m_strLastError = "mysql_init failed";
        return false;
    }

    // The character set is fixed before connecting, so the server and the
    // escaping function agree on it from the first byte.
    mysql_optionsv(handle, MYSQL_SET_CHARSET_NAME, Database_c_szCharacterSet);
    my_bool off = 0;
    mysql_optionsv(handle, MYSQL_OPT_RECONNECT, &off); // the library would re-send queries itself
    unsigned int noLocalFiles = 0;
    mysql_optionsv(handle, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);
    // A time-out of 0 seconds leaves the library's own default in force.
    if (m_Timeouts.m_uiConnectSeconds) mysql_optionsv(handle, MYSQL_OPT_CONNECT_TIMEOUT, &m_Timeouts.m_uiConnectSeconds);
    if (m_Timeouts.m_uiReadSeconds) mysql_optionsv(handle, MYSQL_OPT_READ_TIMEOUT, &m_Timeouts.m_uiReadSeconds);
    if (m_Timeouts.m_uiWriteSeconds) mysql_optionsv(handle, MYSQL_OPT_WRITE_TIMEOUT, &m_Timeouts.m_uiWriteSeconds);

    // Held until Connect returns, so through the network calls as well.
    CScopedLock guard(m_Lock);
    ProcessLogPrintf("[Database] (Connect) Connecting to %s", m_Settings.m_szHost);
    // No client flags: in particular never several statements per text.
    if (!mysql_real_connect(handle, m_Settings.m_szHost, m_Settings.m_szUserName, m_Settings.m_szPassword, nullptr,
                            (unsigned int)m_Settings.m_iPort, nullptr, 0)) {
        m_strLastError = mysql_error(handle);
        ProcessLogPrintf("[Database] (Connect) Can't connect to database");
        mysql_close(handle);
        return false;
    }
    // Selected apart from the log-in, so the log tells a refused connection from a wrong database
    // name.
    if (mysql_select_db(handle, m_Settings.m_szDatabaseName) != 0) {
        m_strLastError = mysql_error(handle);
        ProcessLogPrintf("[Database] (Connect) Can't select the database");
        mysql_close(handle);
        return false;
    }
    const char* charset = mysql_character_set_name(handle);
    if (!charset || std::strcmp(charset, Database_c_szCharacterSet) != 0) {
        m_strLastError = "the server does not speak utf8mb4";
        ProcessLogPrintf("[Database] (Connect) Can't set the character set");
        mysql_close(handle);
        return false;
    }
    m_pConnection = handle;
    ProcessLogPrintf("[Database] (Connect) Connected");
    return true;
}

void CDatabase::Disconnect() {
    if (m_pConnection) {
        mysql_close(m_pConnection);
        m_pConnection = nullptr;
    }
}

// Blocks the calling thread for the attempts and their delays. The delay is asked for again each
// round, so a changed value takes effect while this is still trying.
bool CDatabase::Initialize() {
    RegisterStats();
    for (int attempt = 0; attempt < Database_c_iConnectAttempts; ++attempt) {
        if (Connect()) return true;
        Platform::SleepMilliseconds(GetConnectRetryDelay());
    }
    ProcessLogPrintf("[Database] (Initialize) Can't connect to the MySQL server");
    return false;
}

// A single attempt without a delay; site only names the caller in the log. A failed attempt counts
// in both reconnect statistics. The new connection is a new session: temporary tables, session
// variables and an open transaction of the old one are gone.
bool CDatabase::Reconnect(const char* site) {
    ProcessLogPrintf("[Database] (%s) Reconnecting", site);
    AddSample(Stats_Reconnects, 1);
    if (!Connect()) {
        ProcessLogPrintf("[Database] (%s) Failed to reconnect", site);
        AddSample(Stats_ReconnectFails, 1);
        return false;
    }
    ProcessLogPrintf("[Database] (%s) Reconnected", site);
    return true;
}

// The handle stays owned by this object and becomes invalid with the next Connect or Disconnect,
// so callers must neither keep nor close it.
MYSQL* CDatabase::Handle() {
    RegisterStats();
    if (!m_pConnection && !Reconnect("Handle")) return nullptr;
    return m_pConnection;
}

MYSQL_RES* CDatabase::Query(const char* text, uint32_t length, bool /*primaryOnly*/) { return QueryDB(text, length); }

// m_strLastError must be set before the call, as it is logged here. Freeing the result keeps a set
// from an earlier statement of the text from passing as the answer.
void CDatabase::FailQuery() {
    ProcessLogPrintf("[Database] QUERY FAILED - %s", m_strLastError.c_str());
    m_bLastQuerySucceeded = false;
    AddSample(Stats_QueryFails, 1);
    FreeResult();
}

void CDatabase::LogWarnings() {
    // Only when no further result is pending: another query in between would
    // put the connection out of step.
    if (mysql_query(m_pConnection, "SHOW WARNINGS") != 0) return;
    MYSQL_RES* warnings = mysql_store_result(m_pConnection);
    if (!warnings) return;
    unsigned int fields = mysql_num_fields(warnings);
    while (MYSQL_ROW row = mysql_fetch_row(warnings)) {
        // The columns are level, code and message; the first and third are printed.
        if (fields < 3) break;
        ProcessLogPrintf("%s: %s", row[0] ? row[0] : "", row[2] ? row[2] : "");
    }
    mysql_free_result(warnings);
}

// A null return means either failure or a statement without rows; m_bLastQuerySucceeded tells them
// apart.
MYSQL_RES* CDatabase::QueryDB(const char* text, uint32_t length) {
    m_bLastQuerySucceeded = true;
    RegisterStats();
    FreeResult();
    m_uiAffectedRows = 0;
    if (!text) {
        m_strLastError = "no query text";
        FailQuery();
        return nullptr;
    }

    int reRuns = Database_c_iReRuns;
    if (!m_pConnection) {
        if (!Reconnect("QueryDB")) {
            m_bLastQuerySucceeded = false;
            return nullptr;
        }
        // Connecting here uses up one re-run: with 2 allowed, a call that starts unconnected has 1
        // left.
        if (reRuns > 0) --reRuns;
    }
    const bool repeatable = IsRepeatableQuery(text, length);
    // Only chooses the statistics entry; whether the text may run again rests on repeatable.
    const bool isSelect = length >= 4 && std::memcmp(text, "SELE", 4) == 0;

    for (;;) {
        uint32_t before = Platform::TimeMilliseconds();
        int rc = mysql_real_query(m_pConnection, text, length);
        // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 gives
        // 32 ms.
        int ms = (int)(Platform::TimeMilliseconds() - before);
        if (GetLogQueryTexts()) ProcessLogPrintf("QUERY - %.*s (%dms)", (int)length, text, ms);
        AddSample(isSelect ? Stats_SelectQueries : Stats_OtherQueries, ms);
        m_uiAffectedRows = 0;
        if (rc == 0) break;

        unsigned int error = mysql_errno(m_pConnection);
        m_strLastError = mysql_error(m_pConnection);
        // Only these two errors mean a lost connection. Any other is the statement's own failure,
        // which a second run would not cure.
        if (error == CR_SERVER_LOST || error == CR_SERVER_GONE_ERROR) {
            ProcessLogPrintf("[Database] LOST CONNECTION - %s", m_strLastError.c_str());
            // Reconnects even when the text won't be run again, so that the next query finds a
            // working connection.
            if (!Reconnect("QueryDB")) {
                m_bLastQuerySucceeded = false;
                return nullptr;
            }
            if (!repeatable) {
                // The server may have run it before the reply was lost.
                ProcessLogPrintf("[Database] (QueryDB) Not run again: it may have changed data");
                m_bLastQuerySucceeded = false;
                return nullptr;
            }
            if (reRuns > 0) {
                --reRuns;
                continue;
            }
            m_bLastQuerySucceeded = false;
            return nullptr;
        }
        FailQuery();
        return nullptr;
    }

    // Every result of the text in turn; an error in any of them fails the
    // whole query.
    for (;;) {
        MYSQL_RES* result = mysql_store_result(m_pConnection);
        // No result is normal for an INSERT, which has no columns. With a column count above 0 the
        // rows should have come, so fetching them failed.
        if (!result && mysql_field_count(m_pConnection) != 0) {
            m_strLastError = mysql_error(m_pConnection);
            FailQuery();
            return nullptr;
        }
        if (result) {
            // The last result set wins. The closing status of a CALL has no rows and so leaves the
            // procedure's last set in place.
            FreeResult();
            m_pResult = result;
        }
        my_ulonglong affected = mysql_affected_rows(m_pConnection);
        // All bits set is the library's error value and is left out of the sum. Results affecting
        // 2 and 3 rows add up to 5; for a stored SELECT the library reports its row count.
        if (affected != (my_ulonglong)~0ull) m_uiAffectedRows += (uint32_t)affected;
        if (!result) m_uiInsertId = mysql_insert_id(m_pConnection);
        // Has to come after the affected rows and the insert id are read, since SHOW WARNINGS is a
        // query itself and replaces both on the connection.
        if (mysql_warning_count(m_pConnection) != 0 && !mysql_more_results(m_pConnection)) LogWarnings();
        // -1 means no further result, 0 another one, above 0 an error. The loop must reach the
        // end, or the next query fails as out of sync.
        int next = mysql_next_result(m_pConnection);
        if (next == -1) break;
        if (next > 0) {
            m_strLastError = mysql_error(m_pConnection);
            FailQuery();
            return nullptr;
        }
    }
    return m_pResult;
}

#pragma once
// A real MariaDB server for database tests, one per test process, started on
// first use and stopped (and its data removed) when the process ends.
//
// The server gets a fresh data directory under the temporary folder, listens
// on 127.0.0.1 at a free port and on a socket inside that directory. It holds:
// - the database "logging" with the table "replay_files" and the account
//   "replay_upload" that may only INSERT into it;
// - the database "zentro_test" and the account "zentro_test" with every right
//   on it, for tests of the client's own queries;
// - the advertising database "fsads" (active_ads, ad_images, ad_validation,
//   ad_impressions) with the accounts "ad_updater", which may only read the
//   first three, and "ad_reporter", which may only INSERT impressions.
// Passwords are drawn anew for every server. The tests' own look-ups go
// through the server's command-line client as root on the socket (Admin*).
//
//     TestSupport::CMariaDbServer* server = TestSupport::CMariaDbServer::Shared();
//     ASSERT_NE(server, nullptr) << TestSupport::CMariaDbServer::StartError();
//     server->Port(), server->ReplayPassword(), server->AdminRows("SELECT ...")
//
// Start it from the main thread: the server is tied to the starting thread
// and is killed by the kernel when that thread's process dies. Data
// directories left by processes that died are removed at the next start.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

class CMariaDbServer {
public:
    static constexpr const char* c_szHost = "127.0.0.1";
    static constexpr const char* c_szReplayDatabase = "logging";
    static constexpr const char* c_szReplayTable = "replay_files";
    static constexpr const char* c_szReplayUser = "replay_upload";
    static constexpr const char* c_szTestDatabase = "zentro_test";
    static constexpr const char* c_szTestUser = "zentro_test";
    static constexpr const char* c_szAdDatabase = "fsads";
    static constexpr const char* c_szAdUpdaterUser = "ad_updater";
    static constexpr const char* c_szAdReporterUser = "ad_reporter";

    // The process's server, started on the first call; nullptr when it could
    // not be started (StartError says why; later calls do not try again).
    static CMariaDbServer* Shared();
    static const std::string& StartError();

    ~CMariaDbServer();
    CMariaDbServer(const CMariaDbServer&) = delete;
    CMariaDbServer& operator=(const CMariaDbServer&) = delete;

    uint16_t Port() const { return m_uiPort; }
    const std::string& ReplayPassword() const { return m_strReplayPassword; }
    const std::string& TestPassword() const { return m_strTestPassword; }
    const std::string& AdUpdaterPassword() const { return m_strAdUpdaterPassword; }
    const std::string& AdReporterPassword() const { return m_strAdReporterPassword; }
    const std::string& DataDirectory() const { return m_strDirectory; }

    // Runs statements as root; false with the client's message on failure.
    bool AdminExecute(const std::string& sql, std::string* error = nullptr);
    // Rows of the last statement, columns split; NULL reads "NULL". Values
    // with tabs, line ends or binary bytes should be selected as HEX().
    std::vector<std::vector<std::string>> AdminRows(const std::string& sql, std::string* error = nullptr);
    // The single value of a one-row, one-column answer; empty on failure.
    std::string AdminValue(const std::string& sql);

private:
    CMariaDbServer() = default;
    bool Start(std::string& error);
    void Stop();
    bool RunClient(const std::string& sql, std::string& out, std::string& error);

    std::string m_strDirectory;
    std::string m_strSocket;
    uint16_t m_uiPort = 0;
    int m_iPid = -1;
    std::string m_strReplayPassword;
    std::string m_strTestPassword;
    std::string m_strAdUpdaterPassword;
    std::string m_strAdReporterPassword;
};

// Decodes the text of SQL HEX(); empty on a malformed text.
std::string FromHex(const std::string& hex);

} // namespace TestSupport

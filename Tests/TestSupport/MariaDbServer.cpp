/*
 * Runs a private MariaDB server for tests, started at first use and handed to every caller of
 * Shared. Start makes a scratch directory, installs a data directory in it, starts the server on a
 * free loopback port, waits until a query succeeds and then creates databases with narrowly
 * limited users. The admin methods go through RunClient, which runs the command-line client as
 * root over the socket in that directory. Stop kills the server and removes the directory; what a
 * process left behind by dying first is cleared by a later Start.
 */
#include "TestSupport/MariaDbServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <sstream>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace TestSupport {

namespace {

// Names new directories and also marks the ones RemoveStaleDirectories may delete, so it must stay
// distinctive.
constexpr const char* c_szDirectoryPrefix = "zentro-mariadb-";
constexpr int c_iReadyTimeoutMs = 30000;
constexpr int c_iStartAttempts = 3;

std::mutex g_Mutex;
// Destroyed at normal program end, which stops the server and removes its directory.
std::unique_ptr<CMariaDbServer> g_pServer;
// Stays true after a failure too, so later calls get null at once and do not repeat a slow start.
bool g_bTried = false;
std::string g_strStartError;

// The fixed directories come after PATH because server programs often live in an sbin directory
// that an ordinary user's PATH lacks. Returns an empty string when none has the program.
std::string FindProgram(const char* name) {
    std::vector<std::string> dirs;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream ss(path);
        std::string d;
        while (std::getline(ss, d, ':'))
            if (!d.empty()) dirs.push_back(d);
    }
    dirs.push_back("/usr/sbin");
    dirs.push_back("/usr/bin");
    dirs.push_back("/usr/local/sbin");
    dirs.push_back("/usr/local/bin");
    for (const std::string& d : dirs) {
        std::string p = d + "/" + name;
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

// Each byte gives two digits, so 12 bytes make a 24-character string.
std::string RandomHex(int bytes) {
    std::string raw(bytes, '\0');
    std::ifstream in("/dev/urandom", std::ios::binary);
    in.read(raw.data(), bytes);
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string TempBase() {
    // A base of 47 characters makes a socket path of 47 + 22 + 12 = 81, within the 107 that a
    // Linux socket address can hold.
    const char* t = std::getenv("TMPDIR");
    // The server's socket path must stay short.
    if (t && *t && std::strlen(t) < 48 && fs::is_directory(t)) return t;
    return "/tmp";
}

// A process that has ended but was not reaped yet counts as gone.
bool IsAlive(pid_t pid) {
    // Signal 0 only probes. ESRCH alone proves that the process is gone; a refusal for lack of
    // permission means that it exists under another user.
    if (kill(pid, 0) != 0 && errno == ESRCH) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    // The line reads "pid (name) state ...", and the name may itself contain ')', so the last one
    // counts. In "42 (a) b) Z 1" it is at 8 and the state at 10.
    size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'Z';
}

// Removes data directories whose owning process is gone.
void RemoveStaleDirectories(const std::string& base) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(base, ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind(c_szDirectoryPrefix, 0) != 0) continue;
        std::ifstream in(e.path() / "owner.pid");
        long pid = 0;
        // A directory without a readable owner is left alone: another process may have just made
        // it and not yet written the file.
        if (!(in >> pid) || pid <= 0) continue;
        if (IsAlive((pid_t)pid)) continue;
        fs::remove_all(e.path(), ec);
    }
}

// The port is free only at the moment of the call. Another process can take it before the server
// binds it, which is one reason why Start makes several attempts.
uint16_t FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    uint16_t port = 0;
    socklen_t len = sizeof(a);
    if (bind(s, (sockaddr*)&a, sizeof(a)) == 0 && getsockname(s, (sockaddr*)&a, &len) == 0) port = ntohs(a.sin_port);
    close(s);
    return port;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Tail(const std::string& text, size_t n) { return text.size() <= n ? text : text.substr(text.size() - n); }

// Starts argv[0] with stdout into a pipe (when out is given) or /dev/null and
// stderr into errPath. With dieWithParent the kernel kills it when this
// thread's process goes.
pid_t Spawn(const std::vector<std::string>& args, int* out, const std::string& errPath, bool dieWithParent) {
    // The pointers refer to the strings in args, which outlive both ways of starting the program.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2] = {-1, -1};
    // Close-on-exec keeps the pipe out of programs that other threads start meanwhile; one of
    // those holding the write end would keep the reader from seeing the end. The copy made on
    // descriptor 1 does not carry the flag and survives the exec.
    if (out && pipe2(fds, O_CLOEXEC) != 0) return -1;
    if (!dieWithParent) {
        // Short-lived helpers: spawning does not copy this process's
        // mappings, which matters under the sanitizers.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (out) posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (out) {
            // The child has its own copy. If this one stayed open, the read loop in RunToEnd would
            // never see the end of the output.
            close(fds[1]);
            if (rc != 0) close(fds[0]);
            else *out = fds[0];
        }
        return rc == 0 ? pid : -1;
    }
    // Read before the fork, so that the child can compare it with its current parent.
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        if (dieWithParent) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // A parent that died before prctl took effect would never trigger the signal; a
            // changed parent id reveals that case.
            if (getppid() != parent) _exit(127);
        }
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        if (out) dup2(fds[1], 1);
        else dup2(devnull, 1);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err >= 0 ? err : devnull, 2);
        // Returns only on failure. The caller has a valid pid even then, and learns of it as an
        // exit with status 127.
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // program.
        _exit(127);
    }
    if (out) {
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return -1;
        }
        *out = fds[0];
    }
    return pid;
}

// Runs a program to its end; its exit status (-1 when it did not run).
int RunToEnd(const std::vector<std::string>& args, std::string* out, const std::string& errPath) {
    int fd = -1;
    pid_t pid = Spawn(args, out ? &fd : nullptr, errPath, false);
    if (pid < 0) return -1;
    // The pipe is drained before waiting. A child with more output than the pipe holds would
    // otherwise block on writing while this side waited for its end.
    if (out) {
        char buf[65536];
        for (;;) {
            ssize_t n = read(fd, buf, sizeof(buf));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            out->append(buf, (size_t)n);
        }
        close(fd);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A program ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

CMariaDbServer* CMariaDbServer::Shared() {
    // Held during the whole start, so other threads asking at the same time wait for the one
    // result.
    std::lock_guard<std::mutex> guard(g_Mutex);
    if (!g_bTried) {
        g_bTried = true;
        std::unique_ptr<CMariaDbServer> server(new CMariaDbServer());
        // On failure the local pointer destroys the server, and its destructor cleans up. The
        // early returns in Start rely on this and leave the process and directory as they are.
        if (server->Start(g_strStartError)) g_pServer = std::move(server);
    }
    return g_pServer.get();
}

// A failed attempt followed by a successful one leaves its text here, so a null from Shared is the
// sign of failure, not a text in this string.
const std::string& CMariaDbServer::StartError() { return g_strStartError; }

CMariaDbServer::~CMariaDbServer() { Stop(); }

bool CMariaDbServer::Start(std::string& error) {
    std::string installDb = FindProgram("mariadb-install-db");
    std::string server = FindProgram("mariadbd");
    std::string client = FindProgram("mariadb");
    if (installDb.empty() || server.empty() || client.empty()) {
        error = "mariadb-install-db, mariadbd or mariadb not found (install mariadb-server and mariadb-client)";
        return false;
    }

    std::string base = TempBase();
    RemoveStaleDirectories(base);
    std::string templ = base + "/" + c_szDirectoryPrefix + "XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a zero byte.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        error = "cannot make a temporary directory under " + base;
        return false;
    }
    // From here on Stop knows the directory and removes it, whichever later step fails.
    m_strDirectory = buf.data();
    // The temporary stream is closed at the end of the statement, so other test processes can read
    // the owner at once and spare this directory.
    std::ofstream(m_strDirectory + "/owner.pid") << getpid() << "\n";
    m_strSocket = m_strDirectory + "/mysqld.sock";
    std::string data = m_strDirectory + "/data";
    // MariaDB declines to run as root unless told to by name, so both commands get --user=root in
    // that case.
    const bool root = geteuid() == 0;

    // --no-defaults keeps the machine's own configuration out. The "normal" method gives root an
    // account without a password, which RunClient depends on, as it passes none.
    std::vector<std::string> install = {installDb, "--no-defaults", "--datadir=" + data,
                                        "--auth-root-authentication-method=normal", "--skip-test-db",
                                        "--innodb-log-file-size=4M", "--innodb-buffer-pool-size=16M",
                                        // Servers set up side by side must not share temporary files.
                                        "--tmpdir=" + m_strDirectory};
    if (root) install.push_back("--user=root");
    std::string installLog = m_strDirectory + "/install.log";
    if (RunToEnd(install, nullptr, installLog) != 0) {
        error = "mariadb-install-db failed: " + Tail(ReadFile(installLog), 2000);
        return false;
    }

    std::string errorLog = m_strDirectory + "/error.log";
    // Only a server that exits by itself, for instance because its port was taken, leads to
    // another attempt with a new port. One that runs but never answers fails at the time limit.
    for (int attempt = 0; attempt < c_iStartAttempts; ++attempt) {
        m_uiPort = FreePort();
        if (!m_uiPort) {
            error = "no free port on 127.0.0.1";
            return false;
        }
        // With name lookup off, accounts are matched by address, which is why the users below are
        // created for 127.0.0.1. Flushing the log less often gives up durability for speed, and
        // this data need not outlast the run.
        std::vector<std::string> args = {server,
                                         "--no-defaults",
                                         "--datadir=" + data,
                                         "--socket=" + m_strSocket,
                                         "--port=" + std::to_string(m_uiPort),
                                         "--bind-address=127.0.0.1",
                                         "--skip-networking=0",
                                         "--skip-name-resolve",
                                         "--pid-file=" + m_strDirectory + "/mysqld.pid",
                                         "--log-error=" + errorLog,
                                         "--tmpdir=" + m_strDirectory,
                                         "--skip-log-bin",
                                         "--innodb-buffer-pool-size=16M",
                                         "--innodb-log-file-size=4M",
                                         "--innodb-flush-log-at-trx-commit=0",
                                         "--max-allowed-packet=16M"};
        if (root) args.push_back("--user=root");
        m_iPid = Spawn(args, nullptr, m_strDirectory + "/server.err", true);
        if (m_iPid < 0) {
            error = "cannot start mariadbd";
            return false;
        }
        auto start = std::chrono::steady_clock::now();
        bool exited = false;
        for (;;) {
            int status = 0;
            // This call also reaps the process, so the pid is cleared to keep Stop from signalling
            // a number that may be reused.
            if (waitpid(m_iPid, &status, WNOHANG) == m_iPid) {
                exited = true;
                m_iPid = -1;
                break;
            }
            std::string out, err;
            // A refused query is normal while the server starts up; its error text is dropped and
            // the next round tries again.
            if (RunClient("SELECT 1", out, err)) break;
            // Checked after a query has failed, so at least one is made however slow the machine
            // is.
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(c_iReadyTimeoutMs)) {
                error = "mariadbd did not become ready: " + Tail(ReadFile(errorLog), 2000);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Leaves the retry loop with a server that has answered. Otherwise the next attempt uses
        // the same data directory again.
        if (!exited) break;
        error = "mariadbd ended at start: " + Tail(ReadFile(errorLog), 2000);
        if (attempt + 1 == c_iStartAttempts) return false;
    }

    // The passwords are new for each server. Being plain hex digits, they can stand between quotes
    // in the SQL below without escaping.
    m_strReplayPassword = RandomHex(12);
    m_strTestPassword = RandomHex(12);
    m_strAdUpdaterPassword = RandomHex(12);
    m_strAdReporterPassword = RandomHex(12);
    // One string carries all the statements, run in order. Rights are narrow on purpose of the
    // grants: replay_upload may insert but not select, so a test reads the stored rows back
    // through the admin methods.
    std::string setup =
        std::string("CREATE DATABASE logging CHARACTER SET utf8mb4;"
                    "CREATE TABLE logging.replay_files ("
                    " id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,"
                    " player_id INT NOT NULL,"
                    " game_id INT UNSIGNED NOT NULL,"
                    " match_id SMALLINT UNSIGNED NOT NULL,"
                    " is_oos TINYINT NOT NULL,"
                    " is_host TINYINT NOT NULL,"
                    " description TEXT CHARACTER SET utf8mb4 NOT NULL,"
                    " data MEDIUMBLOB NOT NULL,"
                    " data_length INT UNSIGNED NOT NULL,"
                    " version VARCHAR(64) NOT NULL,"
                    " num_times_logged_in INT NOT NULL,"
                    " uploaded TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP"
                    ") ENGINE=InnoDB;"
                    "CREATE USER 'replay_upload'@'127.0.0.1' IDENTIFIED BY '") +
        m_strReplayPassword +
        "';"
        "GRANT INSERT ON logging.replay_files TO 'replay_upload'@'127.0.0.1';"
        "CREATE DATABASE zentro_test CHARACTER SET utf8mb4;"
        "CREATE USER 'zentro_test'@'127.0.0.1' IDENTIFIED BY '" +
        m_strTestPassword +
        "';"
        "GRANT ALL ON zentro_test.* TO 'zentro_test'@'127.0.0.1';";
    // The advertising database: the updater reads, the reporter inserts.
    setup += std::string("CREATE DATABASE fsads CHARACTER SET utf8mb4;"
                         "CREATE TABLE fsads.active_ads ("
                         " country_code VARCHAR(8) NOT NULL,"
                         " ad_slot VARCHAR(64) NOT NULL,"
                         " ad_id INT NOT NULL"
                         ") ENGINE=InnoDB;"
                         "CREATE TABLE fsads.ad_images ("
                         " ad_id INT NOT NULL PRIMARY KEY,"
                         " ad_image LONGBLOB NOT NULL,"
                         " file_size INT NOT NULL,"
                         " filename VARCHAR(255) NOT NULL"
                         ") ENGINE=InnoDB;"
                         "CREATE TABLE fsads.ad_validation ("
                         " ad_slot VARCHAR(64) NOT NULL,"
                         " percent_pixels_visible DECIMAL(12,3) NOT NULL,"
                         " time_visible DECIMAL(12,3) NOT NULL"
                         ") ENGINE=InnoDB;"
                         "CREATE TABLE fsads.ad_impressions ("
                         " id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,"
                         " player_id INT NOT NULL,"
                         " ad_id INT NOT NULL,"
                         " country_code VARCHAR(8) NOT NULL,"
                         " seconds_visible DECIMAL(12,3) NOT NULL,"
                         " average_angle DECIMAL(12,3) NOT NULL,"
                         " av_percent_screenpixels DECIMAL(12,3) NOT NULL"
                         ") ENGINE=InnoDB;"
                         "CREATE USER 'ad_updater'@'127.0.0.1' IDENTIFIED BY '") +
             m_strAdUpdaterPassword +
             "';"
             "GRANT SELECT ON fsads.active_ads TO 'ad_updater'@'127.0.0.1';"
             "GRANT SELECT ON fsads.ad_images TO 'ad_updater'@'127.0.0.1';"
             "GRANT SELECT ON fsads.ad_validation TO 'ad_updater'@'127.0.0.1';"
             "CREATE USER 'ad_reporter'@'127.0.0.1' IDENTIFIED BY '" +
             m_strAdReporterPassword +
             "';"
             "GRANT INSERT ON fsads.ad_impressions TO 'ad_reporter'@'127.0.0.1';";
    std::string setupError;
    // The client stops at the first failing statement and exits with an error, so a half-made
    // setup counts as a failed start.
    if (!AdminExecute(setup, &setupError)) {
        error = "setting up the test databases failed: " + setupError;
        return false;
    }
    return true;
}

// The process is killed and reaped before its files go, so nothing writes into the directory
// during removal. Both members are reset, which makes a second call do nothing.
void CMariaDbServer::Stop() {
    // The data is thrown away, so there is nothing to shut down cleanly.
    if (m_iPid > 0) {
        kill(m_iPid, SIGKILL);
        int status = 0;
        while (waitpid(m_iPid, &status, 0) < 0 && errno == EINTR) {
        }
        m_iPid = -1;
    }
    if (!m_strDirectory.empty()) {
        std::error_code ec;
        // Reports trouble through ec instead of throwing, which matters because the destructor
        // comes through here.
        fs::remove_all(m_strDirectory, ec);
        m_strDirectory.clear();
    }
}

bool CMariaDbServer::RunClient(const std::string& sql, std::string& out, std::string& error) {
    static std::mutex clientMutex;
    // Calls run one at a time because they share the file client.err; two at once would overwrite
    // each other's error text.
    std::lock_guard<std::mutex> guard(clientMutex);
    static const std::string client = FindProgram("mariadb");
    // These options give bare rows with tabs between columns and no escaping, the form AdminRows
    // takes apart. A value containing a tab or line break would be split there; selecting it
    // through HEX() and using FromHex avoids that.
    std::vector<std::string> args = {client,    "--no-defaults", "--protocol=socket", "--socket=" + m_strSocket,
                                     "--user=root", "--batch",   "--raw",             "--skip-column-names",
                                     "--execute=" + sql};
    std::string errPath = m_strDirectory + "/client.err";
    int rc = RunToEnd(args, &out, errPath);
    if (rc != 0) {
        error = ReadFile(errPath);
        // Covers a client that fails without a message, so a failure always comes with some text.
        if (error.empty()) error = "client exit status " + std::to_string(rc);
        return false;
    }
    return true;
}

bool CMariaDbServer::AdminExecute(const std::string& sql, std::string* error) {
    std::string out, err;
    bool ok = RunClient(sql, out, err);
    if (!ok && error) *error = err;
    return ok;
}

// An empty result can mean no rows or a failed statement. Only the error text tells them apart,
// and it is left untouched on success.
std::vector<std::vector<std::string>> CMariaDbServer::AdminRows(const std::string& sql, std::string* error) {
    std::vector<std::vector<std::string>> rows;
    std::string out, err;
    if (!RunClient(sql, out, err)) {
        if (error) *error = err;
        return rows;
    }
    size_t pos = 0;
    // "1\ta\n2\t\n" gives the rows {1, a} and {2, empty}: a tab at the end of a line still opens a
    // last, empty column.
    while (pos < out.size()) {
        size_t end = out.find('\n', pos);
        if (end == std::string::npos) end = out.size();
        std::vector<std::string> row;
        size_t c = pos;
        for (;;) {
            size_t tab = out.find('\t', c);
            // A tab beyond the line end belongs to a later row, so the rest of this line is the
            // last column.
            if (tab == std::string::npos || tab > end) {
                row.push_back(out.substr(c, end - c));
                break;
            }
            row.push_back(out.substr(c, tab - c));
            c = tab + 1;
        }
        rows.push_back(std::move(row));
        pos = end + 1;
    }
    return rows;
}

std::string CMariaDbServer::AdminValue(const std::string& sql) {
    auto rows = AdminRows(sql);
    // Anything but exactly one row with one column gives an empty string, the same as a failed
    // statement or an empty value.
    if (rows.size() != 1 || rows[0].size() != 1) return {};
    return rows[0][0];
}

// "4A6f" gives "Jo". An odd length or a single bad digit yields an empty string, never a partly
// decoded one.
std::string FromHex(const std::string& hex) {
    if (hex.size() % 2) return {};
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return {};
        out += (char)(hi << 4 | lo);
    }
    return out;
}

} // namespace TestSupport

// Reads the adapter list inside network namespaces made for the test, where
// the interfaces, their hardware addresses and the host-name resolution are
// all known.
#include "Application/Network/NetworkAdapterList.h"
#include "Platform/NetAdapters/NetAdapters.h"

#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs a program from an argument vector (no shell); answers its exit status.
int Run(const std::vector<std::string>& argv, std::string* errors = nullptr) {
    int errorPipe[2];
    // Close-on-exec keeps the pipe's own two ends out of the program that is run. The copy dup2
    // makes as descriptor 2 does not carry the flag, so the program's error output still arrives
    // here.
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        dup2(errorPipe[1], 2);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        // execvp finds the end of the arguments by this null.
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; 127 is the shell's usual status for a command not found,
        // and Create looks for it. _exit avoids flushing stdio buffers copied from the parent.
        _exit(127);
    }
    // While the parent held this end open, the read loop below would not see the end of the data.
    close(errorPipe[1]);
    std::string text;
    char buffer[512];
    // Read to the end before waiting: a child blocked on a full pipe would not exit, and waitpid
    // would not return.
    for (ssize_t n; (n = read(errorPipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, (size_t)n);
    close(errorPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (errors) *errors = text;
    // A program ended by a signal has no exit status and counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A network namespace of this test process, deleted again however the test ends.
class NetworkNamespace {
public:
    // The process id keeps parallel test runs apart and the counter keeps objects within one run
    // apart.
    NetworkNamespace() {
        static std::atomic<int> s_iCounter{0};
        m_strName = "zt-core-" + std::to_string(getpid()) + "-" + std::to_string(s_iCounter++);
    }
    ~NetworkNamespace() {
        // A namespace that Create did not make is left alone.
        if (m_bCreated) Run({"ip", "netns", "del", m_strName});
    }
    // A copy would delete the same namespace a second time.
    NetworkNamespace(const NetworkNamespace&) = delete;
    NetworkNamespace& operator=(const NetworkNamespace&) = delete;

    // Failure here is an expected condition, not a test error: why receives the reason, and the
    // caller skips the test with it.
    bool Create(std::string& why) {
        if (geteuid() != 0) {
            why = "not running as root";
            return false;
        }
        const int status = Run({"ip", "netns", "add", m_strName}, &why);
        // Nothing was executed in this case, so there is no error text from the tool to show.
        if (status == 127) why = "the ip tool (iproute2) is not installed";
        m_bCreated = status == 0;
        return m_bCreated;
    }

    // `ip -n <namespace> <args...>`
    void Ip(const std::vector<std::string>& args) {
        // A failed ASSERT returns from this function only. Callers that must stop as well have to
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        std::vector<std::string> argv = {"ip", "-n", m_strName};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string errors;
        ASSERT_EQ(Run(argv, &errors), 0) << ::testing::PrintToString(argv) << ": " << errors;
    }

    const std::string& Name() const { return m_strName; }

private:
    std::string m_strName;
    bool m_bCreated = false;
};

struct SReport {
    std::string strError;
    std::vector<std::string> AdapterOrder;
    std::vector<std::string> Texts;
    // Differs from -1, which the list uses for no selection, so a value that was not reported
    // stands out.
    int iSelected = -2;
    bool bFound = false;
    std::string strSelectedMac;
    bool bBytesNull = false;
    std::string strText0;
    std::string strSelectedText;
};

// Gathers the process-wide adapter list in a child that enters the namespace
// and sees `hostsFile` as its /etc/hosts.
SReport Failed(const char* why) {
    SReport report;
    report.strError = why;
    return report;
}

// The work is done in a forked child because entering namespaces changes the process, and because
// the list is a single instance per process. The test process does not call GetInstance itself, so
// each child makes its own. Results come back as text lines of a key, a space and a value.
SReport GatherInside(const NetworkNamespace& ns, const std::string& hostsFile) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return Failed("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) return Failed("fork failed");
    if (pid == 0) {
        close(pipeFds[0]);
        FILE* out = fdopen(pipeFds[1], "w");
        // The ip tool keeps a handle for each named namespace in this folder; setns moves the
        // child into it.
        const int nsFd = open(("/run/netns/" + ns.Name()).c_str(), O_RDONLY | O_CLOEXEC);
        if (nsFd < 0 || setns(nsFd, CLONE_NEWNET) != 0) {
            fprintf(out, "error cannot enter the namespace\n");
            fflush(out);
            _exit(1);
        }
        // A private mount namespace, so the hosts file is replaced for this child only.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(hostsFile.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0) {
            fprintf(out, "error cannot replace /etc/hosts\n");
            fflush(out);
            _exit(1);
        }
        std::vector<Platform::NetworkAdapter> adapters;
        Platform::GetNetworkAdapters(adapters);
        // The plain adapter list is sent too, because the expected order of the entries depends on
        // the order the system gives.
        for (const Platform::NetworkAdapter& a : adapters) fprintf(out, "adapter %s\n", a.strName.c_str());
        const CNetworkAdapterList& list = CNetworkAdapterList::GetInstance();
        for (uint32_t i = 0; i < list.GetCount(); ++i) fprintf(out, "text %s\n", list.GetMacText(i).c_str());
        uint8_t mac[6];
        list.GetSelectedMac(mac);
        fprintf(out, "selected %d\nfound %d\nmac %s\nbytesnull %d\ntext0 %s\nselectedtext %s\n", list.GetSelectedIndex(),
                list.WasFound() ? 1 : 0, CNetworkAdapterList::FormatMac(mac).c_str(),
                list.GetSelectedMacBytes() ? 0 : 1, list.GetMacText(0).c_str(), list.GetSelectedMacText().c_str());
        // _exit does not flush stdio, so without this the buffered report would be lost.
        fflush(out);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, (size_t)n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    SReport report;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first space, so values may contain spaces themselves: "selectedtext Failed
        // to get mac" keeps the whole message. A line such as "text0 " gives an empty value.
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "error") report.strError = value;
        else if (key == "adapter") report.AdapterOrder.push_back(value);
        else if (key == "text") report.Texts.push_back(value);
        else if (key == "selected") report.iSelected = std::stoi(value);
        else if (key == "found") report.bFound = value == "1";
        else if (key == "mac") report.strSelectedMac = value;
        else if (key == "bytesnull") report.bBytesNull = value == "1";
        else if (key == "text0") report.strText0 = value;
        else if (key == "selectedtext") report.strSelectedText = value;
    }
    // Covers a child that died before it could write an error line. An error it did report is
    // kept, being more precise.
    if (report.strError.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) report.strError = "child failed";
    return report;
}

std::string HostName() {
    // One byte longer than the size passed on, so the name stays terminated even if it is cut off.
    char host[129] = {};
    gethostname(host, 128);
    return host;
}

std::string WriteHosts(const TestSupport::ScratchDir& scratch, const std::string& hostAddress) {
    const std::string path = (scratch / "hosts").string();
    // Ties this machine's own name to the chosen address, so looking up the host name in the child
    // gives a result the test controls.
    TestSupport::WriteFileBytes(path, "127.0.0.1 localhost\n" + hostAddress + " " + HostName() + "\n");
    return path;
}

// Expected text form: hexadecimal bytes joined by dots, without leading zeros, so 0a becomes a.
constexpr const char* c_szMacA = "2.0.0.0.a.1"; // 02:00:00:00:0a:01
constexpr const char* c_szMacB = "0.a.b.c.d.e"; // 00:0a:0b:0c:0d:0e

// Two veth ends: va with 10.77.1.1, vb with 10.77.2.1 and 10.77.2.7.
void MakeTwoVeths(NetworkNamespace& ns) {
    // Both ends of the pair stay in the one namespace, which gives two adapters without any
    // hardware.
    ns.Ip({"link", "add", "va", "type", "veth", "peer", "name", "vb"});
    ns.Ip({"link", "set", "va", "address", "02:00:00:00:0a:01"});
    ns.Ip({"link", "set", "vb", "address", "00:0a:0b:0c:0d:0e"});
    ns.Ip({"addr", "add", "10.77.1.1/24", "dev", "va"});
    ns.Ip({"addr", "add", "10.77.2.1/24", "dev", "vb"});
    ns.Ip({"addr", "add", "10.77.2.7/24", "dev", "vb"});
    for (const char* link : {"lo", "va", "vb"}) ns.Ip({"link", "set", link, "up"});
}

// The entries the list must hold: one per address, adapters in system order.
std::vector<std::string> ExpectedTexts(const std::vector<std::string>& order) {
    std::vector<std::string> texts;
    for (const std::string& name : order) {
        if (name == "va") texts.push_back(c_szMacA);
        // vb has two addresses and so fills two entries with the same text. The order va, vb gives
        // A, B, B; the order vb, va gives B, B, A.
        if (name == "vb") texts.insert(texts.end(), 2, c_szMacB);
    }
    return texts;
}

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// body. The namespace is declared outside the inner block so that it lives until the test ends.
#define ZENTRO_MAKE_NAMESPACE(ns)                                                                   \
    NetworkNamespace ns;                                                                            \
    {                                                                                               \
        std::string why;                                                                            \
        if (!ns.Create(why)) GTEST_SKIP() << "cannot create a network namespace (" << why << ")"; \
    }

TEST(NetworkAdapterListInNamespace, TheAdapterCarryingTheHostsAddressIsSelected) {
    ZENTRO_MAKE_NAMESPACE(ns);
    ASSERT_NO_FATAL_FAILURE(MakeTwoVeths(ns));
    TestSupport::ScratchDir scratch;
    // This address is on vb, but as its second one, so a search that looked at just the first
    // address of each adapter would miss it.
    const SReport report = GatherInside(ns, WriteHosts(scratch, "10.77.2.7"));
    ASSERT_EQ(report.strError, "");

    ASSERT_EQ(report.AdapterOrder.size(), 2u) << "loopback must not be listed";
    const std::vector<std::string> expected = ExpectedTexts(report.AdapterOrder);
    EXPECT_EQ(report.Texts, expected);
    // vb's second address: entry 1 when vb comes first, else entry 2.
    EXPECT_EQ(report.iSelected, report.AdapterOrder[0] == "vb" ? 1 : 2);
    EXPECT_TRUE(report.bFound);
    EXPECT_EQ(report.strSelectedMac, c_szMacB);
    EXPECT_EQ(report.strSelectedText, c_szMacB);
    EXPECT_FALSE(report.bBytesNull);
}

TEST(NetworkAdapterListInNamespace, WithoutAMatchingAddressTheLastEntryIsSelected) {
    ZENTRO_MAKE_NAMESPACE(ns);
    ASSERT_NO_FATAL_FAILURE(MakeTwoVeths(ns));
    TestSupport::ScratchDir scratch;
    // No interface carries this address, so the search ends without a match.
    const SReport report = GatherInside(ns, WriteHosts(scratch, "10.77.9.9"));
    ASSERT_EQ(report.strError, "");
    ASSERT_EQ(report.AdapterOrder.size(), 2u);
    const std::vector<std::string> expected = ExpectedTexts(report.AdapterOrder);
    EXPECT_EQ(report.Texts, expected);
    EXPECT_FALSE(report.bFound);
    // Three entries, so the last has index 2 whichever adapter comes first.
    EXPECT_EQ(report.iSelected, 2);
    EXPECT_EQ(report.strSelectedMac, expected.back());
}

TEST(NetworkAdapterListInNamespace, LoopbackOnlyGivesNoMac) {
    ZENTRO_MAKE_NAMESPACE(ns);
    ns.Ip({"link", "set", "lo", "up"});
    TestSupport::ScratchDir scratch;
    const SReport report = GatherInside(ns, WriteHosts(scratch, "127.0.0.1"));
    ASSERT_EQ(report.strError, "");
    EXPECT_TRUE(report.AdapterOrder.empty());
    EXPECT_TRUE(report.Texts.empty());
    EXPECT_EQ(report.iSelected, -1);
    EXPECT_FALSE(report.bFound);
    // With no selection the six bytes are all zero, while the pointer form of the same query gives
    // null.
    EXPECT_EQ(report.strSelectedMac, "0.0.0.0.0.0");
    EXPECT_TRUE(report.bBytesNull);
    EXPECT_EQ(report.strText0, "");
    // The text form gives a message instead of an address, so callers cannot assume it can be
    // parsed.
    EXPECT_EQ(report.strSelectedText, "Failed to get mac");
}

// Runs on the real machine without a namespace, so it checks general rules and not particular
// adapters. The loop accepts an empty list.
TEST(NetAdapters, TheHostsOwnListLeavesOutLoopbackAndGivesEveryAdapterAnAddress) {
    EXPECT_TRUE(Platform::IsNetworkAvailable());
    std::vector<Platform::NetworkAdapter> adapters;
    ASSERT_TRUE(Platform::GetNetworkAdapters(adapters));
    for (size_t i = 0; i < adapters.size(); ++i) {
        EXPECT_NE(adapters[i].strName, "lo");
        EXPECT_FALSE(adapters[i].Ipv4Addresses.empty()) << adapters[i].strName;
        if (i > 0) {
            // Strictly rising indexes prove both the order and that no adapter is listed twice.
            EXPECT_LT(adapters[i - 1].uiIndex, adapters[i].uiIndex);
        }
    }
}

} // namespace

// The replay folder's listing: which names are kept, the order, the cut at
// 250, the paths built from listed names only; and the game replays tab's
// list, selection and deletion on a scratch folder, and Replay's request.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Replay/GameReplaysScreen_LocalGames.h"
#include "FrontEnd/Replay/ReplayFolder.h"
#include "FrontEnd/ServerOperation/LogInOperations.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Game/Game/Message/Replay.h"

namespace {

namespace fs = std::filesystem;

// Tests the replay listing at two levels. Selection by name and path building run on names and
// times made up in memory, while the folder listing and the tab run on real files in a scratch
// folder that the fixture makes for each test. The tab, the dialog queue, the server operation
// queue and the loaded replay are globals shared by the tests, so the tests compare against counts
// taken beforehand and put back what they changed.
std::vector<std::u16string> Names(const std::vector<ReplayFolder::SFolderFile>& files, const char* extension,
                                  int32_t max = ReplayFolder::c_iMaxEntries) {
    // Static, so entries of earlier calls stay in the array; only the first n, the count returned
    // by this call, are read.
    static SReplayListEntry s_aEntries[ReplayFolder::c_iMaxEntries];
    const int32_t n = ReplayFolder::Select(files, extension, s_aEntries, max);
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(s_aEntries[i].szName);
    return out;
}

class ReplayListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the X's, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/replay-list-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        m_Folder = pattern;
        s_strFolder = m_Folder.string();
        // The lambda captures nothing, so the path reaches it through a static member, which must
        // be set before the tab asks for the folder.
        ReplayServices.GameReplaysFolder = [] { return s_strFolder; };
    }
    void TearDown() override {
        ReplayServices.GameReplaysFolder = nullptr;
        // With an error code remove_all reports a failure there instead of throwing out of the
        // clean-up.
        std::error_code ec;
        fs::remove_all(m_Folder, ec);
        // Dialogs of types 1 and 9 are what Show can queue; left in the global queue they would
        // carry over into the next test.
        GeneralDialog.Cancel(1, true);
        GeneralDialog.Cancel(9, true);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // The listing goes by name and time, so the text inside does not matter.
    void Write(const std::string& name) { std::ofstream(m_Folder / name) << "not a replay"; }

    fs::path m_Folder;
    static inline std::string s_strFolder;
};

TEST_F(ReplayListTest, SelectKeepsTheExtensionsFilesNewestFirst) {
    using V = std::vector<std::u16string>;
    const std::string long127(127, 'a'), long128(128, 'b');
    // The number beside each file name is its time. The last case gives all its files the same
    // time, so the two names that are kept come in name order, J before the bracket.
    const struct {
        const char* what;
        std::vector<ReplayFolder::SFolderFile> files;
        const char* extension;
        V expected;
    } cases[] = {
        {"newest first", {{"old.rpl", 10}, {"new.rpl", 30}, {"mid.rpl", 20}}, ".rpl", {u"new", u"mid", u"old"}},
        {"equal times in name order", {{"c.rpl", 5}, {"a.rpl", 5}, {"b.rpl", 5}}, ".rpl", {u"a", u"b", u"c"}},
        {"other extensions are not listed",
         {{"x.rpl", 1}, {"x.int", 2}, {"x.txt", 3}, {"x.rpl.bak", 4}, {"x.RPL", 5}, {".rpl", 6}},
         ".rpl",
         {u"x"}},
        {"integrity files", {{"x.rpl", 1}, {"x.int", 2}, {"y.int", 3}}, ".int", {u"y", u"x"}},
        {"127 units kept, 128 skipped",
         {{long127 + ".rpl", 1}, {long128 + ".rpl", 2}},
         ".rpl",
         {std::u16string(127, u'a')}},
        {"unsafe or undecodable names skipped",
         {{"..rpl", 1},
          {"..x.rpl", 1},
          {".hidden.rpl", 1},
          {"a..b.rpl", 1},
          {"back\\slash.rpl", 1},
          {"tab\t.rpl", 1},
          {"bad\xff.rpl", 1},
          {"half\xc3.rpl", 1},
          {"[01-02-2026 10.00 00] ann [Reds 1 - 0 Blues] v16.rpl", 1},
          {"J\xc3\xb6rg.rpl", 1}},
         ".rpl",
         {u"J\u00f6rg", u"[01-02-2026 10.00 00] ann [Reds 1 - 0 Blues] v16"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(c.files, c.extension), c.expected) << c.what;
}

TEST_F(ReplayListTest, TheCutAtTheLimitTakesTheFirstNamesThenSorts) {
    std::vector<ReplayFolder::SFolderFile> files;
    // Name order and time order disagree: the cut is by name, the shown
    // order by time.
    for (int32_t i = 0; i < 251; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "r%03d.rpl", i);
        // The three padded digits make name order the same as number order, and the time equals
        // the number, so r250 is both the newest file and the last by name.
        files.push_back({name, (int64_t)i});
    }
    // The cut by name drops r250 although it is the newest; the 250 left are then sorted by time,
    // which puts r249 first and r000 last.
    const auto names = Names(files, ".rpl");
    ASSERT_EQ(names.size(), 250u);
    EXPECT_EQ(names.front(), u"r249");
    EXPECT_EQ(names.back(), u"r000");
}

TEST_F(ReplayListTest, PathsAreBuiltFromListableNamesOnly) {
    EXPECT_EQ(ReplayFolder::PathOf("/data/GameReplays", u"match", ".rpl"), "/data/GameReplays/match.rpl");
    // A refused name gives an empty path, not a cleaned one. The failure message shows the name's
    // first unit as a number, 0 for the empty name.
    for (const char16_t* name : {u"../escape", u"a/b", u"..", u"", u"a\\b", u".hidden"})
        EXPECT_EQ(ReplayFolder::PathOf("/data/GameReplays", name, ".int"), "") << (int)name[0];
    EXPECT_EQ(ReplayFolder::PathOf("", u"match", ".rpl"), "");
}

TEST_F(ReplayListTest, ListsRegularFilesWithTheirCreationTime) {
    Write("a.rpl");
    // The directory and the link both carry the right extension, so only their file type can keep
    // them out.
    fs::create_directory(m_Folder / "folder.rpl");
    ASSERT_EQ(::symlink((m_Folder / "a.rpl").c_str(), (m_Folder / "link.rpl").c_str()), 0);
    SReplayListEntry entries[4];
    // There is room for 4 entries, so a directory or link let through would raise the count above
    // 1 and not be hidden by the limit.
    ASSERT_EQ(ReplayFolder::List(m_Folder.string(), ".rpl", entries, 4), 1);
    EXPECT_EQ(std::u16string(entries[0].szName), u"a");
    struct statx st {};
    ASSERT_EQ(::statx(AT_FDCWD, (m_Folder / "a.rpl").c_str(), 0, STATX_BTIME | STATX_MTIME, &st), 0);
    // Not every file system records a birth time; the returned mask tells whether it is there, and
    // the modification time stands in when it is not.
    const int64_t expected = (st.stx_mask & STATX_BTIME) ? st.stx_btime.tv_sec : st.stx_mtime.tv_sec;
    EXPECT_EQ(entries[0].iCreationTime, expected);
    EXPECT_EQ(ReplayFolder::List((m_Folder / "missing").string(), ".rpl", entries, 4), 0);
}

TEST_F(ReplayListTest, ShowListsTheFolderAndTellsWhenItIsFull) {
    CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
    const struct {
        int32_t files;
        int32_t listed;
        bool full;
    } cases[] = {{0, 0, false}, {3, 3, false}, {251, 250, true}};
    for (const auto& c : cases) {
        for (int32_t i = 0; i < c.files; ++i) Write("r" + std::to_string(i) + ".rpl");
        // Only dialogs queued from this index on belong to this Show.
        const int32_t before = GeneralDialog.QueuedCount();
        tab.Show();
        EXPECT_EQ(tab.m_iCount, c.listed) << c.files;
        EXPECT_EQ(tab.m_iSelected, -1);
        int32_t information = 0, versionNotices = 0;
        for (int32_t i = before; i < GeneralDialog.QueuedCount(); ++i) {
            information += GeneralDialog.QueuedType(i) == 1;
            versionNotices += GeneralDialog.QueuedType(i) == 9;
        }
        EXPECT_EQ(information, c.full ? 1 : 0) << c.files;
        // No files bring neither dialog, 3 files the type 9 notice alone, and 251 files that
        // notice and the type 1 dialog.
        EXPECT_EQ(versionNotices, c.files > 0 ? 1 : 0) << c.files;
        GeneralDialog.Cancel(1, true);
        GeneralDialog.Cancel(9, true);
        // Empties the folder so that the next case's count is made of its own files only.
        for (const auto& e : fs::directory_iterator(m_Folder)) fs::remove(e.path());
    }
}

TEST_F(ReplayListTest, SelectionByNameAndDeletionOfTheSelectedReplay) {
    CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
    Write("keep.rpl");
    Write("gone.rpl");
    Write("gone.int");
    tab.Show();
    ASSERT_EQ(tab.m_iCount, 2);
    // Misses follow hits on purpose: after gone is found, Gone must clear the selection and not
    // leave the old one standing. The match is on the whole name and its case.
    const struct {
        const char16_t* name;
        bool found;
    } names[] = {{u"gone", true}, {u"Gone", false}, {u"gon", false}, {u"keep", true}, {u"", false}};
    for (const auto& n : names) {
        tab.SelectReplayByName(n.name);
        EXPECT_EQ(tab.m_iSelected >= 0, n.found) << (int)n.name[0];
        if (n.found) {
            EXPECT_EQ(std::u16string(tab.m_aEntries[tab.m_iSelected].szName), n.name);
        }
    }
    // The loop ended on the empty name, which left nothing selected.
    tab.SelectReplayByName(u"gone");
    tab.DeleteSelectedReplay();
    EXPECT_FALSE(fs::exists(m_Folder / "gone.rpl"));
    EXPECT_TRUE(fs::exists(m_Folder / "gone.int")) << "only the replay goes";
    EXPECT_TRUE(fs::exists(m_Folder / "keep.rpl"));
    EXPECT_EQ(tab.m_iSelected, -1);
    // The tab lists the folder again after the deletion, so its entries match the disk without
    // another Show.
    ASSERT_EQ(tab.m_iCount, 1);
    EXPECT_EQ(std::u16string(tab.m_aEntries[0].szName), u"keep");
    // Nothing selected: nothing more is deleted.
    tab.DeleteSelectedReplay();
    EXPECT_TRUE(fs::exists(m_Folder / "keep.rpl"));
}

// Replay asks the subscription check, the replay's pending code 1466 set for
// its answer, only for a replay read whole at the current version; another
// version warns instead.
TEST_F(ReplayListTest, ReplayQueuesTheSubscriptionCheckUnderThePendingCode) {
    CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
    FillLogInOperationRows();
    ServerOperationNeighbours.IsMasterConnected = [] { return true; };
    // Replay is a global, so its version is kept here and put back at the end.
    const uint32_t current = CReplay::GetFileVersion(), saved = Replay.m_uVersion;
    const struct {
        const char* what;
        bool whole;
        uint32_t version;
        bool asked;
    } cases[] = {
        {"whole at the current version", true, current, true},
        {"cut short", false, current, false},
        {"another version", true, current - 1, false},
    };
    for (const auto& c : cases) {
        ServerOperation.Reset();
        // Reset for each case, so that a 1466 found afterwards was set by this request.
        UserInterface.m_iSelectedRow = -1;
        const int32_t dialogs = GeneralDialog.QueuedCount();
        // The loaded state is set by hand; no replay file is read in this test.
        tab.m_bLoadedWhole = c.whole;
        Replay.m_uVersion = c.version;
        tab.RequestReplay();
        EXPECT_EQ(UserInterface.m_iSelectedRow, c.asked ? 1466 : -1) << c.what;
        ASSERT_EQ(ServerOperation.QueuedCount(), c.asked ? 1 : 0) << c.what;
        if (c.asked) EXPECT_EQ(ServerOperation.QueuedType(0), CServerOperation::eType_ValidatingIsSubscribingPlayer);
        // The count is compared first, so the last dialog is looked up only when this request
        // queued one and the index cannot be -1.
        const bool warned =
            GeneralDialog.QueuedCount() > dialogs && GeneralDialog.QueuedType(GeneralDialog.QueuedCount() - 1) == 2;
        // The cut short replay has the current version, so it gets neither the check nor the type
        // 2 warning.
        EXPECT_EQ(warned, c.version != current) << c.what;
        GeneralDialog.Cancel(2, true);
    }
    ServerOperation.Reset();
    ServerOperationNeighbours.IsMasterConnected = nullptr;
    UserInterface.m_iSelectedRow = -1;
    tab.m_bLoadedWhole = false;
    Replay.m_uVersion = saved;
}

} // namespace

// The session, its two cache files and the player-data record's bit layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Network/Session/PlayerDataCache.h"
#include "Network/Session/PlayerRecords.h"
#include "Network/Session/Session.h"
#include "Shared/Utilities/Crc32.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps events in the order they arrive, so a test can compare the whole sequence and see a
// missing, extra or misplaced one.
struct SRecorder final : ISessionObserver {
    void OnSessionEvent(int32_t event) override { events.push_back(event); }
    std::vector<int32_t> events;
};

// The replacement hooks are lambdas without captures, so what they write to and read from has to
// live at namespace scope. SetUp sets both variables again before each test.
std::vector<std::string> g_Reports;
const char16_t* g_szUser = u"Ann";

// Sets `width` bits of `value` at `bit` of a little-endian bit stream.
void PutBits(Bytes& record, int bit, int width, uint32_t value) {
    // Bit k goes to byte k / 8 with weight 1 << (k % 8), so bit 9 is 0x02 of byte 1. Bits are only
    // ORed in: the target field must still be zero, and the record must already be long enough to
    // hold bit + width - 1.
    for (int i = 0; i < width; ++i)
        if (value >> i & 1u) record[size_t(bit + i) / 8] |= uint8_t(1u << ((bit + i) % 8));
}

// A file that is missing or can't be opened comes back as an empty vector, so a comparison with
// expected bytes fails instead of stopping the run.
Bytes ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& name, const Bytes& bytes) {
    fs::create_directories(fs::path(name).parent_path());
    // The stream is a temporary, destroyed at the end of this statement. The file is therefore
    // flushed and closed before the code under test opens it.
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Builds the data file's 20 bytes: a 16-byte record, then its checksum. The record must hold at
// least 16 bytes. It is taken by value, so the caller's copy stays without the checksum.
Bytes WithCrc(Bytes record) {
    const uint32_t crc = CCrc32::Calculate(record.data(), 16, 0);
    // Lowest byte first: a checksum of 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i) record.push_back(uint8_t(crc >> (8 * i)));
    return record;
}

// Session, PlayerDataCache and SessionNeighbours are globals shared by all these tests, and the
// cache files have relative names. Each test therefore gets its own empty working folder, and the
// globals are reset both before and after it.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/sessiontest.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        // Taken before the folder changes, because TearDown needs it to get back.
        m_Previous = fs::current_path();
        fs::current_path(m_Dir);
        g_Reports.clear();
        g_szUser = u"Ann";
        SessionNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
            g_Reports.push_back(std::string(category) + ": " + text);
        };
        // Reads g_szUser at each call, so a test can switch the user after SetUp has run.
        SessionNeighbours.CacheUserName = [] { return g_szUser; };
        Session.Reset();
        PlayerDataCache.Clear();
    }
    void TearDown() override {
        Session.Reset();
        PlayerDataCache.Clear();
        // A default-constructed set replaces the hooks, so no lambda from this test stays
        // installed for the next one.
        SessionNeighbours = SSessionNeighbours();
        // The working folder is left before it is deleted; otherwise the process would go on in a
        // folder that no longer exists.
        fs::current_path(m_Previous);
        fs::remove_all(m_Dir);
    }
    bool Reported(const std::string& line) const {
        return std::find(g_Reports.begin(), g_Reports.end(), line) != g_Reports.end();
    }

    fs::path m_Dir, m_Previous;
};

TEST_F(SessionTest, StartWritesTheSessionFileAndEndTakesItAwayKeepingTheLastId) {
    SRecorder observer;
    ASSERT_TRUE(Session.AddObserver(&observer));
    ASSERT_TRUE(Session.Start(0x01020304, u"Ann", nullptr));
    EXPECT_EQ(Session.SessionID(), 0x01020304);
    // The id has four different bytes, so this pins the byte order as well: 0x01020304 is stored
    // lowest byte first.
    EXPECT_EQ(ReadFile("Cache/Ann_session.dat"), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(std::u16string(Session.GetPlayerName()), u"Ann");

    // A second start is refused and leaves the running session alone.
    EXPECT_FALSE(Session.Start(99, u"Bob", nullptr));
    EXPECT_TRUE(Reported("LogIn: Session.Start failed"));
    EXPECT_EQ(Session.SessionID(), 0x01020304);

    EXPECT_TRUE(Session.End(false));
    // With no session running the id reads -1, which is why Start refuses -1 as an id further
    // down.
    EXPECT_EQ(Session.SessionID(), -1);
    EXPECT_EQ(Session.GetLastSessionID(), 0x01020304);
    EXPECT_FALSE(fs::exists("Cache/Ann_session.dat"));
    // The list is exact, so it also shows that the refused second start sent no event to the
    // observer.
    EXPECT_EQ(observer.events, (std::vector<int32_t>{Session_c_iNameSet, Session_c_iStarted, Session_c_iEnded}));
    EXPECT_FALSE(Session.Start(-1, u"Ann", nullptr)) << "-1 is no session id";
}

TEST_F(SessionTest, EndWithoutASessionTouchesNothing) {
    SRecorder observer;
    Session.AddObserver(&observer);
    // The file is put there by hand and belongs to no running session, so End must not remove it.
    WriteFile("Cache/Ann_session.dat", {1, 0, 0, 0});
    // The temporary vector lives until the end of the statement, long enough for Decode to read
    // its 16 bytes.
    PlayerDataCache.Decode(Bytes(16, 0).data());
    // Ending when nothing runs still counts as success. Although saving is asked for, no data file
    // may appear.
    EXPECT_TRUE(Session.End(true));
    EXPECT_TRUE(fs::exists("Cache/Ann_session.dat"));
    EXPECT_FALSE(fs::exists("Cache/Ann_data.dat"));
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(g_Reports.empty());
}

TEST_F(SessionTest, ANinthObserverIsRefused) {
    // One more than the eight places the session has for observers.
    SRecorder observers[9];
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Session.AddObserver(&observers[i]));
    EXPECT_FALSE(Session.AddObserver(&observers[8]));
    // The event number 7 is arbitrary. What matters is that the last accepted observer, at index
    // 7, hears it and the refused one doesn't.
    Session.NotifyObservers(7);
    EXPECT_EQ(observers[7].events, (std::vector<int32_t>{7}));
    EXPECT_TRUE(observers[8].events.empty());
}

TEST_F(SessionTest, TheNameIsCutToFifteenUnitsAndNeverHeldPlain) {
    const std::u16string sixteen = u"ABCDEFGHIJKLMNOP";
    Session.SetPlayerName(sixteen.c_str());
    EXPECT_EQ(std::u16string(Session.GetPlayerName()), sixteen.substr(0, 15));
    // Compares unit by unit, so a single character left readable in the held name is enough to
    // fail.
    for (int i = 0; i < 15; ++i) EXPECT_NE(Session.ScrambledName()[i], sixteen[size_t(i)]) << "unit " << i;
    EXPECT_NE(Session.ScrambledName()[15], 0) << "the terminator is scrambled too";
}

TEST_F(SessionTest, CacheNamesStayInsideTheCacheFolder) {
    // The names try a climb to the parent, a subfolder, a bare double dot, a backslash and no name
    // at all.
    for (const char16_t* name : {u"../x", u"a/b", u"..", u"a\\b", u""}) {
        const std::string path = SessionCacheFileName(name, "_data.dat");
        SCOPED_TRACE(path);
        // Searching backwards from position 0 can match only at the very start, so this reads as
        // "begins with Cache/".
        EXPECT_EQ(path.rfind("Cache/", 0), 0u);
        // Position 6 is just past "Cache/", so a second separator anywhere later is caught.
        EXPECT_EQ(path.find('/', 6), std::string::npos);
        EXPECT_EQ(path.find(".."), std::string::npos);
        EXPECT_EQ(path.find('\\'), std::string::npos);
    }
    // The same rule seen through Start: a raw "../x" would lead from Cache/ back up to
    // x_session.dat in the working folder.
    g_szUser = u"../x";
    ASSERT_TRUE(Session.Start(5, u"x", nullptr));
    EXPECT_FALSE(fs::exists("x_session.dat"));
    // A default-constructed directory_iterator is the end mark, so the distance is the number of
    // entries: the session file and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator("Cache"), fs::directory_iterator()), 1);
}

TEST_F(SessionTest, ADataFileIsDecodedAndDeletedOnlyWhenWholeAndItsCrcRight) {
    Bytes record(16, 0);
    PutBits(record, 0, 8, 2);
    // Value 1 takes the 24 bits from bit 9 in a version 2 record; bit 8 before it is flag A.
    PutBits(record, 9, 24, 123456);
    const Bytes good = WithCrc(record);
    Bytes badCrc = good;
    // Byte 19 is the last of the checksum's four, so the record itself stays intact and only the
    // comparison can refuse the file.
    badCrc[19] ^= 0x40;
    Bytes longer = good;
    longer.push_back(0);

    // The three files are 20, 19 and 21 bytes long, so the size in the trace tells which one
    // failed.
    for (const Bytes& bad : {badCrc, Bytes(good.begin(), good.end() - 1), longer}) {
        SCOPED_TRACE(bad.size());
        WriteFile("Cache/Ann_data.dat", bad);
        EXPECT_FALSE(PlayerDataCache.Load());
        // A refused file stays on disk byte for byte; only a successful load removes it.
        EXPECT_EQ(ReadFile("Cache/Ann_data.dat"), bad);
        EXPECT_FALSE(PlayerDataCache.IsValid());
    }
    WriteFile("Cache/Ann_data.dat", good);
    EXPECT_TRUE(PlayerDataCache.Load());
    EXPECT_FALSE(fs::exists("Cache/Ann_data.dat"));
    EXPECT_EQ(PlayerDataCache.GetValue(1), 123456u);
}

TEST_F(SessionTest, AFileLeftByThePreviousSessionWinsOverTheReplysRecordOnce) {
    Bytes fromFile(16, 0), fromReply(16, 0);
    PutBits(fromFile, 0, 8, 2);
    // Value 2 is the ten bits from bit 33. The file says 700 and the reply 300, so the number read
    // back shows which record was used.
    PutBits(fromFile, 33, 10, 700);
    PutBits(fromReply, 0, 8, 2);
    PutBits(fromReply, 33, 10, 300);
    WriteFile("Cache/Ann_data.dat", WithCrc(fromFile));
    ASSERT_TRUE(Session.Start(1, u"Ann", fromReply.data()));
    EXPECT_EQ(PlayerDataCache.GetValue(2), 700u);
    // Ends without saving, so no data file exists at the next start and the reply's record is the
    // only source left.
    Session.End(false);
    ASSERT_TRUE(Session.Start(2, u"Ann", fromReply.data()));
    EXPECT_EQ(PlayerDataCache.GetValue(2), 300u);
    // Ending with a save writes the record back for the next run.
    Session.End(true);
    const Bytes saved = ReadFile("Cache/Ann_data.dat");
    ASSERT_EQ(saved.size(), 20u);
    // Recomputes the checksum over the first 16 bytes and compares all 20, which proves the stored
    // one right.
    EXPECT_EQ(saved, WithCrc(Bytes(saved.begin(), saved.begin() + 16)));
    // The whole record can match because the reply already was version 2, the version Encode
    // writes, and its remaining fields were zero.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 16), fromReply);
}

struct SFieldPlace {
    int version;
    const char* field;
    int bit;
    int width;
    int value; // 1 to 16; 0 flag A; -1 flag B
};

TEST_F(SessionTest, EachFieldIsReadFromItsBitsInVersionsOneAndTwo) {
    // Value 1 is 24 bits wide in version 2 but 20 in version 1, so the later fields listed for
    // both versions sit 4 bits lower in version 1: value 2 moves from 33 to 29 and flag B from 86
    // to 82.
    const SFieldPlace places[] = {
        {2, "flag A", 8, 1, 0},      {2, "value 1", 9, 24, 1},    {2, "value 2", 33, 10, 2},
        {2, "value 3", 43, 5, 3},    {2, "value 4", 48, 8, 4},    {2, "value 6", 64, 8, 6},
        {2, "value 7", 72, 7, 7},    {2, "value 8", 79, 7, 8},    {2, "flag B", 86, 1, -1},
        {2, "value 9", 87, 3, 9},    {2, "value 10", 90, 8, 10},  {2, "value 11", 98, 3, 11},
        {2, "value 12", 101, 4, 12}, {2, "value 16", 117, 4, 16}, {1, "value 1", 9, 20, 1},
        {1, "value 2", 29, 10, 2},   {1, "value 5", 52, 8, 5},    {1, "flag B", 82, 1, -1},
        {1, "value 10", 86, 8, 10},  {1, "value 16", 113, 4, 16},
    };
    for (const SFieldPlace& p : places) {
        SCOPED_TRACE(std::string("version ") + std::to_string(p.version) + " " + p.field);
        // Shifting a 32-bit one by 32 is undefined, hence the separate case for full width.
        const uint32_t all = p.width >= 32 ? ~0u : (1u << p.width) - 1u;
        // The field's top bit is forced on, so a read that is one bit too narrow shows. For width
        // 10, 0xA5A5A5 & 0x3FF is 0x1A5, and adding 0x200 gives 0x3A5.
        const uint32_t value = p.width == 1 ? 1u : (0xA5A5A5u & all) | 1u << (p.width - 1);
        Bytes record(16, 0);
        PutBits(record, 0, 8, uint32_t(p.version));
        PutBits(record, p.bit, p.width, value);
        PlayerDataCache.Clear();
        PlayerDataCache.Decode(record.data());
        EXPECT_TRUE(PlayerDataCache.IsValid());
        if (p.value == 0) {
            EXPECT_TRUE(PlayerDataCache.FlagA());
        } else if (p.value == -1) {
            EXPECT_TRUE(PlayerDataCache.FlagB());
        } else {
            EXPECT_EQ(PlayerDataCache.GetValue(p.value), value);
        }
        // Everything else must read zero, which catches a field that reaches into its neighbour's
        // bits. In the flag rows p.value is 0 or -1, so all sixteen values are checked.
        for (int n = 1; n <= 16; ++n) {
            if (n != p.value) {
                EXPECT_EQ(PlayerDataCache.GetValue(n), 0u) << "value " << n;
            }
        }
    }
}

TEST_F(SessionTest, VersionZeroClearsTheFieldsAndALaterVersionLeavesThem) {
    PlayerDataCache.SetValue(1, 5);
    PlayerDataCache.SetValue(9, 3);
    // With every bit set, any field that was decoded by mistake would change from the 5 and 3 put
    // in above.
    Bytes record(16, 0xFF);
    record[0] = 3;
    PlayerDataCache.Decode(record.data());
    EXPECT_EQ(PlayerDataCache.GetValue(1), 5u);
    EXPECT_EQ(PlayerDataCache.GetValue(9), 3u);
    // A record of version 3 leaves the fields alone and yet marks the cache as valid.
    EXPECT_TRUE(PlayerDataCache.IsValid());
    // The other bytes are still 0xFF. Version 0 must ignore them, so flag A reads false although
    // its bit is set.
    record[0] = 0;
    PlayerDataCache.Decode(record.data());
    EXPECT_EQ(PlayerDataCache.GetValue(1), 0u);
    EXPECT_EQ(PlayerDataCache.GetValue(9), 0u);
    EXPECT_FALSE(PlayerDataCache.FlagA());
}

TEST_F(SessionTest, EncodingWritesVersionTwoAndKeepsValuesOneAndTwoMasked) {
    // Every value fits the narrowest field (3 bits); 1 and 2 go wide.
    const auto value = [](int n) { return n == 1 ? 0xABCDEFu : n == 2 ? 0x3FFu : uint32_t(n % 7 + 1); };
    // For n from 3 up the value is n % 7 + 1, between 1 and 7: n = 6 gives 7 and n = 7 gives 1.
    for (int n = 1; n <= 16; ++n) PlayerDataCache.SetValue(n, value(n));
    PlayerDataCache.SetFlags(true, true);
    // The word held in memory must differ from the plain value, while GetValue further down still
    // returns the plain one.
    EXPECT_NE(PlayerDataCache.HeldWord(1), value(1));
    EXPECT_NE(PlayerDataCache.HeldWord(2), value(2));
    // Both calls must return the same buffer, because the two pointers form one range.
    const Bytes packed(PlayerDataCache.Encode(), PlayerDataCache.Encode() + 16);
    EXPECT_EQ(packed[0], 2);
    // Value 16 fills bits 117 to 120, so only bit 0 of byte 15 is in use; the shift drops it and
    // leaves the seven spare bits.
    EXPECT_EQ(packed[15] >> 1, 0) << "bits past the 121st stay 0";
    PlayerDataCache.Clear();
    PlayerDataCache.Decode(packed.data());
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(PlayerDataCache.GetValue(n), value(n)) << "value " << n;
    EXPECT_TRUE(PlayerDataCache.FlagA());
    EXPECT_TRUE(PlayerDataCache.FlagB());
}

TEST_F(SessionTest, TheQueriesNeedASessionAndKeepTheirRepliesResults) {
    // Static, because the capture-free lambdas below store into them. The test then plays the
    // server by calling the saved handler with the saved context.
    static Bytes sent;
    static SessionAnswerHandler handler = nullptr;
    static void* context = nullptr;
    SessionNeighbours.SendPlayerData = [](const uint8_t* r, uint8_t n, SessionAnswerHandler h, void* c) {
        sent.assign(r, r + n);
        handler = h;
        context = c;
    };
    SessionNeighbours.SendGetPlayerDetails = [](int32_t id, SessionAnswerHandler h, void* c) {
        sent.assign(4, uint8_t(id));
        handler = h;
        context = c;
    };
    // The hooks are already in place, so it is the lack of a session that makes both queries
    // refuse.
    EXPECT_FALSE(PlayerDataCache.Send());
    EXPECT_FALSE(PlayerDetailsQuery.Request(7));
    ASSERT_TRUE(Session.Start(3, u"Ann", nullptr));

    ASSERT_TRUE(PlayerDataCache.Send());
    EXPECT_EQ(sent.size(), 16u);
    // While the reply is outstanding the result reads 3; the third byte of the reply then replaces
    // it.
    EXPECT_EQ(PlayerDataCache.GetResult(), 3);
    const uint8_t done[3] = {145, 0, 1};
    handler(done, 3, context);
    EXPECT_EQ(PlayerDataCache.GetResult(), 1);

    ASSERT_TRUE(PlayerDetailsQuery.Request(7));
    EXPECT_EQ(PlayerDetailsQuery.GetResult(), 21);
    // Three leading bytes with the result at index 2, then the player's record, and the team's
    // record 71 bytes after the player's start.
    Bytes reply(181, 0);
    reply[0] = 225;
    reply[2] = 28;
    reply[3] = 7; // player id
    reply[7] = 'Z'; // name
    reply[3 + 71] = 9; // team id
    reply[3 + 71 + 43] = 'T'; // team name
    handler(reply.data(), uint32_t(reply.size()), context);
    EXPECT_EQ(PlayerDetailsQuery.GetResult(), 28);
    EXPECT_EQ(int32_t(PlayerDetailsQuery.GetPlayerInfo().iPlayerID), 7);
    EXPECT_EQ(PlayerDetailsQuery.GetPlayerInfo().szName[0], u'Z');
    EXPECT_EQ(int32_t(PlayerDetailsQuery.GetTeamInfo().iTeamID), 9);
    EXPECT_EQ(PlayerDetailsQuery.GetTeamInfo().szTeamName[0], u'T');

    // Not found: the result is kept and the last records stay.
    PlayerDetailsQuery.Request(8);
    const uint8_t notFound[3] = {225, 0, 27};
    handler(notFound, 3, context);
    EXPECT_EQ(PlayerDetailsQuery.GetResult(), 27);
    EXPECT_EQ(int32_t(PlayerDetailsQuery.GetPlayerInfo().iPlayerID), 7);
    // A time-out leaves the time-out code.
    PlayerDetailsQuery.Request(8);
    // A null reply of length 0 is how the handler learns of a time-out, so it must not read the
    // data then.
    handler(nullptr, 0, context);
    EXPECT_EQ(PlayerDetailsQuery.GetResult(), 23);
}

TEST(PlayerRecordsTest, FreshRecordsHoldNoIdsAndCopiesTakeEveryField) {
    // A const object without an initialiser compiles only if the type initialises its own members,
    // so this line already tests something.
    const SPlayerInfo info;
    EXPECT_EQ(info.iPlayerID, -1);
    EXPECT_EQ(info.szName[0], 0);
    SPlayerTeamInfo team;
    EXPECT_EQ(team.iTeamID, -1);
    EXPECT_EQ(team.iOwnerID, -1);
    team.szTeamName[23] = u'Q';
    team.iValue103 = 42;
    const SPlayerTeamInfo copy = team;
    // Compares the raw bytes. The two fields set above differ from their fresh state, so a copy
    // that skipped either one would be noticed.
    EXPECT_EQ(std::memcmp(&copy, &team, sizeof team), 0);
}

} // namespace

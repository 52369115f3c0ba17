// The test services' master server against raw transport clients: the
// hand-over, every numbered request from its golden bytes, the log-in's
// results and sessions, malformed lengths, the pushes between accounts and
// the test controls.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "ServicesFixture.h"
#include "Shared/Utilities/Crc32.h"
#include "TestServices/GameList.h"
#include "TestServices/TestServices.h"

namespace {

using namespace TestServices;

// The tests' expected bytes come from these lines, so a changed value here has to be followed into
// them. Ann (11) owns team 20 and can spend 1000, the team 500. Cy is banned, dee and fay are
// refused with a set result, eve has only a platform log-in, and gil is a second moderator. Items
// 301 and 401 can be paid for, while 302 costs more than ann has.
constexpr const char* c_szWorld = R"(
account name=ann password=secret id=11 display=Ann country=GB sponsored=RD region=3 premium=7 permanent=1 training=5 certificate=1 logins=4 upload=1 balance=1000 lifetime=5000 moderator=128
account name=bob password=pw id=12 country=DE
account name=cy password=pw id=13 banned=1
account name=dee password=pw id=14 forced=9
account name=eve id=15 platform_user=u77 platform_key=k77
account name=fay password=pw id=16 forced=8
account name=gil password=pw id=17 moderator=128
team id=20 owner=ann name=Reds country=GB sponsored=RD value99=50 value103=500
buddy account=ann buddy=bob
buddy account=bob buddy=ann
item account=ann id=301 type=4
forsale for=player id=301 type=4 price=100
forsale for=player id=302 type=5 price=5000
forsale for=team id=401 type=1 price=200
offline to=ann from=bob id=77 date=2024-01-02 text="Bob> hi"
badword word=darn
)";

// Each test gets its own server on the same world, so bans, purchases and renames of one test
// don't reach another. A test that needs other options calls Restart, after which ports, links and
// sessions must be obtained again.
class TestServicesMaster : public CServicesFixture {
protected:
    void SetUp() override { Restart({}); }
    // The options are taken by value, so the caller's copy keeps its chat setting while the master
    // runs here without the chat server.
    void Restart(SOptions options) {
        options.bChat = false;
        StartOn(c_szWorld, options);
    }
};

// The request image with the session at bytes 2-5.
SImage WithSession(uint8_t id, int32_t session) { return std::move(SImage(id).U8(7).U32(uint32_t(session))); }

// Cuts the password digest out of a built log-in request instead of computing it again. After the
// id, the sequence and a name of 16 two-byte units the digest starts at byte 1 + 1 + 32 = 34, and
// its 32 characters end before byte 66.
std::string Digest(const std::string& password) {
    const Bytes login = LogInRequest(u"x", password);
    return std::string(login.begin() + 34, login.begin() + 66);
}

// Runs the same hello against a server restarted in each hand-over mode. A mode that names a port
// is followed through to a log-in there; the broken answers are checked for their shape alone.
TEST_F(TestServicesMaster, AHelloIsHandedOverToTheAssignedPortWhereTheRequestsAreServed) {
    struct SCase {
        const char* what;
        EHandOver handOver;
        int length; // of the hand-over, 0: none comes
        bool namesPort;
    };
    const SCase cases[] = {
        {"the assigned port", EHandOver::Port, 10, true},
        {"port 0", EHandOver::PortZero, 10, false},
        {"too short to carry a port", EHandOver::Short, 8, false},
        {"none: the port serves itself", EHandOver::None, 0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SOptions options;
        options.eMasterHandOver = c.handOver;
        Restart(options);
        const uint16_t port = m_pServices->Port(EServer::Master);
        CRawLink link;
        ASSERT_TRUE(link.Connect(port));
        link.Send({135, 1});
        // Where no hand-over is expected, the wait is given a bound of its own, since the good
        // outcome is that nothing arrives.
        const std::optional<Bytes> handOver = c.length ? link.NextOf(135) : link.Next(300);
        if (c.length == 0) {
            EXPECT_FALSE(handOver);
            // With no hand-over the configured port serves requests itself, so the log-in goes
            // over the link that sent the hello.
            EXPECT_NE(link.LogIn(u"ann", "secret"), -1);
            continue;
        }
        ASSERT_TRUE(handOver);
        ASSERT_EQ(handOver->size(), size_t(c.length));
        EXPECT_EQ((*handOver)[0], 135);
        // The port sits in bytes 8 and 9. The answer of 8 bytes ends before them, so only the one
        // of 10 bytes may be read there, and it holds 0.
        if (!c.namesPort) {
            if (c.length == 10) {
                EXPECT_EQ(Le16(*handOver, 8), 0);
            }
            continue;
        }
        const uint16_t assigned = Le16(*handOver, 8);
        EXPECT_EQ(assigned, m_pServices->AssignedPort(EServer::Master));
        EXPECT_NE(assigned, port);
        // The configured port answers nothing but the hello.
        link.Send(LogInRequest(u"ann", "secret"));
        EXPECT_TRUE(link.Quiet());
        // The same link object is used for the second connection, so the first is closed before it
        // connects to the assigned port.
        link.Close();
        ASSERT_TRUE(link.Connect(assigned));
        EXPECT_NE(link.LogIn(u"ann", "secret"), -1);
    }
}

// A table of log-ins, each on a link of its own. Success is result 0 with the full record of 1449
// bytes; a refusal is 3 bytes with its result. Fay's forced result 8 is the exception: a refusal
// that carries the record but no session.
TEST_F(TestServicesMaster, ALogInIsAnsweredByItsAccountPasswordVersionAndState) {
    struct SCase {
        const char* what;
        Bytes request;
        uint8_t result;
        size_t length;
    };
    // The refusals each change one thing against a log-in that would work: k78 for k77, pW for pw,
    // version 359 for 360. That shows which check gave the result, and that passwords are compared
    // by case while names are not.
    const std::vector<SCase> cases = {
        {"by name", LogInRequest(u"ann", "secret"), 0, 1449},
        {"by display name, any case", LogInRequest(u"aNN", "secret"), 0, 1449},
        {"by platform user and key", LogInRequest(u"", "", -1, 360, "u77", "k77"), 0, 1449},
        {"platform key wrong", LogInRequest(u"", "", -1, 360, "u77", "k78"), 3, 3},
        {"unknown name", LogInRequest(u"zed", "pw"), 3, 3},
        {"wrong password", LogInRequest(u"bob", "pW"), 17, 3},
        {"empty password of an account with one", LogInRequest(u"bob", ""), 17, 3},
        {"protocol version", LogInRequest(u"bob", "pw", -1, 359), 1, 3},
        {"banned", LogInRequest(u"cy", "pw"), 5, 3},
        {"forced refusal", LogInRequest(u"dee", "pw"), 9, 3},
        {"forced country refusal carries the record", LogInRequest(u"fay", "pw"), 8, 1449},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRawLink link;
        ASSERT_TRUE(link.ConnectWithHandOver(m_pServices->Port(EServer::Master), 135));
        const std::optional<Bytes> reply = link.Ask(c.request);
        ASSERT_TRUE(reply);
        EXPECT_EQ((*reply)[1], 1); // the request's sequence
        EXPECT_EQ((*reply)[2], c.result);
        EXPECT_EQ(reply->size(), c.length);
        if (c.result == 8) {
            EXPECT_EQ(int32_t(Le32(*reply, 3)), -1); // no session
        }
        // A session left open would belong to this link, and the next log-in of the same account
        // from another link would be answered with 2. Ann logs in twice in the table, so each
        // success is logged out again.
        if (c.result == 0) link.Ask(WithSession(136, int32_t(Le32(*reply, 3))).U8(0));
    }
    // Each line names the account or the name asked for, never a secret.
    for (const SEvent& e : Events()) {
        // The digest is looked for as well as the password, since the digest is what the log-in
        // request carries.
        EXPECT_EQ(e.line.find("secret"), std::string::npos);
        EXPECT_EQ(e.line.find(Digest("secret")), std::string::npos);
    }
}

// Pins the layout of the log-in answer by reading ann's values at fixed offsets. The record has no
// field marks, so a field that grows or shrinks moves all that follow it; the checks run from the
// session at byte 3 to the player data that ends the 1449 bytes.
TEST_F(TestServicesMaster, ASuccessfulLogInCarriesTheAccountAtItsOffsets) {
    CRawLink link;
    ASSERT_TRUE(link.ConnectWithHandOver(m_pServices->Port(EServer::Master), 135));
    const std::optional<Bytes> r = link.Ask(LogInRequest(u"ann", "secret"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 1449u);
    const Bytes& b = *r;
    EXPECT_EQ(int32_t(Le32(b, 3)), m_pServices->SessionOf("ann"));
    EXPECT_EQ(Le32(b, 7), 11u);
    // Two keys of ann's line share this byte: training=5 in the low bits and certificate=1 as the
    // top bit, which makes 0x85.
    EXPECT_EQ(b[12], 5 | 0x80);
    EXPECT_EQ(WideAt(b, 19, 16), u"Ann");
    EXPECT_EQ(b[307], 128);
    EXPECT_EQ(Le32(b, 308), 0x7F000001u);
    EXPECT_EQ(Le32(b, 557), 7u);
    EXPECT_EQ(b[561], 1);
    EXPECT_EQ(Le32(b, 562), 11u); // player record
    EXPECT_EQ(WideAt(b, 566, 16), u"Ann");
    EXPECT_EQ(std::string(b.begin() + 598, b.begin() + 600), "GB");
    EXPECT_EQ(Le32(b, 633), 20u); // own team: id, owner, owner name, country, name
    EXPECT_EQ(Le32(b, 637), 11u);
    EXPECT_EQ(WideAt(b, 641, 16), u"Ann");
    // The offset is written from the start of the team record at 633: id 4, owner 4, owner name 32
    // and country 3 bytes make 43.
    EXPECT_EQ(WideAt(b, 633 + 43, 24), u"Reds");
    // The team's value103 takes bytes 736 to 739, so the record ends right before the extras at
    // 740.
    EXPECT_EQ(Le32(b, 633 + 103), 500u);
    EXPECT_EQ(Le32(b, 740), 20u); // extras
    EXPECT_EQ(Le32(b, 756), 20u); // kit: team, then the ten values
    // The world gives Reds no kit, so this is the value a team has without one. Ten values of two
    // bytes run from 760 to 779, up against the next record at 780.
    EXPECT_EQ(Le16(b, 760), 1900);
    // Ann's sponsored=RD names a team by its code, and Reds carries that code, so team 20 stands
    // in the answer twice: as her own team and as the sponsored one.
    EXPECT_EQ(Le32(b, 780), 20u); // the sponsored team (code RD)
    EXPECT_EQ(Le32(b, 1420), 3u);
    EXPECT_EQ(Le32(b, 1424), 4u);
    EXPECT_EQ(b[1428], 1);
    // The player data kept from 145 comes back with the next log-in.
    SImage data = WithSession(145, int32_t(Le32(b, 3)));
    // The count comes first, then that many bytes. With 6 bytes of id, sequence and session before
    // it, the count is byte 6 of the request and the data starts at byte 7.
    data.U8(16);
    for (int i = 0; i < 16; ++i) data.U8(0xA0 + i);
    ASSERT_TRUE(link.Ask(data));
    const std::optional<Bytes> again = link.Ask(LogInRequest(u"ann", "secret"));
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), 1449u);
    // The 16 kept bytes are the tail of the answer: 1433 + 16 = 1449.
    EXPECT_EQ(Bytes(again->begin() + 1433, again->end()), Bytes(data.b.begin() + 7, data.b.end()));
}

// Two links compete for one account. Knowing the session id is what lets the second link take the
// session over; without it the log-in is refused as long as the first link is alive.
TEST_F(TestServicesMaster, ASessionIsTakenUpAgainRefusedElsewhereOrReplaced) {
    const uint16_t port = m_pServices->Port(EServer::Master);
    CRawLink a, b;
    ASSERT_TRUE(a.ConnectWithHandOver(port, 135));
    ASSERT_TRUE(b.ConnectWithHandOver(port, 135));
    const int32_t first = a.LogIn(u"ann", "secret");
    ASSERT_NE(first, -1);
    // Another live link holds it: refused without the id, taken up with it.
    EXPECT_EQ((*b.Ask(LogInRequest(u"ann", "secret")))[2], 2);
    // Naming the live session gives result 18 instead of 0, and the id stays as it was.
    const std::optional<Bytes> taken = b.Ask(LogInRequest(u"ann", "secret", first));
    ASSERT_TRUE(taken);
    EXPECT_EQ((*taken)[2], 18);
    EXPECT_EQ(int32_t(Le32(*taken, 3)), first);
    // The session went with it: the first link is no longer logged in.
    EXPECT_EQ((*a.Ask(WithSession(166, first)))[2], 0);
    EXPECT_EQ((*b.Ask(WithSession(166, first)))[2], 1);
    // A new log-in on the holding link replaces the session.
    const int32_t second = b.LogIn(u"ann", "secret");
    ASSERT_NE(second, -1);
    EXPECT_NE(second, first);
    EXPECT_EQ((*b.Ask(WithSession(166, first)))[2], 0);
    // Session ids do not follow one another.
    std::set<int32_t> ids = {first, second};
    for (int i = 0; i < 8; ++i) ids.insert(b.LogIn(u"bob", "pw"));
    ASSERT_EQ(ids.size(), 10u);
    int consecutive = 0;
    // The set is in rising order, so comparing neighbours finds any two ids that differ by one,
    // whatever order they were given out in.
    for (auto it = ids.begin(); std::next(it) != ids.end(); ++it) consecutive += *std::next(it) == *it + 1;
    EXPECT_EQ(consecutive, 0);
}

// Follows one account through both ways a session ends: by request, where it is gone at once, and
// by a lost link, where it stays for the linger and can be taken up by another link meanwhile.
TEST_F(TestServicesMaster, ASessionEndsWithLogOutOrOnceItsLinkHasBeenGoneTooLong) {
    SOptions options;
    // Short enough for the test to wait it out, and it must stay long enough for b to connect and
    // log in before it runs out.
    options.uSessionLingerMs = 300;
    Restart(options);
    const uint16_t port = m_pServices->Port(EServer::Master);
    int32_t session = -1;
    auto a = LoggedIn(u"ann", "secret", session);
    const std::optional<Bytes> out = a->Ask(WithSession(136, session).U8(0));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), 3u);
    EXPECT_EQ((*out)[2], 1);
    // The account has no session now, which SessionOf tells with -1.
    EXPECT_EQ(m_pServices->SessionOf("ann"), -1);
    // A dropped link keeps the session for the linger: taken up within it...
    session = a->LogIn(u"ann", "secret");
    a->Close();
    EXPECT_EQ(m_pServices->SessionOf("ann"), session);
    CRawLink b;
    ASSERT_TRUE(b.ConnectWithHandOver(port, 135));
    EXPECT_EQ((*b.Ask(LogInRequest(u"ann", "secret", session)))[2], 18);
    // ...and gone after it.
    b.Close();
    // Twice the linger of 300, to leave the server time to notice that it has run out.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(m_pServices->SessionOf("ann"), -1);
    CRawLink c;
    ASSERT_TRUE(c.ConnectWithHandOver(port, 135));
    // The old id is sent on purpose: an ended session isn't brought back, so the result is 0 for a
    // new log-in, not 18, and the id differs.
    const std::optional<Bytes> fresh = c.Ask(LogInRequest(u"ann", "secret", session));
    ASSERT_TRUE(fresh);
    EXPECT_EQ((*fresh)[2], 0);
    EXPECT_NE(int32_t(Le32(*fresh, 3)), session);
    // Taking the session up on the second link ends nothing, so it adds no third log-out.
    EXPECT_EQ(Count(EEvent::LogOut), 2); // the request and the linger's end
}

// Gives the checksum a client sends with its buddy list: one CRC over the names one after another,
// each with its terminator, in the order given. For bob alone that is 4 two-byte units, 8 bytes.
uint32_t NamesCrc(std::initializer_list<std::u16string> names) {
    Bytes all;
    for (const std::u16string& n : names) {
        // An image starts with its id byte, which is no part of the names, so the copy begins one
        // byte in.
        const Bytes b = SImage(0).WideZ(n);
        all.insert(all.end(), b.begin() + 1, b.end());
    }
    return CCrc32::Calculate(all.data(), int32_t(all.size()));
}

// Sends the requests over one link in the order of the tables, and each changes the world for
// those after it: "again" cases need the first to have gone through, and balances and lists carry
// over. A new case belongs where the state it expects holds. The log-out stands near the end,
// since what follows it finds no session.
TEST_F(TestServicesMaster, EveryNumberedRequestIsAnsweredAtItsLengthFromTheWorld) {
    int32_t s = -1;
    auto link = LoggedIn(u"ann", "secret", s);
    ASSERT_NE(s, -1);
    struct SCase {
        const char* what;
        Bytes request;
        size_t length;
        std::function<void(const Bytes&)> check;
    };
    // Makes a check of the result byte, for answers in which nothing else needs a look.
    auto result = [](uint8_t want) { return [want](const Bytes& r) { EXPECT_EQ(r[2], want); }; };
    // Makes a check of the result and one 32-bit value at the given offset. The arguments are
    // captured by value because the check runs long after this call has returned.
    auto at32 = [](uint8_t res, size_t at, uint32_t want) {
        return [=](const Bytes& r) {
            EXPECT_EQ(r[2], res);
            EXPECT_EQ(Le32(r, at), want);
        };
    };
    // These run in a table of their own because they change who is logged in. The names sent as
    // BOB and xdarnx show that a name in use is found in any case and a bad word inside a longer
    // name.
    const std::vector<SCase> cases = {
        {"137 registers a new name", SImage(137).U8(1).Wide(u"newbie", 16).Narrow(Digest("pw"), 33).Zero(161), 3,
         result(0)},
        {"137 of a name in use", SImage(137).U8(1).Wide(u"BOB", 16).Narrow(Digest("pw"), 33).Zero(161), 3, result(2)},
        {"137 with a bad word", SImage(137).U8(1).Wide(u"xdarnx", 16).Narrow(Digest("pw"), 33).Zero(161), 3, result(3)},
        {"137 of an invalid name", SImage(137).U8(1).Wide(u"a b", 16).Narrow(Digest("pw"), 33).Zero(161), 3, result(5)},
        {"134 of the registered name", LogInRequest(u"newbie", "pw"), 1449, result(0)},
        {"134 back as ann", LogInRequest(u"ann", "secret"), 1449, result(0)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Bytes> reply = link->Ask(c.request);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->size(), c.length);
        EXPECT_EQ((*reply)[1], c.request[1]);
        c.check(*reply);
    }
    // The link has logged in as newbie and back as ann, so the session from the start is gone. The
    // requests below are built with this value and have to come after it.
    s = m_pServices->SessionOf("ann");
    // Claims to hold no items, so the server answers with its own list. It is sent before and
    // after the purchase of 301, and the count goes from 1 to 2.
    const Bytes noItems = WithSession(172, s).U16(0);
    const std::vector<SCase> requests = {
        {"138 finds the platform user", SImage(138).U8(1).Narrow("u77", 12).Narrow("k77", 24), 4,
         [](const Bytes& r) {
             EXPECT_EQ(r[2], 0);
             EXPECT_EQ(r[3], 1);
         }},
        {"138 of no account", SImage(138).U8(1).Narrow("u78", 12).Narrow("k77", 24), 4, result(1)},
        {"141 of another's name", WithSession(141, s).Wide(u"bob", 16), 3, result(2)},
        {"141 with a bad word", WithSession(141, s).Wide(u"Darnell", 16), 3, result(3)},
        {"141 of an empty name", WithSession(141, s).Wide(u"", 16), 3, result(4)},
        {"142 takes a code, answers the region", WithSession(142, s).Narrow("FR", 3), 7, at32(1, 3, 3)},
        {"142 of a bad code", WithSession(142, s).Narrow("f", 3), 7, result(3)},
        {"143", WithSession(143, s).U8(0x85), 3, result(1)},
        {"144", WithSession(144, s), 11, result(1)},
        {"148", WithSession(148, s).U32(4).WideZ(u"Lobby").Zero(32), 3, result(1)},
        {"149 of the same ids and names: statuses", WithSession(149, s).U16(1).U32(NamesCrc({u"bob"})).U32(12), 8,
         [](const Bytes& r) {
             // The ids and the checksum of the names match the server's list, so it sends states
             // without names: bytes 3 and 4 count the buddies, byte 5 is bob's state and the last
             // two are an empty string.
             EXPECT_EQ(r[2], 1);
             EXPECT_EQ(Le16(r, 3), 1);
             EXPECT_EQ(r[5], 0); // offline, no location
         }},
        {"149 of another list: records", WithSession(149, s).U16(1).U32(0).U32(12), 30,
         [](const Bytes& r) {
             // The checksum of 0 doesn't match, so whole records come. Bob's name takes 8 bytes
             // from 5, his id stands at 13, a state byte at 17 and an empty string at 18, which
             // puts the country at 20.
             EXPECT_EQ(r[2], 2);
             EXPECT_EQ(Le16(r, 3), 1);
             EXPECT_EQ(WideAt(r, 5), u"bob");
             EXPECT_EQ(Le32(r, 13), 12u);
             EXPECT_EQ(std::string(r.begin() + 20, r.begin() + 22), "DE");
         }},
        {"150 to an offline account", WithSession(150, s).WideZ(u"fay"), 3, result(1)},
        {"150 again", WithSession(150, s).WideZ(u"fay"), 3, result(2)},
        {"150 to a buddy", WithSession(150, s).WideZ(u"bob"), 3, result(2)},
        {"150 to nobody", WithSession(150, s).WideZ(u"zed"), 3, result(4)},
        {"151 of no request", WithSession(151, s).U8(1).U32(12), 3, result(2)},
        {"151 of no player", WithSession(151, s).U8(1).U32(999), 3, result(3)},
        {"152 of no rejection", WithSession(152, s).U32(12), 3, result(2)},
        {"153 of a buddy", WithSession(153, s).U32(12), 98,
         [](const Bytes& r) {
             EXPECT_EQ(r[2], 1);
             EXPECT_EQ(Le32(r, 3), 12u);
             EXPECT_EQ(WideAt(r, 8, 16), u"bob");
             EXPECT_EQ(std::string(r.begin() + 40, r.begin() + 42), "DE");
             // Bob belongs to no team, which is told with -1 and not 0.
             EXPECT_EQ(int32_t(Le32(r, 46)), -1);
         }},
        {"153 of no buddy", WithSession(153, s).U32(13), 98, result(4)},
        {"153 of no player", WithSession(153, s).U32(999), 98, result(3)},
        {"187 registers the earnings of the session's match", SImage(187).U8(1).U32(300).U32(7).U32(s).Zero(67), 7,
         at32(28, 3, 100)},
        {"187 of another session", SImage(187).U8(1).U32(300).U32(7).U32(s + 1).Zero(67), 7, result(27)},
        {"243 wants the offered replay", SImage(243).U8(1).Zero(4).U32(300).U16(7).U8(1).U32(4), 3, result(34)},
        {"154 of no buddy", WithSession(154, s).U32(13), 3, result(2)},
        {"155 of the same empty list", WithSession(155, s).U8(0).U32(0), 4, result(1)},
        {"156", WithSession(156, s).WideZ(u"dee"), 7, at32(1, 3, 14)},
        {"156 again", WithSession(156, s).WideZ(u"dee"), 7, result(2)},
        {"155 of another list: records", WithSession(155, s).U8(0).U32(0), 27,
         [](const Bytes& r) {
             // Ann began with an empty ignore list, and the 156 before this put dee on it, so the
             // client's empty list is now out of date. The count is one byte here, against two in
             // the buddy list, so the name starts at 4.
             EXPECT_EQ(r[2], 2);
             EXPECT_EQ(r[3], 1);
             EXPECT_EQ(WideAt(r, 4), u"dee");
         }},
        {"157", WithSession(157, s).U32(14), 3, result(1)},
        {"157 again", WithSession(157, s).U32(14), 3, result(2)},
        {"160 to an offline account", WithSession(160, s).U32(12).WideZ(u"see you"), 3, result(1)},
        {"160 to nobody", WithSession(160, s).U32(999).WideZ(u"x"), 3, result(2)},
        {"161 of a kept message", WithSession(161, s).U32(77), 7, at32(1, 3, 77)},
        {"161 again", WithSession(161, s).U32(77), 7, at32(2, 3, 77)},
        {"162", WithSession(162, s), 3, result(1)},
        {"166", WithSession(166, s), 3, result(1)},
        {"167 to an offline buddy", WithSession(167, s).U32(12).U32(5001).Zero(6), 10,
         [](const Bytes& r) {
             // The result of 167 is a 32-bit number at byte 2, not a single byte: 3 for a buddy
             // who is offline, 2 for a player who is no buddy, 0 without the session.
             EXPECT_EQ(Le32(r, 2), 3u);
             EXPECT_EQ(Le32(r, 6), 12u);
         }},
        {"167 to no buddy", WithSession(167, s).U32(13).U32(5001).Zero(6), 10,
         [](const Bytes& r) { EXPECT_EQ(Le32(r, 2), 2u); }},
        {"170 finds by part of a name", WithSession(170, s).Wide(u"O", 16), 18,
         [](const Bytes& r) {
             // The search ignores case, and bob is the one name in this world with an o in it.
             EXPECT_EQ(r[2], 1);
             EXPECT_EQ(Le16(r, 3), 1);
             // Bob's entry is 11 bytes long, and with the 7 bytes before it the answer has the 18
             // the table asks for.
             EXPECT_EQ(Le16(r, 5), 11); // the entries' bytes
             EXPECT_EQ(WideAt(r, 7), u"bob");
         }},
        {"170 of nothing", WithSession(170, s).Wide(u"", 16), 7, result(4)},
        {"170 without a match", WithSession(170, s).Wide(u"zzz", 16), 7, result(2)},
        {"172 of the same items", WithSession(172, s).U16(1).U32(301), 15,
         [](const Bytes& r) {
             // The client's item list is right, so just the figures come: the balance, the
             // lifetime earnings and the count of items, 15 bytes in all.
             EXPECT_EQ(r[2], 1);
             EXPECT_EQ(Le32(r, 3), 1000u);
             EXPECT_EQ(Le32(r, 7), 5000u);
             EXPECT_EQ(Le32(r, 11), 1u);
         }},
        {"172 of other items", noItems, 23,
         [](const Bytes& r) {
             EXPECT_EQ(r[2], 2);
             // Each item adds 8 bytes, its id and its type, after the first 15: one item makes 23
             // bytes, two make 31.
             EXPECT_EQ(Le32(r, 15), 301u);
             EXPECT_EQ(Le32(r, 19), 4u);
         }},
        {"173", WithSession(173, s).U8(0).U8(0), 23,
         [](const Bytes& r) {
             // Each entry is 9 bytes: id 4, type 1, price 4. The first starts at 5 and the second
             // at 14, and 5 + 2 * 9 gives the 23 bytes.
             EXPECT_EQ(r[2], 2);
             EXPECT_EQ(Le16(r, 3), 2);
             EXPECT_EQ(Le32(r, 14), 302u);
             EXPECT_EQ(r[18], 5);
             EXPECT_EQ(Le32(r, 19), 5000u);
         }},
        {"174 beyond the balance", WithSession(174, s).U32(302), 12, result(2)},
        {"174 of nothing for sale", WithSession(174, s).U32(999), 12, result(1)},
        {"174", WithSession(174, s).U32(301), 12,
         [](const Bytes& r) {
             EXPECT_EQ(r[2], 3);
             EXPECT_EQ(Le32(r, 3), 301u);
             EXPECT_EQ(r[7], 4);
             // The price of 100 has been taken from the balance of 1000.
             EXPECT_EQ(Le32(r, 8), 900u);
         }},
        {"172 counts the bought item", noItems, 31, at32(2, 11, 2)},
        {"177", SImage(177).U8(7).U32(1).U32(uint32_t(s)), 3, result(1)},
        {"185", WithSession(185, s).U32(0), 3, result(1)},
        {"189 finds a team", WithSession(189, s).Wide(u"ED", 24).U8(0).U32(3), 24,
         [](const Bytes& r) {
             EXPECT_EQ(r[2], 1);
             EXPECT_EQ(Le16(r, 3), 1);
             // Reds takes 10 bytes with its terminator, its id follows at 7 + 10 = 17, and the
             // whole entry has 17 bytes: 7 + 17 = 24.
             EXPECT_EQ(Le16(r, 5), 17);
             EXPECT_EQ(WideAt(r, 7), u"Reds");
             EXPECT_EQ(Le32(r, 17), 20u);
         }},
        {"189 without a match", WithSession(189, s).Wide(u"blue", 24).U8(0).U32(3), 7, result(2)},
        {"190", WithSession(190, s).U32(20), 51,
         [](const Bytes& r) {
             EXPECT_EQ(r[2], 1);
             EXPECT_EQ(WideAt(r, 3, 24), u"Reds");
         }},
        {"190 of no team", WithSession(190, s).U32(21), 51, result(2)},
        {"191 names the sponsored team", WithSession(191, s).Narrow("RD", 3), 126, at32(1, 3, 20)},
        {"191 of a short code", WithSession(191, s).Narrow("R", 3), 126, result(4)},
        {"225", WithSession(225, s).U32(12), 181,
         [](const Bytes& r) {
             EXPECT_EQ(r[2], 28);
             EXPECT_EQ(Le32(r, 3), 12u);
             EXPECT_EQ(WideAt(r, 7, 16), u"bob");
             EXPECT_EQ(int32_t(Le32(r, 74)), -1);
         }},
        {"225 of nobody", WithSession(225, s).U32(999), 181, result(31)},
        {"245", WithSession(245, s).U32(0), 15,
         [](const Bytes& r) {
             EXPECT_EQ(r[2], 2);
             // The team's balance is value103 and the figure after it value99. No items yet: the
             // team purchases come further down the table.
             EXPECT_EQ(Le32(r, 3), 500u);
             EXPECT_EQ(Le32(r, 7), 50u);
             EXPECT_EQ(Le32(r, 11), 0u);
         }},
        {"246", WithSession(246, s).U8(0).U8(0), 14, at32(2, 5, 401)},
        {"247", WithSession(247, s).U32(401), 12,
         [](const Bytes& r) {
             EXPECT_EQ(r[2], 3);
             EXPECT_EQ(Le32(r, 3), 401u);
             // The team pays, not ann: 500 - 200 = 300. The same item can be bought again, leaving
             // 100, and the third try is refused because 200 is more than that. The 245 after it
             // counts both copies.
             EXPECT_EQ(Le32(r, 8), 300u);
         }},
        {"247 again", WithSession(247, s).U32(401), 12, at32(3, 8, 100)},
        {"247 beyond the team's balance", WithSession(247, s).U32(401), 12, result(2)},
        {"245 holds what was bought", WithSession(245, s).U32(0), 31, at32(2, 11, 2)},
        {"146 of a player", WithSession(146, s).U32(11).Wide(u"bob", 16).U16(30).Wide(u"spam", 32), 3, result(1)},
        {"146 of oneself", WithSession(146, s).U32(11).Wide(u"ann", 16).U16(30).Wide(u"", 32), 3, result(3)},
        {"146 of a moderator", WithSession(146, s).U32(11).Wide(u"gil", 16).U16(30).Wide(u"", 32), 3, result(4)},
        {"146 of nobody", WithSession(146, s).U32(11).Wide(u"zed", 16).U16(30).Wide(u"", 32), 3, result(5)},
        {"141", WithSession(141, s).Wide(u"Annie", 16), 3, result(1)},
        {"not this link's session: 153", WithSession(153, s + 1).U32(12), 98, result(0)},
        {"not this link's session: 225", WithSession(225, s + 1).U32(12), 181, result(27)},
        {"not this link's session: 167", WithSession(167, s + 1).U32(12).U32(1).Zero(6), 10,
         [](const Bytes& r) { EXPECT_EQ(Le32(r, 2), 0u); }},
        {"136", WithSession(136, s).U8(0), 3, result(1)},
        {"146 after the log-out", WithSession(146, s).U32(11).Wide(u"bob", 16).U16(30).Wide(u"", 32), 3, result(0)},
    };
    for (const SCase& c : requests) {
        SCOPED_TRACE(c.what);
        const std::optional<Bytes> reply = link->Ask(c.request);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->size(), c.length);
        // The sequence byte comes back as it was sent, which is how a client matches an answer to
        // its request.
        EXPECT_EQ((*reply)[1], c.request[1]);
        // The checks read at fixed offsets, so they run only on an answer of the right length; a
        // shorter one would be read past its end.
        if (reply->size() == c.length) c.check(*reply);
    }
}

// Each case sends one bad request and then a good one. Because answers come in order, getting the
// answer to the good one shows that the bad one got none and that the link and session survived
// it, without waiting for a timeout.
TEST_F(TestServicesMaster, MalformedRequestsAreDroppedUnansweredAndRecorded) {
    int32_t s = -1;
    auto link = LoggedIn(u"ann", "secret", s);
    Bytes shortLogIn = LogInRequest(u"ann", "secret");
    shortLogIn.pop_back();
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"one byte", {166}},
        {"log-in a byte short", shortLogIn},
        {"log-out a byte long", WithSession(136, s).U8(0).U8(0)},
        {"buddy list counting two ids, carrying one", WithSession(149, s).U16(2).U32(0).U32(12)},
        {"ignore list counting none, carrying one", WithSession(155, s).U8(0).U32(0).U32(12)},
        {"add-buddy name without its terminator", WithSession(150, s).Wide(u"bob", 3)},
        {"add-buddy name over 15 units", WithSession(150, s).WideZ(u"abcdefghijklmnop")},
        {"message ended before the length", WithSession(160, s).U32(12).WideZ(u"hi").U16(65)},
        {"player data longer than its count", WithSession(145, s).U8(2).U8(1).U8(2).U8(3)},
        {"news of an odd length", WithSession(207, s).U16(0).U16(3).U8(65).U16(0)},
        {"status text not where the length ends it", WithSession(148, s).U32(2).WideZ(u"ab").Zero(30)},
        {"no such request", WithSession(202, s)},
        {"team details a byte long", WithSession(203, s).U8(0)},
        {"a multiplexed operation of no such command", Bytes{249, 1, 5, 0, 0, 0, 0}},
        {"a hello on the serving port", {135, 1}},
    };
    // The log-in has been recorded already, so the new entries are counted from here.
    const size_t before = m_pServices->Requests(EServer::Master).size();
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        link->Send(bytes);
        // Answers keep their order: the next one is the good request's.
        const std::optional<Bytes> next = link->Ask(WithSession(166, s));
        ASSERT_TRUE(next);
        EXPECT_EQ((*next)[0], 166);
    }
    const std::vector<SRequest> recorded = m_pServices->Requests(EServer::Master);
    // Dropped requests are recorded like answered ones, so each case leaves two entries: the bad
    // request, then the 166.
    ASSERT_EQ(recorded.size(), before + 2 * cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        // Even steps from before are the bad requests: case 0 is at before, its 166 at before + 1,
        // case 1 at before + 2.
        EXPECT_EQ(recorded[before + 2 * i].bytes, cases[i].second);
        EXPECT_EQ(recorded[before + 2 * i].account, "ann");
    }
    EXPECT_EQ(Count(EEvent::Dropped), int(cases.size()));
    EXPECT_EQ(m_pServices->SessionOf("ann"), s); // none of it ended the session
}

// Walks two online accounts through a friendship: asked, accepted, used, ended, asked again and
// refused. Each step needs the one before it, since states, messages and invitations here go
// between buddies. Both the answer to the acting side and the push to the other are checked.
TEST_F(TestServicesMaster, BuddyRequestsMessagesAndInvitationsReachTheOtherAccount) {
    int32_t sa = -1, sg = -1;
    auto ann = LoggedIn(u"ann", "secret", sa);
    auto gil = LoggedIn(u"gil", "pw", sg); // online, not yet ann's buddy
    ASSERT_TRUE(ann->Ask(WithSession(150, sa).WideZ(u"gil")));
    // The first number of a 164 is the kind of event: 0 for a request, 1 for an acceptance, 2 for
    // a refusal. The name pushed is the display name Ann, not the account's ann.
    EXPECT_EQ(gil->NextOf(164), Bytes(SImage(164).U32(0).U32(11).WideZ(u"Ann")));
    EXPECT_EQ((*gil->Ask(WithSession(151, sg).U8(1).U32(11)))[2], 1);
    EXPECT_EQ(ann->NextOf(164), Bytes(SImage(164).U32(1).U32(17).WideZ(u"gil")));
    // Both are buddies now, and each sees the other online.
    const std::optional<Bytes> list = gil->Ask(WithSession(149, sg).U16(0).U32(0));
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[2], 2);
    EXPECT_EQ(WideAt(*list, 5), u"Ann");
    // The record starts at 5; "Ann" with its terminator takes 8 bytes and the id 4, so the state
    // is byte 17.
    EXPECT_EQ((*list)[5 + 8 + 4], 2); // online
    // A status goes to the online buddies; a message and an invitation reach the link at once.
    ASSERT_TRUE(ann->Ask(WithSession(148, sa).U32(4).WideZ(u"Lobby").Zero(32)));
    EXPECT_EQ(gil->NextOf(163), Bytes(SImage(163).U32(11).U32(4).WideZ(u"Lobby")));
    ASSERT_TRUE(ann->Ask(WithSession(160, sa).U32(17).WideZ(u"hello")));
    const std::optional<Bytes> message = gil->NextOf(168);
    ASSERT_TRUE(message);
    // The server gives the message its id, so that is read from the answer itself and the rest is
    // pinned around it. The text arrives with the sender's display name put in front.
    EXPECT_EQ(*message, Bytes(SImage(168).U32(Le32(*message, 1)).U8(0).U8(0).U32(0).WideZ(u"Ann> hello")));
    const std::optional<Bytes> invited = ann->Ask(WithSession(167, sa).U32(17).U32(5001).Zero(6));
    ASSERT_TRUE(invited);
    // 1 means the invitation reached an online buddy, the third outcome beside 2 and 3 in the
    // table of requests.
    EXPECT_EQ(Le32(*invited, 2), 1u);
    EXPECT_EQ(gil->NextOf(165), Bytes(SImage(165).U32(11).U32(5001).Zero(6)));
    // Apart again, a refusal is told to the asker, who acknowledges it once.
    EXPECT_EQ((*gil->Ask(WithSession(154, sg).U32(11)))[2], 1);
    EXPECT_EQ((*ann->Ask(WithSession(153, sa).U32(17)))[2], 4);
    ASSERT_TRUE(ann->Ask(WithSession(150, sa).WideZ(u"gil")));
    ASSERT_TRUE(gil->NextOf(164));
    EXPECT_EQ((*gil->Ask(WithSession(151, sg).U8(0).U32(11)))[2], 1);
    EXPECT_EQ(ann->NextOf(164), Bytes(SImage(164).U32(2).U32(17).WideZ(u"gil")));
    // The refusal is kept until ann acknowledges it, and the acknowledgement uses it up: the
    // second finds nothing and gets 2.
    EXPECT_EQ((*ann->Ask(WithSession(152, sa).U32(17)))[2], 1);
    EXPECT_EQ((*ann->Ask(WithSession(152, sa).U32(17)))[2], 2);
}

// A message to an account that is offline is kept, pushed once its owner logs in and sends 162,
// and pushed again with each 162 until it is marked read with 161.
TEST_F(TestServicesMaster, WhatWaitedForAnOfflineAccountComesWithItsRegistration) {
    int32_t sa = -1, sb = -1;
    auto ann = LoggedIn(u"ann", "secret", sa);
    ASSERT_TRUE(ann->Ask(WithSession(160, sa).U32(12).WideZ(u"later")));
    auto bob = LoggedIn(u"bob", "pw", sb);
    // The log-in alone isn't what is waited for here: the 162 comes first, and then the push is
    // looked for.
    ASSERT_TRUE(bob->Ask(WithSession(162, sb)));
    const std::optional<Bytes> offline = bob->NextOf(159);
    ASSERT_TRUE(offline);
    EXPECT_EQ((*offline)[1], 1);
    const uint32_t id = Le32(*offline, 2);
    EXPECT_EQ(Le32(*offline, 6), 11u);
    EXPECT_EQ((*offline)[10], 0);
    // Before the date come the id, the count, the message's id, the sender and one more byte, 1 +
    // 1 + 4 + 4 + 1 = 11. The date with its terminator takes another 11, and the ten characters of
    // the text with theirs take 22, 44 bytes in all.
    EXPECT_EQ(offline->size(), 11 + 11 + 2 * (std::u16string(u"Ann> later").size() + 1)); // date "YYYY-MM-DD"
    EXPECT_EQ(WideAt(*offline, 22), u"Ann> later");
    // Marked read, it is not pushed again.
    EXPECT_EQ((*bob->Ask(WithSession(161, sb).U32(id)))[2], 1);
    ASSERT_TRUE(bob->Ask(WithSession(162, sb)));
    EXPECT_FALSE(bob->NextOf(159, 300));
}

// The ban's effects come in order: the notice to bob's link, the end of his session, and the
// refusal of his next log-in. His link stays open throughout, as the last two requests are
// answered over it.
TEST_F(TestServicesMaster, AModeratorsBanPushesItsNoticeAndEndsTheSession) {
    int32_t sa = -1, sb = -1;
    auto ann = LoggedIn(u"ann", "secret", sa);
    auto bob = LoggedIn(u"bob", "pw", sb);
    // Bob's session is valid but he is no moderator, so he gets 2, and ann's session stays usable
    // for the ban that follows.
    EXPECT_EQ((*bob->Ask(WithSession(146, sb).U32(12).Wide(u"ann", 16).U16(5).Wide(u"", 32)))[2], 2);
    EXPECT_EQ((*ann->Ask(WithSession(146, sa).U32(11).Wide(u"bob", 16).U16(45).Wide(u"spam", 32)))[2], 1);
    EXPECT_EQ(*bob->NextOf(147), Bytes(SImage(147).Zero(4).U32(45)));
    // The 0 says that the session is gone; the notice alone would not show it.
    EXPECT_EQ((*bob->Ask(WithSession(166, sb)))[2], 0);
    EXPECT_EQ((*bob->Ask(LogInRequest(u"bob", "pw")))[2], 5);
}

// Each push is called from the test and the next packet on ann's link is compared whole. A stray
// packet between two pushes would fail the case after it.
TEST_F(TestServicesMaster, PushesReachTheAccountsLinkByteForByte) {
    int32_t s = -1;
    auto ann = LoggedIn(u"ann", "secret", s);
    struct SCase {
        const char* what;
        std::function<bool()> push;
        Bytes expected;
    };
    // The lambdas hold this by reference, so it has to live as long as the table. The values
    // differ, and one is negative, to show each field's place and sign.
    SNotification n{42, 0x12, 7, -3, u"Cup"};
    const std::vector<SCase> cases = {
        {"147", [&] { return m_pServices->PushBan("ann", 90); }, SImage(147).Zero(4).U32(90)},
        {"158",
         [&] {
             // The account is found in any case here. The kinds 0 and 2 differ in the two events,
             // so swapped entries would show.
             return m_pServices->PushBuddyEvents("ANN", {{0, 12, u"bob"}, {2, 13, u"cy"}});
         },
         SImage(158).U8(2).U8(0).U32(12).WideZ(u"bob").U8(2).U32(13).WideZ(u"cy")},
        {"159", [&] { return m_pServices->PushOfflineMessages("ann"); },
         SImage(159).U8(1).U32(77).U32(12).U8(0).Narrow("2024-01-02", 11).WideZ(u"Bob> hi")},
        {"163", [&] { return m_pServices->PushBuddyStatus("ann", 12, 4, u"Lobby"); },
         SImage(163).U32(12).U32(4).WideZ(u"Lobby")},
        {"164",
         [&] {
             return m_pServices->PushBuddyEvent("ann", {1, 12, u"bob"});
         },
         SImage(164).U32(1).U32(12).WideZ(u"bob")},
        {"165", [&] { return m_pServices->PushChatInvitation("ann", 12, -1); },
         SImage(165).U32(12).U32(0xFFFFFFFF).Zero(6)},
        {"168", [&] { return m_pServices->PushNotification("ann", n); },
         SImage(168).U32(42).U8(0x12).U8(7).U32(uint32_t(-3)).WideZ(u"Cup")},
        {"169", [&] { return m_pServices->PushRename("ann", 12, u"Bobby"); }, SImage(169).U32(12).WideZ(u"Bobby")},
        {"171", [&] { return m_pServices->PushPlayerDetails("ann", 12, "DE", "BV", 20, u"Reds"); },
         SImage(171).U32(12).Narrow("DE", 3).Narrow("BV", 3).U32(20).Wide(u"Reds", 24)},
        {"222", [&] { return m_pServices->PushReverseConnect("ann", 9, 12, 0x7F000001, 6000); },
         SImage(222).U8(0).U32(9).U32(12).U32(0x7F000001).U16(6000)},
        {"raw",
         [&] {
             return m_pServices->SendRaw(EServer::Master, "ann", {250, 1, 2});
         },
         Bytes{250, 1, 2}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.push());
        EXPECT_EQ(ann->Next(), c.expected);
    }
    // Bob exists but isn't logged in: the push says so by returning false and is not kept for him.
    EXPECT_FALSE(m_pServices->PushBan("bob", 1)); // no link
}

// A joiner's reverse connect goes unanswered to him and on to the host it
// names, with the address his link comes from and the port he asked for.
TEST_F(TestServicesMaster, AReverseConnectIsHandedOnToTheHostItNames) {
    int32_t sa = -1, sg = -1;
    auto ann = LoggedIn(u"ann", "secret", sa);
    auto gil = LoggedIn(u"gil", "pw", sg);
    // Gil names host 11, which is ann, and leaves the address at 0 for the server to fill in.
    gil->Send(SImage(222).U8(3).U32(9).U32(11).U32(0).U16(6000));
    EXPECT_EQ(ann->NextOf(222), Bytes(SImage(222).U8(0).U32(9).U32(11).U32(0x7F000001).U16(6000)));
    // No answer comes, not even a refusal, so the asker can't tell this case from the next one by
    // what he receives.
    EXPECT_TRUE(gil->Quiet());
    // A host that is not online is nobody to hand it to.
    gil->Send(SImage(222).U8(4).U32(9).U32(12).U32(0).U16(6000));
    EXPECT_TRUE(ann->Quiet());
    // The request that could not be handed on is recorded too.
    EXPECT_EQ(m_pServices->Requests(EServer::Master, 222).size(), 2u);
}

// A creation of 155 bytes: the name, the host's address and port, the
// players, the country, the flags and the creator's lifetime earnings.
Bytes CreateGame(int32_t session, const std::u16string& name, uint16_t port, const std::u16string& password = u"") {
    // The fields add up to 155 bytes, and the fixed widths matter more than their contents: the
    // name takes 64, the password 32 and the block of zeros 24. An empty password makes an open
    // game.
    return SImage(175).U8(5).Wide(name, 32).U32(0x7F000001).U16(port).U32(uint32_t(-1)).U32(uint32_t(-1))
        .Wide(password, 16).U8(2).Narrow("GB", 2).U8(255).U8(0).U8(1).Zero(24).U32(uint32_t(session)).U32(5000)
        .U32(0).U8(0);
}

// A list answer to a request of WithSession's instance.
Bytes Listed(const CGameListAnswer& answer) {
    Bytes b = answer.Finish();
    // The answer builder sets a sequence of its own, while the server returns the 7 that
    // WithSession sends.
    b[1] = 7;
    return b;
}

// With the option a program's services run with, a created game is listed
// at the address and port its creation names, in its creator's region and
// under the creator's name, until the creator (nobody else) deletes it;
// without it the list stays the fixture's.
TEST_F(TestServicesMaster, ACreatedGameIsListedAtItsHostsAddressUntilItsCreatorDeletesIt) {
    // The first half runs with the default options: the creation is accepted with result 1, yet
    // the list stays empty. The second half restarts the server with created games listed.
    int32_t sa = -1, sb = -1;
    auto ann = LoggedIn(u"ann", "secret", sa);
    ASSERT_EQ((*ann->Ask(CreateGame(sa, u"Quiet game", 6100)))[2], 1);
    EXPECT_EQ(ann->Ask(WithSession(181, sa).U32(uint32_t(-1))), Listed(CGameListAnswer(1, 1, 0)));

    SOptions options;
    options.bNewGameIDs = options.bListCreatedGames = true;
    Restart(options);
    // The restart ended the first session, so ann logs in anew and sa is overwritten.
    ann = LoggedIn(u"ann", "secret", sa);
    auto bob = LoggedIn(u"bob", "pw", sb);
    // Ids for new games start at 1000 on a fresh server and rise by one, so the second game is
    // 1001.
    ASSERT_EQ(Le32(*ann->Ask(CreateGame(sa, u"Ann's game", 6100)), 3), 1000u);
    ASSERT_EQ(Le32(*ann->Ask(CreateGame(sa, u"Locked", 6200, u"key")), 3), 1001u);
    // The expected entry mixes two sources: the game's name, address, port and players come from
    // the creation, the region, owner and sponsored team from ann's account.
    STestGame open;
    open.uGameID = 1000;
    open.uRegion = 3;
    open.uTimeLeft = 200;
    open.uOwnerID = 11;
    open.uOwnerEarnings = 5000;
    open.ownerName = u"Ann";
    open.gameName = u"Ann's game";
    open.uServerIP = open.uLanIP = 0x7F000001;
    open.uServerPort = open.uLanPort = 6100;
    open.uMaxPlayers = 2;
    open.sponsoredTeam = "RD";
    // Copied after all common fields are set, so the two entries differ just in id, name, port and
    // the private flag, which comes from the password.
    STestGame locked = open;
    locked.uGameID = 1001;
    locked.gameName = u"Locked";
    locked.uServerPort = locked.uLanPort = 6200;
    locked.bPrivate = true;
    // The second number handed to the answer rises by one with each change of the list: 1 at the
    // start, 3 after two creations, 4 after ann's deletion. The third counts the games.
    EXPECT_EQ(bob->Ask(WithSession(181, sb).U32(uint32_t(-1))),
              Listed(CGameListAnswer(1, 3, 2).Full(open).Full(locked)));
    // Bob's deletion leaves it listed; Ann's takes it off.
    EXPECT_EQ((*bob->Ask(SImage(176).U8(1).U32(1000).U32(uint32_t(sb))))[2], 1);
    EXPECT_EQ((*ann->Ask(SImage(176).U8(1).U32(1000).U32(uint32_t(sa))))[2], 1);
    EXPECT_EQ(bob->Ask(WithSession(181, sb).U32(uint32_t(-1))), Listed(CGameListAnswer(1, 4, 1).Full(locked)));
}

// Covers the controls other tests steer the server with: one prepared reply, a request left
// without an answer, the requests read back by account, and a link dropped from the server's side.
TEST_F(TestServicesMaster, RepliesCanBeQueuedOrHeldAndRequestsReadPerAccount) {
    int32_t sa = -1, sb = -1;
    auto ann = LoggedIn(u"ann", "secret", sa);
    auto bob = LoggedIn(u"bob", "pw", sb);
    // The first two bytes are placeholders: the server writes the request's id and sequence over
    // them, so {0, 0, 9, 9} arrives as {166, 7, 9, 9}.
    m_pServices->QueueReply(EServer::Master, 166, {0, 0, 9, 9});
    const std::optional<Bytes> queued = ann->Ask(WithSession(166, sa));
    ASSERT_TRUE(queued);
    EXPECT_EQ(*queued, (Bytes{166, 7, 9, 9}));
    EXPECT_EQ((*ann->Ask(WithSession(166, sa)))[2], 1); // used once
    m_pServices->SetUnanswered(EServer::Master, 144, true);
    ann->Send(WithSession(144, sa));
    EXPECT_FALSE(ann->NextOf(144, 300));
    // The setting lasts until it is taken back, unlike a queued reply, which serves one request.
    m_pServices->SetUnanswered(EServer::Master, 144, false);
    EXPECT_TRUE(ann->Ask(WithSession(144, sa)));
    bob->Ask(WithSession(166, sb));
    const auto bobs = m_pServices->RequestsOf(EServer::Master, "bob");
    ASSERT_EQ(bobs.size(), 2u);
    EXPECT_EQ(bobs[0], LogInRequest(u"bob", "pw"));
    EXPECT_EQ(bobs[1], Bytes(WithSession(166, sb)));
    // The log-in, two of 166 and two of 144: the one left unanswered counts as well.
    EXPECT_EQ(m_pServices->RequestsOf(EServer::Master, "ann").size(), 5u);
    // A dropped link ends nothing at once; the account has no link to push to.
    EXPECT_TRUE(m_pServices->DropLink("bob"));
    EXPECT_TRUE(bob->WaitForClose());
    EXPECT_FALSE(m_pServices->PushBan("bob", 1));
    // With the default linger the session outlives its link, so bob has a session here but nothing
    // to push to.
    EXPECT_EQ(m_pServices->SessionOf("bob"), sb);
}

} // namespace

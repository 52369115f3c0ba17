// The test services' chat server against raw clients logged in at its
// master: registration, rooms and groups, the room list's windows, the
// moderators' commands, batches and errors.
#include <gtest/gtest.h>


#include "ServicesFixture.h"
#include "TestServices/TestServices.h"

namespace {

using namespace TestServices;

constexpr const char* c_szWorld = R"(
account name=ann password=pw id=11 display=Ann moderator=128
account name=bob password=pw id=12
room id=1 name=Lobby topic="Say hi"
room id=2 name="Back Room" topic=Members password=key
)";

struct SUser {
    std::unique_ptr<CRawLink> master = std::make_unique<CRawLink>();
    std::unique_ptr<CRawLink> chat = std::make_unique<CRawLink>();
    int32_t session = -1;
};

SImage Chat(uint8_t id, int32_t session) { return std::move(SImage(id).Zero(3).U32(uint32_t(session))); }
Bytes JoinRoom(const SUser& u, int32_t room, const std::u16string& password = u"") {
    return Chat(234, u.session).U32(uint32_t(room)).Wide(password, 16);
}
Bytes PartRoom(const SUser& u, int32_t room) { return Chat(235, u.session).U32(uint32_t(room)); }
Bytes Say(const SUser& u, int32_t room, const std::u16string& text) {
    return Chat(237, u.session).U32(uint32_t(room)).WideZ(text);
}
Bytes ListRooms(const SUser& u, int32_t window) { return Chat(238, u.session).U32(uint32_t(window)); }
Bytes Kick(const SUser& u, int32_t room, int32_t target, const std::u16string& reason) {
    return Chat(244, u.session).U32(uint32_t(room)).U32(uint32_t(target)).Wide(reason, 32).Zero(2 * (reason.size() + 1));
}
Bytes Ban(const SUser& u, int32_t room, int32_t target, uint16_t minutes, const std::u16string& reason) {
    return Chat(245, u.session).U32(uint32_t(room)).U32(uint32_t(target)).U16(minutes).Wide(reason, 32).Zero(2)
        .Zero(2 * (reason.size() + 1));
}

// The user entry of a room's user list.
SImage& Entry(SImage& out, const std::u16string& name, int32_t id, const std::string& country, int32_t team = -1,
              const std::u16string& teamName = u"") {
    return out.WideZ(name).Zero(2).U32(uint32_t(id)).Narrow(country, 3).Narrow("", 3).U32(uint32_t(team))
        .Wide(teamName, 24);
}

class TestServicesChat : public CServicesFixture {
protected:
    void SetUp() override { StartOn(c_szWorld, {}); }

    // Logged in at the master and registered at the chat server.
    SUser Registered(const std::u16string& name, const std::string& country = "GB", int32_t team = -1,
                     const std::u16string& teamName = u"") {
        SUser u;
        u.master = LoggedIn(name, "pw", u.session);
        EXPECT_TRUE(u.chat->ConnectWithHandOver(m_pServices->Port(EServer::Chat), 250));
        EXPECT_EQ(u.chat->Ask(RegisterRequest(u.session, country, team, teamName)), (Bytes{230, 1}));
        return u;
    }
    int Dropped() { return Count(EEvent::Dropped); }
};

TEST_F(TestServicesChat, TwoClientsRegisterJoinSeeEachOtherTalkAndPart) {
    SUser ann = Registered(u"ann", "GB", 20, u"Reds");
    SUser bob = Registered(u"bob", "DE");
    ann.chat->Send(JoinRoom(ann, 1));
    EXPECT_EQ(ann.chat->Next(), Bytes(SImage(234).Zero(3).U32(1).U32(11).Narrow("GB", 3).Narrow("", 3).Zero(2).U32(20)
                                          .Wide(u"Reds", 24).Wide(u"Ann", 16)));
    EXPECT_EQ(ann.chat->Next(), Bytes(SImage(236).Zero(3).U32(1).U32(0)));
    bob.chat->Send(JoinRoom(bob, 1));
    EXPECT_EQ((*bob.chat->NextOf(234)).size(), 104u);
    SImage annOnly = SImage(236).Zero(3).U32(1).U32(1);
    EXPECT_EQ(bob.chat->Next(), Bytes(Entry(annOnly, u"Ann", 11, "GB", 20, u"Reds")));
    SImage bobOnly = SImage(236).Zero(3).U32(1).U32(1);
    EXPECT_EQ(ann.chat->Next(), Bytes(Entry(bobOnly, u"bob", 12, "DE")));
    // A line goes to the others with the sender's session.
    ann.chat->Send(Say(ann, 1, u"Ann> hi"));
    EXPECT_EQ(bob.chat->Next(), Bytes(Chat(237, ann.session).U32(1).WideZ(u"Ann> hi")));
    EXPECT_TRUE(ann.chat->Quiet());
    // A group line only to the room's members in that group.
    bob.chat->Send(Chat(242, bob.session).U32(1));
    ASSERT_TRUE(bob.chat->Ask(ListRooms(bob, -1))); // the group joined before the line comes
    ann.chat->Send(Chat(241, ann.session).U32(1).U32(1).WideZ(u"Ann> side"));
    EXPECT_EQ(bob.chat->Next(), Bytes(Chat(241, ann.session).U32(1).U32(1).WideZ(u"Ann> side")));
    ann.chat->Send(Chat(241, ann.session).U32(1).U32(0).WideZ(u"Ann> other side"));
    EXPECT_TRUE(bob.chat->Quiet());
    // A notice goes to everyone in the sender's rooms, the sender too.
    ann.chat->Send(Chat(240, ann.session).Narrow("FR", 3).Zero(1));
    const Bytes country = SImage(240).U8(0).Wide(u"Ann", 16).Narrow("FR", 3);
    EXPECT_EQ(ann.chat->Next(), country);
    EXPECT_EQ(bob.chat->Next(), country);
    // A part goes to every member, the one parting too; then its lines are dropped.
    bob.chat->Send(PartRoom(bob, 1));
    const Bytes part = SImage(235).Zero(3).U32(1).WideZ(u"bob");
    EXPECT_EQ(ann.chat->Next(), part);
    EXPECT_EQ(bob.chat->Next(), part);
    bob.chat->Send(Say(bob, 1, u"bob> still here?"));
    EXPECT_TRUE(ann.chat->Quiet());
}

// A created game's pre-game chat is a room of the game's id, which the room
// list does not show; before the game, no such room.
TEST_F(TestServicesChat, ACreatedGameHasItsChatRoomUnlisted) {
    SUser ann = Registered(u"ann");
    ann.chat->Send(JoinRoom(ann, 1000));
    ASSERT_EQ(ann.chat->Next()->at(0), 232); // no such room
    const std::optional<Bytes> created = ann.master->Ask(SImage(175).Zero(154));
    ASSERT_TRUE(created);
    EXPECT_EQ((*created)[2], 1);
    EXPECT_EQ(Le32(*created, 3), 1000u);
    ann.chat->Send(JoinRoom(ann, 1000));
    EXPECT_EQ(Le32(*ann.chat->NextOf(234), 4), 1000u);
    const std::optional<Bytes> list = ann.chat->Ask(ListRooms(ann, -1));
    ASSERT_TRUE(list);
    EXPECT_EQ(Le32(*list, 8), 2u) << "the fixture's two rooms only";
}

TEST_F(TestServicesChat, TheRoomListComesWholeThenAsUpdatesThatAddUpThenUnchanged) {
    SUser ann = Registered(u"ann");
    SUser bob = Registered(u"bob");
    const std::optional<Bytes> full = ann.chat->Ask(ListRooms(ann, -1));
    ASSERT_TRUE(full);
    const int32_t first = int32_t(Le32(*full, 4));
    EXPECT_EQ(*full, Bytes(SImage(238).U8(0).Zero(2).U32(uint32_t(first)).U32(2)
                               .U32(1).U16(0).WideZ(u"Lobby").WideZ(u"Say hi").U8(0)
                               .U32(2).U16(0).WideZ(u"Back Room").WideZ(u"Members").U8(1)));
    EXPECT_EQ(ann.chat->Ask(ListRooms(ann, first)), Bytes(SImage(238).U8(2).Zero(2).U32(uint32_t(first)).U32(2)));
    // A new room, its creator in it.
    ann.chat->Send(Chat(233, ann.session).Wide(u"Third", 32).Wide(u"", 128).Wide(u"", 16));
    const std::optional<Bytes> created = ann.chat->NextOf(233);
    ASSERT_TRUE(created);
    const uint32_t third = Le32(*created, 4);
    EXPECT_EQ(created->size(), 8u);
    EXPECT_EQ(Le32(*ann.chat->NextOf(234), 4), third);
    const std::optional<Bytes> added = ann.chat->Ask(ListRooms(ann, first));
    ASSERT_TRUE(added);
    const int32_t second = int32_t(Le32(*added, 4));
    EXPECT_NE(second, first);
    EXPECT_EQ(*added, Bytes(SImage(238).U8(1).Zero(2).U32(uint32_t(second)).U32(3)
                                .U8(0).U32(third).U16(1).WideZ(u"Third").WideZ(u"").U8(0).U8(3)));
    // A count changes and the emptied room goes: the count is the rooms after plus the removal.
    bob.chat->Send(JoinRoom(bob, 1));
    ASSERT_TRUE(bob.chat->NextOf(236));
    ann.chat->Send(PartRoom(ann, int32_t(third)));
    ASSERT_TRUE(ann.chat->NextOf(235));
    const std::optional<Bytes> changed = ann.chat->Ask(ListRooms(ann, second));
    ASSERT_TRUE(changed);
    const int32_t third_window = int32_t(Le32(*changed, 4));
    EXPECT_EQ(*changed, Bytes(SImage(238).U8(1).Zero(2).U32(uint32_t(third_window)).U32(3)
                                  .U8(0x81).U32(1).U16(1).U8(2).U32(third).U8(3)));
    EXPECT_EQ((*ann.chat->Ask(ListRooms(ann, third_window)))[1], 2);
    // A window the server does not know gets the whole list.
    const std::optional<Bytes> unknown = ann.chat->Ask(ListRooms(ann, 12345));
    ASSERT_TRUE(unknown);
    EXPECT_EQ((*unknown)[1], 0);
    EXPECT_EQ(Le32(*unknown, 8), 2u);
}

TEST_F(TestServicesChat, OnlyAModeratorsKickAndBanAreObeyed) {
    SUser ann = Registered(u"ann");
    SUser bob = Registered(u"bob");
    ann.chat->Send(JoinRoom(ann, 1));
    ASSERT_TRUE(ann.chat->NextOf(236));
    bob.chat->Send(JoinRoom(bob, 1));
    ASSERT_TRUE(bob.chat->NextOf(236));
    ASSERT_TRUE(ann.chat->NextOf(236));
    bob.chat->Send(Kick(bob, 1, 11, u"bye"));
    bob.chat->Send(Ban(bob, 1, 11, 5, u"bye"));
    bob.chat->Send(Say(bob, 1, u"bob> still with me?"));
    EXPECT_EQ((*ann.chat->Next())[0], 237); // neither the kick nor the ban came
    EXPECT_EQ(Dropped(), 2);
    ann.chat->Send(Kick(ann, 1, 12, u"calm down"));
    const Bytes kick = SImage(244).Zero(3).U32(1).Wide(u"bob", 16).WideZ(u"calm down");
    EXPECT_EQ(ann.chat->Next(), kick);
    EXPECT_EQ(bob.chat->Next(), kick);
    bob.chat->Send(Say(bob, 1, u"bob> hello?"));
    EXPECT_TRUE(ann.chat->Quiet());
    // Kicked, not banned: back in; banned: refused until unbanned.
    bob.chat->Send(JoinRoom(bob, 1));
    ASSERT_TRUE(bob.chat->NextOf(236));
    ann.chat->Send(Ban(ann, 1, 12, 5, u"spam"));
    EXPECT_EQ(bob.chat->NextOf(245), Bytes(SImage(245).Zero(3).U32(1).Wide(u"bob", 16).WideZ(u"spam")));
    bob.chat->Send(JoinRoom(bob, 1));
    EXPECT_EQ(bob.chat->NextOf(232), Bytes(SImage(232).U8(2).Zero(2).U32(1)));
    ann.chat->Send(Chat(246, ann.session).U32(1).U32(12));
    ASSERT_TRUE(ann.chat->Ask(ListRooms(ann, -1))); // the unban done before bob asks
    bob.chat->Send(JoinRoom(bob, 1));
    EXPECT_TRUE(bob.chat->NextOf(234));
}

TEST_F(TestServicesChat, ABatchAppliesItsEntriesInOrderAndEndsAtOneThatRunsOver) {
    SUser ann = Registered(u"ann");
    SUser bob = Registered(u"bob");
    ann.chat->Send(JoinRoom(ann, 1));
    ASSERT_TRUE(ann.chat->NextOf(236));
    SImage batch(249);
    for (const Bytes& entry : {JoinRoom(bob, 1), Say(bob, 1, u"bob> yo"), PartRoom(bob, 1)}) {
        batch.U8(uint32_t(entry.size()));
        batch.b.insert(batch.b.end(), entry.begin(), entry.end());
    }
    bob.chat->Send(batch.U8(0));
    EXPECT_EQ((*ann.chat->Next())[0], 236);
    EXPECT_EQ(ann.chat->Next(), Say(bob, 1, u"bob> yo"));
    EXPECT_EQ((*ann.chat->Next())[0], 235);
    // The entry that runs past the packet ends the batch; the one before it stands.
    SImage cut(249);
    const Bytes join = JoinRoom(bob, 1);
    cut.U8(uint32_t(join.size()));
    cut.b.insert(cut.b.end(), join.begin(), join.end());
    cut.U8(200).Zero(10);
    bob.chat->Send(cut);
    EXPECT_EQ((*ann.chat->Next())[0], 236);
    EXPECT_TRUE(ann.chat->Quiet());
    EXPECT_EQ(Dropped(), 1);
}

TEST_F(TestServicesChat, ARegistrationTakesOnlyALiveMasterSession) {
    SUser bob = Registered(u"bob");
    CRawLink stranger;
    ASSERT_TRUE(stranger.ConnectWithHandOver(m_pServices->Port(EServer::Chat), 250));
    EXPECT_EQ(stranger.Ask(RegisterRequest(bob.session + 1)), (Bytes{230, 0}));
    Bytes oldVersion = RegisterRequest(bob.session);
    oldVersion[4] = 10;
    EXPECT_EQ(stranger.Ask(oldVersion), (Bytes{230, 0}));
    // The master's log-out ends the chat registration too.
    ASSERT_TRUE(bob.master->Ask(SImage(136).U8(1).U32(uint32_t(bob.session)).U8(0)));
    EXPECT_EQ(bob.chat->NextOf(231), (Bytes{231}));
    EXPECT_EQ(bob.chat->Ask(RegisterRequest(bob.session)), (Bytes{230, 0}));
    // A request of an unregistered link is dropped.
    bob.chat->Send(ListRooms(bob, -1));
    EXPECT_TRUE(bob.chat->Quiet());
}

TEST_F(TestServicesChat, WrongPasswordsTakenNamesAndRenames) {
    SUser ann = Registered(u"ann");
    SUser bob = Registered(u"bob");
    ann.chat->Send(JoinRoom(ann, 2, u"nope"));
    EXPECT_EQ(ann.chat->NextOf(232), Bytes(SImage(232).U8(0).Zero(2).U32(2)));
    ann.chat->Send(JoinRoom(ann, 77));
    EXPECT_EQ(ann.chat->NextOf(232), Bytes(SImage(232).U8(0).Zero(2).U32(77)));
    ann.chat->Send(Chat(233, ann.session).Wide(u"LOBBY", 32).Wide(u"", 128).Wide(u"", 16));
    EXPECT_EQ(ann.chat->NextOf(232), Bytes(SImage(232).U8(1).Zero(2).U32(0xFFFFFFFF)));
    ann.chat->Send(JoinRoom(ann, 2, u"key"));
    ASSERT_TRUE(ann.chat->NextOf(236));
    bob.chat->Send(JoinRoom(bob, 2, u"key"));
    ASSERT_TRUE(bob.chat->NextOf(236));
    ASSERT_TRUE(ann.chat->NextOf(236));
    // A new display name reaches the rooms with the next registration.
    ASSERT_TRUE(ann.master->Ask(SImage(141).U8(1).U32(uint32_t(ann.session)).Wide(u"Annie", 16)));
    EXPECT_EQ(ann.chat->Ask(RegisterRequest(ann.session)), (Bytes{230, 1}));
    const Bytes rename = SImage(239).U8(0).Wide(u"Ann", 16).Wide(u"Annie", 16);
    EXPECT_EQ(ann.chat->NextOf(239), rename);
    EXPECT_EQ(bob.chat->NextOf(239), rename);
}

} // namespace

// The user's own avatar: reset groups, stepping through a slot's list,
// committing only what he may wear and reverting to it, the start-up defaults
// with the file and a preset, and the bots' avatars, which must be the same
// in every process whatever was drawn before.
#include <gtest/gtest.h>

#include <cstring>

#include "AvatarFixture.h"
#include "Shared/Utilities/Crc32.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

// Checks how the avatar moves between the item ids being shown, the ids committed as worn, and the
// sources that fill them: reset groups, list stepping, the file, a preset and the bot draw. Tests
// write the shown ids with SetItemId or SetAllLast, call one operation, then read the ids back.
// CommitAvailableItems copies the shown ids that are available, and RevertToCommittedItems brings
// the committed ones back. SetUp therefore commits the defaults first, so each test has a known
// state to revert to.
class MyPlayerAvatarTest : public AvatarFixture {
protected:
    void SetUp() override {
        AvatarFixture::SetUp();
        SetCurrent(CMyPlayerAvatar::c_auDefaultAvatar);
        MyPlayerAvatar.CommitAvailableItems();
    }
    // Every slot at its list's last item.
    static void SetAllLast() {
        // Needs a non-empty list in each slot, as the index is NumItems - 1. It changes the shown
        // ids only; nothing is committed.
        for (int32_t s = 0; s < c_iNumAvatarSlots; ++s)
            MyPlayerAvatar.SetItemId(s, PlayerAvatar.Item(s, PlayerAvatar.NumItems(s) - 1)->Record.m_uUniqueItemID);
    }
};

TEST_F(MyPlayerAvatarTest, EachResetGroupSetsOnlyItsSlotsToTheDefault) {
    struct SCase {
        const char* szName;
        void (CMyPlayerAvatar::*pfnReset)();
        int32_t iFirst, iLast;
    };
    // The ranges are inclusive and run from slot 0 to 30 without gap or overlap, so a slot moved
    // between groups fails in two cases.
    const SCase cases[] = {
        {"body", &CMyPlayerAvatar::ResetBody, 0, 3},
        {"head", &CMyPlayerAvatar::ResetHead, 4, 6},
        {"face", &CMyPlayerAvatar::ResetFace, 7, 13},
        {"facial hair", &CMyPlayerAvatar::ResetFacialHair, 14, 18},
        {"accessories", &CMyPlayerAvatar::ResetAccessories, 19, 30},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetAllLast();
        AvatarItemIds before;
        // A copy is needed because the reset changes the current ids, and the slots outside the
        // group are compared with their values before it.
        std::memcpy(before, MyPlayerAvatar.CurrentItemIds(), sizeof before);
        (MyPlayerAvatar.*c.pfnReset)();
        for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) {
            const bool inGroup = s >= c.iFirst && s <= c.iLast;
            EXPECT_EQ(MyPlayerAvatar.ItemId(s), inGroup ? CMyPlayerAvatar::c_auDefaultAvatar[s] : before[s]) << s;
        }
    }
    // The same rule with literal ids at a group border: slots 4 to 6 go to their defaults, while
    // slot 7 keeps the last item of its list.
    SetAllLast();
    MyPlayerAvatar.ResetHead();
    EXPECT_EQ(MyPlayerAvatar.ItemId(4), 1020);
    EXPECT_EQ(MyPlayerAvatar.ItemId(5), 1025);
    EXPECT_EQ(MyPlayerAvatar.ItemId(6), 1032);
    EXPECT_EQ(MyPlayerAvatar.ItemId(7), 1077) << "the eyeballs are the face's";
}

TEST_F(MyPlayerAvatarTest, NextAndPreviousStepAlongTheListAndStopAtItsEnds) {
    struct SCase {
        const char* szName;
        int32_t iSlot;
        uint16_t uStart;
        bool bNext;
        uint16_t uAfter;
    };
    // The two unlisted cases differ: 9999 is taken as index 0, so next gives index 1, which is
    // 2000, whereas previous leaves 1078 as it is instead of moving to the first item.
    const SCase cases[] = {
        {"next", 19, 1500, true, 2000},
        {"previous", 4, 1024, false, 1023},
        {"past the last", 30, 3504, true, 3504},
        {"before the first", 30, 1019, false, 1019},
        {"an unlisted id counts as the first", 19, 9999, true, 2000},
        {"an unlisted id has no previous", 4, 1078, false, 1078},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        MyPlayerAvatar.SetItemId(c.iSlot, c.uStart);
        if (c.bNext) MyPlayerAvatar.SelectNextItem(c.iSlot);
        else MyPlayerAvatar.SelectPreviousItem(c.iSlot);
        EXPECT_EQ(MyPlayerAvatar.ItemId(c.iSlot), c.uAfter);
    }
}

TEST_F(MyPlayerAvatarTest, OnlyAvailableItemsAreCommittedAndRevertShowsWhatIsWorn) {
    // Nothing owned: a hat from the item mall is shown but never worn.
    MyPlayerAvatar.SetItemId(eAvatarSlot_Hat, 2000);
    MyPlayerAvatar.SetItemId(eAvatarSlot_Boots, 3500);
    MyPlayerAvatar.SetItemId(eAvatarSlot_Head, 1024);
    EXPECT_FALSE(MyPlayerAvatar.IsItemAvailable(eAvatarSlot_Hat));
    EXPECT_TRUE(MyPlayerAvatar.IsItemAvailable(eAvatarSlot_Head));
    // The commit decides slot by slot: the head's 1024 goes through although the hat and boots are
    // refused, and those two keep the ids committed in SetUp.
    MyPlayerAvatar.CommitAvailableItems();
    MyPlayerAvatar.RevertToCommittedItems();
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Hat), 1500) << "the previous committed hat";
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Boots), 1019);
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Head), 1024) << "free items commit";

    // Stepping commits too; once the hat is owned it is worn.
    MyPlayerAvatar.SelectNextItem(eAvatarSlot_Hat);
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Hat), 2000);
    EXPECT_EQ(MyPlayerAvatar.CommittedItemIds()[eAvatarSlot_Hat], 1500);
    // Ownership is looked up at the time of the call, so the 2000 still shown from the step above
    // can be committed without selecting it again.
    g_AvatarFakes.Owned = {2000};
    EXPECT_TRUE(CMyPlayerAvatar::IsItemIdAvailable(2000));
    MyPlayerAvatar.CommitAvailableItems();
    MyPlayerAvatar.RevertToCommittedItems();
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Hat), 2000);
}

TEST_F(MyPlayerAvatarTest, DefaultsThenTheFileThenAPreset) {
    SetAllLast();
    MyPlayerAvatar.SetDefaults();
    EXPECT_EQ(std::memcmp(MyPlayerAvatar.CurrentItemIds(), CMyPlayerAvatar::c_auDefaultAvatar, sizeof(AvatarItemIds)),
              0)
        << "no file, no preset";

    // The explicit length 8 keeps the embedded zero bytes; without it the string would end after
    // its first byte. Ids are stored low byte first: D3 07 is 0x07D3 = 2003.
    PutFile(std::string("\x01\x00\x02\x00\xD3\x07\x23\x04", 8)); // hat 2003, moustache 1059 (stubble)
    PlayerAvatarPresets.Select(0);
    // Moves each slot to its last item again, so that the ids checked below come from SetDefaults
    // and not from the earlier call.
    SetAllLast();
    MyPlayerAvatar.SetDefaults();
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Hat), 2003) << "from the file";
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Moustache), 1058) << "the preset's clean shaven over the file's";
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_SkinColour), 1015);
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Head), 1078);
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Boots), 1019);
}

// The bots' avatars as one number, frozen: the same in every process and
// build, before or after any other draw.
uint32_t BotDigest() {
    // Each checksum seeds the next, so the result depends on the order of teams and players as
    // well as on the ids.
    uint32_t crc = 0;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) crc = CCrc32::Calculate(MyPlayerAvatar.BotAvatar(t, p), (int32_t)sizeof(AvatarItemIds), crc);
    return crc;
}

// A different id in a single slot of one bot already changes this number, so it has to be renewed
// whenever the draw or the items it picks from change on purpose. The failure message prints the
// new value in hex.
constexpr uint32_t c_uBotDigest = 0x22A7E961u;

TEST_F(MyPlayerAvatarTest, BotAvatarsAreTheSameEverywhereAndLeaveTheMatchGeneratorAlone) {
    RndSeed = 12345;
    MyPlayerAvatar.RandomiseBotAvatars();
    EXPECT_EQ(RndSeed, 12345u);
    const uint32_t first = BotDigest();
    EXPECT_EQ(first, c_uBotDigest) << std::hex << first;
    // The extra draws and the flipped seed bits put the shared generator in another state; an
    // equal digest then shows that the bots' draw does not read it.
    for (int i = 0; i < 17; ++i) QvRndInt(100);
    RndSeed ^= 0xA5A5A5A5u;
    MyPlayerAvatar.RandomiseBotAvatars();
    EXPECT_EQ(BotDigest(), first);

    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SCOPED_TRACE(testing::Message() << t << " " << p);
            const AvatarItemIds& bot = MyPlayerAvatar.BotAvatar(t, p);
            for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) EXPECT_GE(PlayerAvatar.FindItemInSlot(s, bot[s]), 0) << s;
            EXPECT_EQ(bot[eAvatarSlot_Eyeballs], 1077);
            EXPECT_EQ(bot[eAvatarSlot_Teeth], 1045);
            // Slots from the hat onwards stay at the defaults, so only those before it can vary
            // between bots.
            for (int32_t s = eAvatarSlot_Hat; s < c_iNumAvatarSlots; ++s)
                EXPECT_EQ(bot[s], CMyPlayerAvatar::c_auDefaultAvatar[s]) << s;
            if (p == 0) {
                EXPECT_EQ(bot[eAvatarSlot_Height], 1003);
                EXPECT_EQ(bot[eAvatarSlot_Build], 1008);
            }
        }
    // Counts the slots before the hat in which two bots of different teams differ. Eyeballs and
    // teeth are the same for all bots and never count; at least four others must differ. The draw
    // is repeatable, so this cannot fail by chance.
    int32_t differing = 0;
    for (int32_t s = 0; s < eAvatarSlot_Hat; ++s)
        differing += MyPlayerAvatar.BotAvatar(0, 1)[s] != MyPlayerAvatar.BotAvatar(1, 3)[s];
    EXPECT_GT(differing, 3) << "the bots are drawn, not copied";
}

} // namespace

// The avatar manager on the generated game tree: the catalogue's lists and
// assets, look-ups, names and prices, the compositions into write targets on
// the null device, the geometry swaps, presets and the avatar file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "AvatarFixture.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvSkin/QvSkinMesh.h"

using namespace Platform::Graphics;
using namespace std::string_literals;

namespace {

// Gives the tests their pixel probes and expected values. Target makes a write target, one of the
// manager's Construct methods paints it, and Pixels or At reads it back to compare with SourceOf
// and TintOf, which work out the wanted colour from the item's own texture. Default fills an id
// array that a test then changes slot by slot, so that only the slots under test differ from the
// default avatar. The catalogue tests use the manager's lists directly, and several tests release
// and load them again in mid-test, so item pointers taken before that must not be used afterwards.
class PlayerAvatarTest : public AvatarFixture {
protected:
    // Returns the texture row by row without padding, so pixel (x, y) is element y * width + x
    // whatever the pitch was. A null texture or a refused lock gives an empty vector, and two
    // empty vectors compare equal.
    static std::vector<uint32_t> Pixels(QvTextureType* t) {
        std::vector<uint32_t> out;
        void* bits = nullptr;
        if (!t || !t->Lock(bits, LOCK_READONLY)) return out;
        // The pitch is in bytes, so the row address is worked out on a byte pointer and only then
        // read as 32-bit pixels.
        for (uint32_t y = 0; y < t->m_uHeight; ++y)
            for (uint32_t x = 0; x < t->m_uWidth; ++x)
                out.push_back(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + y * t->m_iPitch)[x]);
        t->Unlock();
        return out;
    }
    // Copies the whole texture for one pixel, which is fine for a handful of probes. 0xDEADBEEF
    // marks a texture that could not be read; x and y are not checked against the size.
    static uint32_t At(QvTextureType* t, uint32_t x, uint32_t y) {
        const std::vector<uint32_t> p = Pixels(t);
        return p.empty() ? 0xDEADBEEF : p[y * t->m_uWidth + x];
    }
    // A failed creation is recorded but does not stop the test, and the pointer handed back may
    // then be null; the callers' ASSERT on the composition is what ends such a test.
    QvTextureType* Target(const char* name, uint32_t size) {
        QvTextureType* t = nullptr;
        EXPECT_TRUE(QvTexture.CreateWriteTargetType(t, name, size, size, FMT_A8R8G8B8, false));
        return t;
    }
    // Goes through ResolveItem, so an id the list lacks gives the texture of the slot's first
    // item. The slot itself must be valid, because ResolveItem answers null for one out of range
    // and the result is dereferenced here.
    static QvTextureType* SourceOf(int32_t slot, uint32_t id) { return PlayerAvatar.ResolveItem(slot, id)->pTexture; }
    static uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }
    // The expected tint, worked out apart from the manager: each colour channel is s * c / 255 in
    // integers and the alpha is forced to 255. A channel of 200 under a colour of 127 gives 25400
    // / 255 = 99, the fraction dropped.
    static uint32_t TintOf(uint32_t s, uint32_t c) {
        uint32_t out = 0xFF000000u;
        for (int shift : {16, 8, 0}) out |= (Channel(s, shift) * Channel(c, shift) / 255) << shift;
        return out;
    }
    // The array is taken by reference so that sizeof covers all its ids; as a plain array
    // parameter it would decay to a pointer and only a few bytes would be copied.
    static void Default(AvatarItemIds& ids) { std::memcpy(ids, CMyPlayerAvatar::c_auDefaultAvatar, sizeof ids); }
};

// ------------------------------------------------------------ catalogue

TEST_F(PlayerAvatarTest, EverySlotListsItsItemsInCatalogueOrderWithTheirAssets) {
    // uFirst and uLast are the ids at the two ends of the list, not the smallest and largest. Slot
    // 9, for instance, starts at 1085 and ends at 1042, because the order is the catalogue's and
    // not that of the ids.
    struct SSlot {
        int32_t iSlot, iCount;
        uint16_t uFirst, uLast;
    };
    const SSlot slots[] = {
        {0, 1, 1000, 1000},  {1, 5, 1001, 1005},  {2, 5, 1006, 1010},  {3, 8, 1011, 1018},  {4, 5, 1020, 1024},
        {5, 7, 1025, 1031},  {6, 5, 1032, 1036},  {7, 2, 1076, 1077},  {8, 4, 1037, 1040},  {9, 3, 1085, 1042},
        {10, 3, 1083, 1044}, {11, 2, 1082, 1045}, {12, 3, 1084, 1047}, {13, 3, 1086, 1049}, {14, 3, 1050, 1052},
        {15, 5, 1053, 1057}, {16, 8, 1058, 1065}, {17, 5, 1066, 1070}, {18, 5, 1071, 1075}, {19, 10, 1500, 2008},
        {20, 1, 1501, 1501}, {21, 5, 1502, 2200}, {22, 1, 1503, 1503}, {23, 7, 1504, 2405}, {24, 7, 1505, 2505},
        {25, 11, 1506, 2609}, {26, 1, 1507, 1507}, {27, 7, 1508, 2805}, {28, 11, 1509, 2909}, {29, 1, 1510, 1510},
        {30, 10, 1019, 3504},
    };
    int32_t total = 0;
    for (const SSlot& s : slots) {
        SCOPED_TRACE(s.iSlot);
        // This has to be an ASSERT: the lines below dereference the first and last item, which a
        // wrong count could put out of reach.
        ASSERT_EQ(PlayerAvatar.NumItems(s.iSlot), s.iCount);
        EXPECT_EQ(PlayerAvatar.Item(s.iSlot, 0)->Record.m_uUniqueItemID, s.uFirst);
        EXPECT_EQ(PlayerAvatar.Item(s.iSlot, s.iCount - 1)->Record.m_uUniqueItemID, s.uLast);
        total += s.iCount;
        for (int32_t p = 0; p < s.iCount; ++p) {
            const CPlayerAvatar::SItem& item = *PlayerAvatar.Item(s.iSlot, p);
            // Sort orders go up in tens from 10, so the eleventh item of slot 25 has 110.
            EXPECT_EQ(item.Record.m_uSortOrder, (uint32_t)(10 * (p + 1)));
            // Ids from 2000 up cost 1000 until item-mall prices are applied, and the lower ones
            // are free.
            EXPECT_EQ(item.Record.m_uPrice, item.Record.m_uUniqueItemID >= 2000 ? 1000u : 0u);
            // What an item must own depends on its slot. Slots 1, 2, 3, 6 and 18 carry only a
            // number or a colour and so have no asset to check; the default branch takes slots 8
            // to 17 and 30, which need a texture.
            switch (s.iSlot) {
            case 0:
                for (QvSkinType* skin : item.apSkins) EXPECT_NE(skin, nullptr);
                EXPECT_NE(item.pTexture, nullptr);
                break;
            case 4:
                for (QvSkinMeshType* mesh : item.apSkinMeshes) {
                    ASSERT_NE(mesh, nullptr);
                    // The head meshes must share the player's skeleton type, the same pointer and
                    // not just an equal one, since they are swapped onto the player's body.
                    EXPECT_EQ(mesh->m_pSkelType, PlayerAvatar.PlayerSkelType());
                }
                EXPECT_NE(item.pTexture, nullptr);
                break;
            case 5: EXPECT_TRUE(item.pMesh && item.pTexture); break;
            case 1: case 2: case 3: case 6: case 18: break;
            case 19: case 21: EXPECT_NE(item.pModel, nullptr); break;
            case 7: case 20: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29:
                EXPECT_NE(item.pMesh, nullptr);
                break;
            default: EXPECT_NE(item.pTexture, nullptr);
            }
        }
    }
    EXPECT_EQ(total, 154) << "185 records, some items with several assets";
    EXPECT_STREQ(PlayerAvatar.PlayerSkelType()->m_szName, "PlayerAvatar/MalePlayer_LOD0");
    EXPECT_STREQ(PlayerAvatar.PlayerSkinType()->m_szName, "PlayerAvatar/MalePlayer_LOD0");
    EXPECT_FLOAT_EQ(PlayerAvatar.Item(1, 0)->fValue, 0.92f);
    EXPECT_FLOAT_EQ(PlayerAvatar.Item(2, 4)->fValue, 1.20f);
    EXPECT_EQ(PlayerAvatar.Item(3, 6)->uColour, 0xFFAFAF8Fu);
    // Hair and facial hair offer the same five colours in the same order, under ids of their own:
    // 1032 to 1036 and 1071 to 1075.
    for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(PlayerAvatar.Item(6, p)->uColour, PlayerAvatar.Item(18, p)->uColour);
    EXPECT_EQ(std::u16string(PlayerAvatar.Item(25, 1)->Record.m_szName), u"Round Yellow/Black Watch");
    EXPECT_STREQ(PlayerAvatar.Item(25, 1)->pMesh->m_szName, "PlayerAvatar/WatchBracelet/RoundYellowBlackWatch");
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

// The type counts of all six managers must fall to zero, so each reference taken while loading has
// to be given back, including those on types that several items share. The reload then has to give
// 11 items in slot 28 again, which shows that the lists were emptied and not added to.
TEST_F(PlayerAvatarTest, ReleasingEveryItemLeavesNoTypeBehindAndLoadsAgain) {
    PlayerAvatar.ReleaseAllItems();
    for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) EXPECT_EQ(PlayerAvatar.NumItems(s), 0);
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
    EXPECT_EQ(QvMesh.m_iTypeCount, 0);
    EXPECT_EQ(QvModel.m_iTypeCount, 0);
    EXPECT_EQ(QvSkinMesh.m_iTypeCount, 0);
    EXPECT_EQ(QvSkin.m_iTypeCount, 0);
    EXPECT_EQ(QvSkel.m_iTypeCount, 0);
    ASSERT_TRUE(PlayerAvatar.LoadAllItems());
    EXPECT_EQ(PlayerAvatar.NumItems(28), 11);
}

TEST_F(PlayerAvatarTest, TheFirstAssetThatDoesNotLoadEndsTheLoad) {
    PlayerAvatar.ReleaseAllItems();
    // Changing the extension makes the texture files impossible to find while the other kinds of
    // asset keep theirs. The items have to be released first, so that the load starts from empty
    // lists and its stopping point can be read from the counts.
    std::strcpy(QvConfig.TextureTypeExt, ".missing");
    EXPECT_FALSE(PlayerAvatar.LoadAllItems());
    EXPECT_GT(CountMessagesWith("load failed!"), 0) << AllMessages();
    // The item whose texture failed is already in its list, so slot 0 counts 1 although the load
    // as a whole returned false.
    EXPECT_EQ(PlayerAvatar.NumItems(0), 1);
    EXPECT_EQ(PlayerAvatar.NumItems(1), 0) << "nothing after the failure";
}

TEST_F(PlayerAvatarTest, LookUpsAnswerAbsentIdsWithoutIndexing) {
    struct SCase {
        int32_t iSlot;
        uint32_t uId;
        // The two look-ups differ on an id that is not listed: ItemListIndex answers 0, the first
        // item, while FindItemInSlot answers -1. A position of 0 from the first therefore does not
        // prove that the id was found.
        int32_t iListIndex, iFound;
    };
    const SCase cases[] = {
        {4, 1078, 0, -1}, // a preset head
        {27, 2805, 6, 6}, {19, 2000, 1, 1}, {30, 9999, 0, -1}, {-1, 1000, 0, -1}, {31, 1000, 0, -1},
        {19, 2805, 0, -1}, // listed in another slot
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iSlot << " " << c.uId);
        EXPECT_EQ(PlayerAvatar.ItemListIndex(c.iSlot, c.uId), c.iListIndex);
        EXPECT_EQ(PlayerAvatar.FindItemInSlot(c.iSlot, c.uId), c.iFound);
    }
    // FindItem searches across the slots and reports both slot and position. Id 2805 is the last
    // of the seven items in slot 27, hence position 6.
    int32_t slot = -1, position = -1;
    ASSERT_TRUE(PlayerAvatar.FindItem(2805, slot, position));
    EXPECT_EQ(slot, 27);
    EXPECT_EQ(position, 6);
    ASSERT_TRUE(PlayerAvatar.FindItem(1501, slot, position));
    EXPECT_EQ(slot, 20);
    EXPECT_FALSE(PlayerAvatar.FindItem(1078, slot, position));
    // ResolveItem replaces an unlisted id by the slot's first item, but has nothing to offer for a
    // slot that does not exist and answers null.
    EXPECT_EQ(PlayerAvatar.ResolveItem(4, 1078), PlayerAvatar.Item(4, 0));
    EXPECT_EQ(PlayerAvatar.ResolveItem(-3, 1000), nullptr);
}

// ------------------------------------------------------------ names, prices

TEST_F(PlayerAvatarTest, NamesComeFromTheOpenLanguageFileByDecimalId) {
    // Seventy characters, more than an item's name can hold, to show where a long text is cut.
    const std::u16string longName(70, u'x');
    // The first line gives the number of entries; each further line is a decimal item id and its
    // quoted text, ended by CR LF.
    const std::u16string table = u"3\r\n1000 \"Mann\"\r\n2201 \"" + longName + u"\"\r\n3504 \"Goldschuhe\"\r\n";
    // FF FE is the UTF-16 little-endian byte order mark, and the loop writes each unit low byte
    // first to match it.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : table) {
        bytes.push_back((char)(c & 0xFF));
        bytes.push_back((char)(c >> 8));
    }
    std::filesystem::create_directories(m_Dir / "Assets/Local/PlayerItem");
    TestSupport::WriteFileBytes(m_Dir / "Assets/Local/PlayerItem/English.lng", bytes);
    // The language file is found by joining these settings, so they must agree with the folder
    // made above: the read path with its closing slash, then Assets, LocalTypeDir, and the
    // language with the extension lng.
    std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/", m_Dir.Path().c_str());
    std::strcpy(QvConfig.LocalTypeDir, "Local/PlayerItem/");
    std::strcpy(QvConfig.LocalLanguage, "English");
    ASSERT_TRUE(QvLocal.OpenLanguageFile()) << AllMessages();
    EXPECT_TRUE(PlayerAvatar.LocaliseItemNames());
    // Closed before the names are read, so the items must hold their texts without help from the
    // open file.
    QvLocal.CloseLanguageFile();
    EXPECT_EQ(std::u16string(PlayerAvatar.Item(0, 0)->Record.m_szName), u"Mann");
    // Only the first 63 of the 70 characters are kept.
    EXPECT_EQ(std::u16string(PlayerAvatar.Item(21, 1)->Record.m_szName), longName.substr(0, 63));
    EXPECT_EQ(std::u16string(PlayerAvatar.Item(30, 9)->Record.m_szName), u"Goldschuhe");
    EXPECT_EQ(std::u16string(PlayerAvatar.Item(1, 0)->Record.m_szName), u"Very Short") << "no text: name kept";
}

TEST_F(PlayerAvatarTest, ItemMallPricesReplaceTheDefaultAndAnUnknownItemQueuesOneError) {
    // Each row is an id, a type and a price. Type 31 is the item-mall type here: the first two
    // rows set a price, 1234 is in no list and queues the error, and 2001 has type 5 and keeps its
    // default. The second id has a bit set above the low 16, which must be dropped before the
    // look-up.
    g_AvatarFakes.Available = {
        {2000, 31, 250}, {0x10000 | 2805, 31, 99}, {1234, 31, 5}, {2001, 5, 77},
    };
    // An unknown item is reported through the error queue only; the call still succeeds and the
    // other prices are applied.
    EXPECT_TRUE(PlayerAvatar.ApplyItemMallPrices());
    EXPECT_EQ(PlayerAvatar.Item(19, 1)->Record.m_uPrice, 250u);
    EXPECT_EQ(PlayerAvatar.Item(27, 6)->Record.m_uPrice, 99u) << "the low 16 bits are the id";
    EXPECT_EQ(PlayerAvatar.Item(19, 2)->Record.m_uPrice, 1000u) << "not an item-mall entry";
    ASSERT_EQ(g_AvatarFakes.Errors.size(), 1u);
    EXPECT_EQ(g_AvatarFakes.Errors[0], "Player Avatar Manager: ItemMall item (of type eItemType_ItemMall) with "
                                       "UniqueItemID 1234|is not known by player avatar system!");
}

// ------------------------------------------------------------ composition

TEST_F(PlayerAvatarTest, AHeadIsTintedByTheSkinColourButAPresetHeadIsNot) {
    QvTextureType* head = Target("Player Head", 256);
    AvatarItemIds ids;
    Default(ids);
    ids[eAvatarSlot_SkinColour] = 1015; // 0xFF7F7F7F
    // Taken from the texture of head 1020, the first in its list. It also serves for the preset
    // head below: 1078 is not listed, so it resolves to the same item, and the tint is the only
    // thing that can differ.
    const uint32_t source = At(SourceOf(4, 1020), 10, 10);
    ASSERT_TRUE(PlayerAvatar.ConstructHeadTexture(ids, head)) << AllMessages();
    EXPECT_EQ(At(head, 10, 10), TintOf(source, 0xFF7F7F7F));
    ids[eAvatarSlot_Head] = 1078;
    ASSERT_TRUE(PlayerAvatar.ConstructHeadTexture(ids, head));
    // A tint by white changes no channel, so the untinted head is the source with its alpha set to
    // 255.
    EXPECT_EQ(At(head, 10, 10), source | 0xFF000000u);
    // Guards the test itself: if the source pixel were black, tinted and untinted would look alike
    // and the checks above would prove nothing.
    EXPECT_NE(TintOf(source, 0xFF7F7F7F), source | 0xFF000000u);
}

TEST_F(PlayerAvatarTest, FacialHairTakesTheFacialHairColourOnly) {
    // One target serves all three compositions, so each must paint over what the last one left. A
    // beard blended onto the earlier beard would change the pixels and break the equality below.
    QvTextureType* head = Target("Player Head", 256);
    AvatarItemIds ids;
    Default(ids);
    ids[eAvatarSlot_Beard] = 1068;
    ids[eAvatarSlot_FacialHairColour] = 1071;
    ASSERT_TRUE(PlayerAvatar.ConstructHeadTexture(ids, head));
    const std::vector<uint32_t> black = Pixels(head);
    ids[eAvatarSlot_HairColour] = 1036;
    ASSERT_TRUE(PlayerAvatar.ConstructHeadTexture(ids, head));
    EXPECT_EQ(Pixels(head), black) << "the hair colour is not the facial hair's";
    ids[eAvatarSlot_FacialHairColour] = 1075;
    ASSERT_TRUE(PlayerAvatar.ConstructHeadTexture(ids, head));
    const std::vector<uint32_t> blond = Pixels(head);
    // The index is row * 256 + column, so this is column 128 of row 92. The second probe, column
    // 10 of row 10, must not move when the facial hair changes colour.
    EXPECT_NE(blond[92 * 256 + 128], black[92 * 256 + 128]) << "inside the beard";
    EXPECT_EQ(blond[10 * 256 + 10], black[10 * 256 + 10]) << "above it";
}

TEST_F(PlayerAvatarTest, EachTextureTakesItsLayerAndColour) {
    struct SCase {
        const char* szName;
        // The Construct methods share one signature, so a table of member pointers can run them
        // through the same check.
        bool (CPlayerAvatar::*pfnConstruct)(const AvatarItemIds&, QvTextureType*) const;
        uint32_t uSize;
        int32_t iSourceSlot;
        int32_t iColourSlot; // -1: white
        bool bShaded;
    };
    const SCase cases[] = {
        {"skin", &CPlayerAvatar::ConstructSkinTexture, 128, 0, 3, false},
        {"hair", &CPlayerAvatar::ConstructHairTexture, 128, 5, 6, true},
        {"eyeball", &CPlayerAvatar::ConstructEyeballTexture, 64, 8, -1, false},
        {"boot", &CPlayerAvatar::ConstructBootTexture, 128, 30, -1, false},
    };
    AvatarItemIds ids;
    Default(ids);
    // None of the ids set here is the first of its list, so a method that fell back to the first
    // item would be caught wherever the two look different.
    ids[eAvatarSlot_SkinColour] = 1016;
    ids[eAvatarSlot_HairStyle] = 1031;
    ids[eAvatarSlot_HairColour] = 1035;
    ids[eAvatarSlot_EyeColour] = 1039;
    ids[eAvatarSlot_Boots] = 3502;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QvTextureType* t = Target(c.szName, c.uSize);
        ASSERT_TRUE((PlayerAvatar.*c.pfnConstruct)(ids, t)) << AllMessages();
        // The same coordinates are read from source and target, which holds because the layer is
        // laid at the origin without scaling.
        const uint32_t s = At(SourceOf(c.iSourceSlot, ids[c.iSourceSlot]), 3, 5);
        const uint32_t colour = c.iColourSlot < 0 ? 0xFFFFFFFFu : PlayerAvatar.ResolveItem(c.iColourSlot, ids[c.iColourSlot])->uColour;
        uint32_t expected = TintOf(s, colour);
        if (c.bShaded) {
            expected = s & 0xFF000000u;
            for (int shift : {16, 8, 0}) {
                // The source shifts the colour by half its distance from 128. The casts to signed
                // matter, as a source below 128 would wrap round in unsigned arithmetic. With a
                // colour of 250 and a source of 255 it is 250 + 63 = 313, clamped to 255; with 10
                // and 0 it is 10 - 64 = -54, clamped to 0.
                const int32_t v = (int32_t)Channel(colour, shift) + ((int32_t)Channel(s, shift) - 128) / 2;
                expected |= (uint32_t)std::clamp(v, 0, 255) << shift;
            }
        }
        EXPECT_EQ(At(t, 3, 5), expected) << std::hex << At(t, 3, 5) << " from " << s;
    }
}

TEST_F(PlayerAvatarTest, IdsTheCatalogueLacksComposeAsEachSlotsFirstItem) {
    AvatarItemIds unknown, first;
    for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) {
        // At most 60030, which still fits 16 bits and lies far above the catalogue's ids.
        unknown[s] = (uint16_t)(60000 + s);
        first[s] = PlayerAvatar.Item(s, 0)->Record.m_uUniqueItemID;
    }
    using Construct = bool (CPlayerAvatar::*)(const AvatarItemIds&, QvTextureType*) const;
    const std::pair<Construct, uint32_t> all[] = {
        {&CPlayerAvatar::ConstructHeadTexture, 256}, {&CPlayerAvatar::ConstructSkinTexture, 128},
        {&CPlayerAvatar::ConstructHairTexture, 128}, {&CPlayerAvatar::ConstructEyeballTexture, 64},
        {&CPlayerAvatar::ConstructBootTexture, 128},
    };
    for (const auto& [construct, size] : all) {
        QvTextureType* a = Target("A", size);
        QvTextureType* b = Target("B", size);
        ASSERT_TRUE((PlayerAvatar.*construct)(unknown, a));
        ASSERT_TRUE((PlayerAvatar.*construct)(first, b));
        EXPECT_EQ(Pixels(a), Pixels(b));
        // Released on each pass because the next one makes targets of the same names, mostly in
        // another size.
        a->Release();
        b->Release();
    }
}

TEST_F(PlayerAvatarTest, AMatchSlotsTexturesComeFromItsIdsAndOutOfRangeSlotsAreRefused) {
    QvTextureType* game = Target("Game", 128);
    QvTextureType* direct = Target("Direct", 128);
    AvatarItemIds ids;
    Default(ids);
    ids[eAvatarSlot_SkinColour] = 1018;
    // The fake hands these ids out for the match slot, so composing from them directly must give
    // the same pixels.
    std::memcpy(g_AvatarFakes.auGameIds, ids, sizeof ids);
    g_AvatarFakes.bHasGameIds = true;
    ASSERT_TRUE(PlayerAvatar.ConstructPlayerSkinTextureForGame(1, 4, game));
    ASSERT_TRUE(PlayerAvatar.ConstructSkinTexture(ids, direct));
    EXPECT_EQ(Pixels(game), Pixels(direct));
    // The fake still has ids to give, so these refusals come from the indices alone: 2 is too
    // large for the first and -1 too small for the second.
    EXPECT_FALSE(PlayerAvatar.ConstructPlayerSkinTextureForGame(2, 0, game));
    EXPECT_FALSE(PlayerAvatar.ConstructPlayerHeadTextureForGame(0, -1, game));
}

// A slot's body scales: (width, height) from its build and height items, an
// id the lists lack as the slot's first item, the default avatar without ids.
TEST_F(PlayerAvatarTest, AMatchSlotsBuildGivesItsWidthAndItsHeight) {
    struct SCase {
        const char* szName;
        bool bHasIds;
        uint16_t uHeight, uBuild;
        float fWidth, fHeight;
    };
    // In the fourth row the two ids are swapped: 1008 is a build and 1003 a height, so neither is
    // found in the slot it was put in. Both fall back to the first items, 1006 with 0.80 and 1001
    // with 0.92.
    const SCase cases[] = {
        {"no ids: the default avatar", false, 0, 0, 1.00f, 1.00f},
        {"very tall, extra large", true, 1005, 1010, 1.20f, 1.08f},
        {"very short, small", true, 1001, 1007, 0.90f, 0.92f},
        {"ids of other slots", true, 1008, 1003, 0.80f, 0.92f},
        {"unknown ids", true, 9999, 0, 0.80f, 0.92f},
    };
    for (const SCase& c : cases) {
        AvatarItemIds ids;
        Default(ids);
        ids[eAvatarSlot_Height] = c.uHeight;
        ids[eAvatarSlot_Build] = c.uBuild;
        std::memcpy(g_AvatarFakes.auGameIds, ids, sizeof ids);
        // In the first row the ids are copied but flagged as absent, so their zeros must be
        // ignored in favour of the default avatar; taken as ids they would give 0.80 and 0.92
        // instead of 1.00.
        g_AvatarFakes.bHasGameIds = c.bHasIds;
        float width = 0.0f, height = 0.0f;
        ASSERT_TRUE(PlayerAvatar.GetPlayerBuild(1, 3, width, height)) << c.szName;
        EXPECT_EQ(width, c.fWidth) << c.szName;
        EXPECT_EQ(height, c.fHeight) << c.szName;
        // The loaded items carry the same values the catalogue gives.
        EXPECT_EQ(PlayerAvatar.ResolveItem(eAvatarSlot_Build, c.bHasIds ? c.uBuild : 1008)->fValue, width) << c.szName;
    }
    float width = 0.0f, height = 0.0f;
    EXPECT_FALSE(PlayerAvatar.GetPlayerBuild(2, 0, width, height));
}

// A match that draws nothing lists the same items without loading an asset.
TEST_F(PlayerAvatarTest, ListingWithoutAssetsGivesTheSameLists) {
    int32_t counts[c_iNumAvatarSlots];
    uint16_t firsts[c_iNumAvatarSlots];
    for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) {
        // Recorded while the fixture's full load is still in place, since the release below
        // empties the lists.
        counts[s] = PlayerAvatar.NumItems(s);
        firsts[s] = counts[s] ? PlayerAvatar.Item(s, 0)->Record.m_uUniqueItemID : 0;
    }
    PlayerAvatar.ReleaseAllItems();
    ASSERT_TRUE(PlayerAvatar.ListAllItems());
    for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) {
        ASSERT_EQ(PlayerAvatar.NumItems(s), counts[s]) << s;
        if (counts[s]) {
            EXPECT_EQ(PlayerAvatar.Item(s, 0)->Record.m_uUniqueItemID, firsts[s]) << s;
        }
        for (int32_t p = 0; p < counts[s]; ++p) {
            const CPlayerAvatar::SItem* item = PlayerAvatar.Item(s, p);
            // Arrays are probed by their first entry only. Code that draws must not run on items
            // listed this way, as their asset pointers are null.
            EXPECT_TRUE(!item->pTexture && !item->pMesh && !item->pModel && !item->apSkins[0] && !item->apSkinMeshes[0])
                << s << " " << p;
        }
    }
    // Assets load again afterwards.
    ASSERT_TRUE(PlayerAvatar.LoadAllItems());
    EXPECT_NE(PlayerAvatar.PlayerSkinType(), nullptr);
}

// ------------------------------------------------------------ geometry

class PlayerAvatarGeometryTest : public PlayerAvatarTest {
protected:
    // Builds a complete player model by hand from loaded items, so the base SetUp has to run
    // first. The parts start on known types, and each test then checks which of them
    // ConstructGeometry has exchanged.
    void SetUp() override {
        PlayerAvatarTest::SetUp();
        ASSERT_TRUE(PlayerAvatar.PlayerSkinType()->CreateInst(m_pBody, "Player"));
        // Borrowed from the body and not created here, so TearDown releases the body and leaves
        // the head alone.
        m_Model.pHead = m_pBody->m_ppMeshInsts[0];
        ASSERT_TRUE(PlayerAvatar.Item(5, 0)->pMesh->CreateInst(m_Model.pHair, "Player Hair"));
        ASSERT_TRUE(PlayerAvatar.Item(7, 1)->pMesh->CreateInst(m_Model.pLeftEyeball, "Player Left Eyeball"));
        ASSERT_TRUE(PlayerAvatar.Item(7, 1)->pMesh->CreateInst(m_Model.pRightEyeball, "Player Right Eyeball"));
        ASSERT_TRUE(PlayerAvatar.Item(19, 0)->pModel->CreateInst(m_Model.pHat, "Hat Accessory"));
        ASSERT_TRUE(PlayerAvatar.Item(21, 0)->pModel->CreateInst(m_Model.pGlasses, "Glasses Accessory"));
        // Taken by reference so that CreateInst stores its result in the array. All the
        // accessories start on the mesh of slot 20, so a swap to another slot's mesh can be seen.
        for (QvMeshInst*& m : m_Model.apMeshAccessories)
            ASSERT_TRUE(PlayerAvatar.Item(20, 0)->pMesh->CreateInst(m, "Accessory"));
        ASSERT_TRUE(QvMaterial.CreateInst(m_Model.pBootMaterial, "Boots"));
        // Only the identity of this texture is checked, so a tiny one will do.
        ASSERT_TRUE(QvTexture.CreateWriteTargetType(m_Model.pSpecialBootsTexture, "SpecialBoots", 8, 8, FMT_A8R8G8B8,
                                                    false));
        ASSERT_TRUE(QvEffect.CreateType(m_Model.pNormalBootsEffect, "NormalBoots"));
        ASSERT_TRUE(QvEffect.CreateType(m_Model.pSpecialBootsEffect, "SpecialBoots"));
        ASSERT_TRUE(QvTexture.CreateWriteTargetType(m_pHairTexture, "Player Hair", 128, 128, FMT_A8R8G8B8, false));
        // The instance gets a texture that its mesh type does not have, which lets the test see
        // whether a change of hair style keeps it.
        m_Model.pHair->m_pMaterial->SetTexture0Type(m_pHairTexture);
    }
    // Gives back the instances before the base TearDown runs. The textures and effects made in
    // SetUp are types and are not released here.
    void TearDown() override {
        m_Model.pBootMaterial->Release();
        for (QvMeshInst* m : m_Model.apMeshAccessories) m->Release();
        for (QvMeshInst* m : {m_Model.pHair, m_Model.pLeftEyeball, m_Model.pRightEyeball}) m->Release();
        m_Model.pHat->Release();
        m_Model.pGlasses->Release();
        m_pBody->Release();
        PlayerAvatarTest::TearDown();
    }
    // Answers -1 for an id the slot does not list, so it is meant for listed ids, whose result
    // goes straight into Item.
    static int32_t Pos(int32_t slot, uint32_t id) { return PlayerAvatar.FindItemInSlot(slot, id); }

    QvSkinInst* m_pBody = nullptr;
    QvTextureType* m_pHairTexture = nullptr;
    SPlayerAvatarModel m_Model;
};

TEST_F(PlayerAvatarGeometryTest, TheItemsMeshesAndModelsArePutOnTheModel) {
    AvatarItemIds ids;
    Default(ids);
    ids[eAvatarSlot_Head] = 1023;
    ids[eAvatarSlot_HairStyle] = 1031;
    ids[eAvatarSlot_Hat] = 2002;
    ids[eAvatarSlot_Glasses] = 2200;
    ids[eAvatarSlot_NeckChain] = 2403;
    ids[eAvatarSlot_RightWatchBracelet] = 2909;
    ids[eAvatarSlot_Boots] = 3503;
    PlayerAvatar.ConstructGeometry(ids, m_Model, false);

    const CPlayerAvatar::SItem* head = PlayerAvatar.Item(4, Pos(4, 1023));
    // With the last argument false the head takes all four levels, and its main type is the first
    // of them.
    for (int32_t l = 0; l < 4; ++l) EXPECT_EQ(m_Model.pHead->m_apLevelTypes[l], head->apSkinMeshes[l]);
    EXPECT_EQ(m_Model.pHead->m_pType, head->apSkinMeshes[0]);

    const QvMeshType* afro = PlayerAvatar.Item(5, Pos(5, 1031))->pMesh;
    EXPECT_EQ(m_Model.pHair->m_pType, afro);
    EXPECT_EQ(m_Model.pHair->m_pMaterial->m_pTextures[0], m_pHairTexture) << "the composed texture stays";
    // The swap brings over the new type's material values although the texture stays, so both
    // halves of the instance's material have to be checked.
    EXPECT_EQ(std::memcmp(&m_Model.pHair->m_pMaterial->m_Material, &afro->m_pMaterial->m_Material,
                          sizeof afro->m_pMaterial->m_Material),
              0);
    EXPECT_EQ(m_Model.pLeftEyeball->m_pType, PlayerAvatar.Item(7, 1)->pMesh);

    const QvModelType* cowboy = PlayerAvatar.Item(19, Pos(19, 2002))->pModel;
    ASSERT_EQ(m_Model.pHat->m_pType, cowboy);
    // The hat being replaced may have had another number of meshes, so the instance must be
    // rebuilt to the new count before the loop can index it.
    ASSERT_EQ(m_Model.pHat->m_iNumMeshInsts, cowboy->m_iNumMeshes);
    for (int32_t i = 0; i < cowboy->m_iNumMeshes; ++i)
        EXPECT_EQ(m_Model.pHat->MeshInst(i)->m_pMaterial->m_pTextures[0], cowboy->MeshType(i)->m_pMaterial->m_pTextures[0]);
    EXPECT_EQ(m_Model.pGlasses->m_pType, PlayerAvatar.Item(21, Pos(21, 2200))->pModel);
    // Accessory meshes: bandana, then slots 22 .. 29.
    EXPECT_EQ(m_Model.apMeshAccessories[2]->m_pType, PlayerAvatar.Item(23, Pos(23, 2403))->pMesh);
    // From slot 22 on the index is the slot minus 21, so slot 28 is at 7; slot 20 holds index 0,
    // and slot 21 is a model kept elsewhere.
    EXPECT_EQ(m_Model.apMeshAccessories[7]->m_pType, PlayerAvatar.Item(28, Pos(28, 2909))->pMesh);
    // Unlike the hair, an accessory takes the texture of its new type, as nothing is composed for
    // it.
    EXPECT_EQ(m_Model.apMeshAccessories[7]->m_pMaterial->m_pTextures[0],
              PlayerAvatar.Item(28, Pos(28, 2909))->pMesh->m_pMaterial->m_pTextures[0]);

    // Boots 3503 need the special effect and its texture in position 2. Changing to 3505 on the
    // same model must undo both, or the new boots would keep the look of the old ones.
    EXPECT_EQ(m_Model.pBootMaterial->m_pTextures[2], m_Model.pSpecialBootsTexture);
    EXPECT_EQ(m_Model.pBootMaterial->m_pEffect, m_Model.pSpecialBootsEffect);
    ids[eAvatarSlot_Boots] = 3505;
    PlayerAvatar.ConstructGeometry(ids, m_Model, false);
    EXPECT_EQ(m_Model.pBootMaterial->m_pTextures[2], nullptr);
    EXPECT_EQ(m_Model.pBootMaterial->m_pEffect, m_Model.pNormalBootsEffect);
}

TEST_F(PlayerAvatarGeometryTest, ThePreviewHeadTakesOnlyTheFirstLevel) {
    MyPlayerAvatar.SetItemId(eAvatarSlot_Head, 1022);
    PlayerAvatar.ConstructMyPlayerGeometry(m_Model);
    const CPlayerAvatar::SItem* head = PlayerAvatar.Item(4, Pos(4, 1022));
    EXPECT_EQ(m_Model.pHead->m_pType, head->apSkinMeshes[0]);
    // The levels are cleared here, where the match geometry fills them, so the preview stays on
    // the mesh in m_pType.
    for (QvSkinMeshType* level : m_Model.pHead->m_apLevelTypes) EXPECT_EQ(level, nullptr);
}

// ------------------------------------------------------------ presets

TEST_F(PlayerAvatarTest, ASelectedPresetGivesABaldPlainFaceAndLeavesTheAccessories) {
    AvatarItemIds start;
    Default(start);
    // The hat lies in a slot the preset leaves alone and the nose in one it overwrites, so both
    // sides of the boundary at slot 19 are covered by values that differ from the default.
    start[eAvatarSlot_Hat] = 2004;
    start[eAvatarSlot_Nose] = 1042;
    SetCurrent(start);
    PlayerAvatarPresets.Apply();
    EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Nose), 1042) << "nothing selected";
    PlayerAvatarPresets.Select(2);
    PlayerAvatarPresets.Apply();
    // Row 2 of the presets. Its head, 1080, is a preset head that the head list does not contain,
    // so it is set as a bare id without being looked up.
    const uint16_t expected[19] = {1000, 1003, 1008, 1012, 1080, 1025, 1032, 1076, 1037, 1085,
                                   1083, 1082, 1084, 1086, 1050, 1053, 1058, 1066, 1071};
    for (int32_t s = 0; s < 19; ++s) EXPECT_EQ(MyPlayerAvatar.ItemId(s), expected[s]) << s;
    for (int32_t s = 19; s < c_iNumAvatarSlots; ++s) EXPECT_EQ(MyPlayerAvatar.ItemId(s), start[s]) << s;
    PlayerAvatarPresets.ClearSelection();
    EXPECT_EQ(PlayerAvatarPresets.Selected(), -1);
    // The rows are 0 to 3. The selection was cleared just before, so -1 shows that the call
    // selected nothing.
    PlayerAvatarPresets.Select(4);
    EXPECT_EQ(PlayerAvatarPresets.Selected(), -1) << "no fifth row";
}

// ------------------------------------------------------------ the file

std::string Le16(uint16_t v) { return std::string{(char)(v & 0xFF), (char)(v >> 8)}; }

// The count is given apart from the ids so that a test can make the two disagree.
std::string FileOf(uint16_t version, uint16_t count, std::initializer_list<uint16_t> ids) {
    std::string s = Le16(version) + Le16(count);
    for (uint16_t id : ids) s += Le16(id);
    return s;
}

TEST_F(PlayerAvatarTest, TheDefaultAvatarsFileIs66BytesAndRoundTrips) {
    SetCurrent(CMyPlayerAvatar::c_auDefaultAvatar);
    ASSERT_TRUE(MyPlayerAvatar.SaveToFile());
    EXPECT_EQ(std::filesystem::path(PlayerAvatar.AvatarFilePath()),
              m_Dir.Path() / "Tester_PlayerAvatar.dat");
    // The s suffix keeps the zero bytes; as a plain literal the text would end after the first
    // byte. The header is version 1 and count 0x1F = 31, and with 31 ids of two bytes that makes 4
    // + 62 = 66.
    std::string expected = "\x01\x00\x1F\x00"s;
    for (uint16_t id : CMyPlayerAvatar::c_auDefaultAvatar) expected += Le16(id);
    EXPECT_EQ(FileBytes(), expected);
    EXPECT_EQ(FileBytes().size(), 66u);

    AvatarItemIds custom;
    Default(custom);
    custom[eAvatarSlot_Hat] = 2003;
    custom[eAvatarSlot_Boots] = 3504;
    custom[eAvatarSlot_Beard] = 1070;
    SetCurrent(custom);
    ASSERT_TRUE(PlayerAvatar.SaveToFile());
    // Puts the default back first, so the comparison can only succeed if the ids really come from
    // the file.
    SetCurrent(CMyPlayerAvatar::c_auDefaultAvatar);
    ASSERT_TRUE(PlayerAvatar.LoadFromFile());
    EXPECT_EQ(std::memcmp(MyPlayerAvatar.CurrentItemIds(), custom, sizeof custom), 0);
    // Replaced whole: nothing but the file is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_Dir.Path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(PlayerAvatarTest, AFileChangesOnlyTheSlotsOfTheIdsItListsWhole) {
    struct SCase {
        const char* szName;
        std::string strBytes;
        uint16_t uHat, uNeckChain, uBoots; // afterwards
    };
    // Announces 40 ids and holds them all: a full default avatar, then nine times hat 2005. The
    // hat must stay 1500, so reading has to stop after the 31st id even though more are there.
    std::string tooMany = Le16(1) + Le16(40);
    for (uint16_t id : CMyPlayerAvatar::c_auDefaultAvatar) tooMany += Le16(id);
    for (int i = 0; i < 9; ++i) tooMany += Le16(2005);
    // In the short file three ids are announced but only two and a single byte follow; the half id
    // is dropped and the boots keep 1019. The two ids before it still count.
    const SCase cases[] = {
        {"version 2 is ignored", FileOf(2, 3, {2000, 2400, 3500}), 1500, 1504, 1019},
        {"the last of a repeated slot", FileOf(1, 3, {2000, 2001, 2002}), 2002, 1504, 1019},
        {"any order, unknown ids skipped", FileOf(1, 4, {3500, 9999, 2400, 1078}), 1500, 2400, 3500},
        {"a short file keeps what it cut off", FileOf(1, 3, {2000, 2400}) + "\x01", 2000, 2400, 1019},
        {"a count beyond the ids present", FileOf(1, 31, {2003}), 2003, 1504, 1019},
        {"no more than 31 ids", tooMany, 1500, 1504, 1019},
        {"only a version", Le16(1), 1500, 1504, 1019},
        {"empty", "", 1500, 1504, 1019},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Reset for each case, because a load changes only the slots it finds ids for and the last
        // case's items would otherwise show through.
        SetCurrent(CMyPlayerAvatar::c_auDefaultAvatar);
        PutFile(c.strBytes);
        // A wrong version, a cut-off file and even an empty one still count as loaded; false is
        // kept for a file that cannot be opened.
        EXPECT_TRUE(PlayerAvatar.LoadFromFile());
        EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Hat), c.uHat);
        EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_NeckChain), c.uNeckChain);
        EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Boots), c.uBoots);
        // Id 1078 appears in one of the files, but as an unlisted preset head it must not replace
        // the default head.
        EXPECT_EQ(MyPlayerAvatar.ItemId(eAvatarSlot_Head), 1020);
    }
}

TEST_F(PlayerAvatarTest, TheLogInNameNeverLeavesTheDataFolder) {
    // Mixes both kinds of separator with parent steps and a space. The name becomes part of a file
    // name, so none of it may act as a path.
    g_AvatarFakes.strLogIn = u"../../x/..\\evil name";
    const std::filesystem::path path = PlayerAvatar.AvatarFilePath();
    EXPECT_EQ(path.parent_path(), m_Dir.Path());
    EXPECT_EQ(path.filename().string().find(".."), std::string::npos) << path;
    ASSERT_TRUE(PlayerAvatar.SaveToFile());
    EXPECT_TRUE(std::filesystem::exists(path));

    std::filesystem::remove(path);
    EXPECT_FALSE(PlayerAvatar.LoadFromFile()) << "no file";
    // Without a data folder the path is empty, and saving and loading must both refuse instead of
    // falling back to the working folder.
    g_AvatarFakes.strAppData.clear();
    EXPECT_EQ(PlayerAvatar.AvatarFilePath(), "");
    EXPECT_FALSE(PlayerAvatar.SaveToFile());
    EXPECT_FALSE(PlayerAvatar.LoadFromFile());
}

} // namespace

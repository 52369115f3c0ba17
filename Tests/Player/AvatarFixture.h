/*
 * Gives avatar cases a loaded avatar manager whose questions to the rest of the program are
 * answered from one global record. SetUp starts the graphics device, resets that record, points
 * the service hooks at lambdas reading it, sets the read path and only then loads the items. The
 * hooks read the record at each call, so a case can change it at any time and the next question
 * sees the change. TearDown releases the items and assets, clears the hooks and shuts the device
 * down last.
 */
#pragma once
// The avatar manager loaded from the generated game tree on the null device,
// with fakes behind the seams it asks: the log-in name, the application-data
// folder (a scratch folder), the inventory, the server's item list, the
// general dialog's errors and a match slot's ids.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerAvatar.h"
#include "Platform/Text/Utf.h"
#include "Player/PlayerItemServices.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvTexture/QvTexture.h"

// The initial values are the state every case starts from: a user with a name who owns nothing, an
// empty item list, no errors and no match ids.
struct SAvatarFakes {
    std::u16string strLogIn = u"Tester";
    std::u16string strAppData;
    std::set<int32_t> Owned;
    struct SAvailable {
        int32_t iId, iType, iPrice;
    };
    std::vector<SAvailable> Available;
    std::vector<std::string> Errors;
    AvatarItemIds auGameIds = {};
    bool bHasGameIds = false;
};

// A global, because the hook lambdas capture nothing; inline, so that all sources including this
// header share one object.
inline SAvatarFakes g_AvatarFakes;

class AvatarFixture : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        // Replaces the whole record, so nothing a former case owned or logged is left.
        g_AvatarFakes = SAvatarFakes();
        g_AvatarFakes.strAppData = Platform::Utf8ToUtf16(m_Dir.Path().string().c_str());
        // The pointer handed out belongs to the string in the record and is valid only until that
        // string is changed.
        PlayerItemServices.LogInName = [] { return g_AvatarFakes.strLogIn.c_str(); };
        PlayerItemServices.HasItem = [](int32_t id) { return g_AvatarFakes.Owned.count(id) > 0; };
        PlayerItemServices.GetNumAvailableItems = [] { return (int32_t)g_AvatarFakes.Available.size(); };
        PlayerItemServices.GetAvailableItem = [](int32_t i, int32_t& id, int32_t& type, int32_t& price) {
            // An index outside the list returns false and leaves the three outputs untouched.
            if (i < 0 || i >= (int32_t)g_AvatarFakes.Available.size()) return false;
            id = g_AvatarFakes.Available[i].iId;
            type = g_AvatarFakes.Available[i].iType;
            price = g_AvatarFakes.Available[i].iPrice;
            return true;
        };
        PlayerItemServices.QueueError = [](const char* title, const char* text) {
            g_AvatarFakes.Errors.push_back(std::string(title) + ": " + text);
        };
        PlayerAvatarNeighbours.AppDataPath = [] { return g_AvatarFakes.strAppData.c_str(); };
        PlayerAvatarNeighbours.PlayerAvatarUniqueItemIDData = [](int32_t, int32_t) -> const uint16_t* {
            // A null pointer stands for a slot without ids; the team and player asked for make no
            // difference.
            return g_AvatarFakes.bHasGameIds ? g_AvatarFakes.auGameIds : nullptr;
        };
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        ASSERT_TRUE(PlayerAvatar.LoadAllItems()) << AllMessages();
        // Drops the messages logged while loading, so a case sees only those it causes itself.
        m_Messages.clear();
    }
    void TearDown() override {
        // A fatal failure in SetUp skips the test body but not TearDown, so these releases also
        // run after a load that failed halfway.
        PlayerAvatar.ReleaseAllItems();
        PlayerAvatarPresets.ClearSelection();
        QvSkin.ReleaseAllTypes();
        QvSkinMesh.ReleaseAllTypes();
        QvSkel.ReleaseAllTypes();
        QvModel.ReleaseAllTypes();
        QvMesh.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        // The hooks outlive the fixture; cleared, they no longer answer later suites from this
        // record.
        PlayerItemServices.LogInName = nullptr;
        PlayerItemServices.HasItem = nullptr;
        PlayerItemServices.GetNumAvailableItems = nullptr;
        PlayerItemServices.GetAvailableItem = nullptr;
        PlayerItemServices.QueueError = nullptr;
        PlayerAvatarNeighbours.AppDataPath = nullptr;
        PlayerAvatarNeighbours.PlayerAvatarUniqueItemIDData = nullptr;
        // Last, so that the device still exists while the assets above are released.
        GraphicsFixture::TearDown();
    }

    static void SetCurrent(const AvatarItemIds& ids) {
        for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) MyPlayerAvatar.SetItemId(s, ids[s]);
    }
    // The manager is asked for the path at each call, so both helpers work on the file it would
    // use at that moment. PutFile lets a case supply any content, including a damaged one.
    static std::string FileBytes() { return TestSupport::ReadFileBytes(PlayerAvatar.AvatarFilePath()); }
    static void PutFile(const std::string& bytes) { TestSupport::WriteFileBytes(PlayerAvatar.AvatarFilePath(), bytes); }
};

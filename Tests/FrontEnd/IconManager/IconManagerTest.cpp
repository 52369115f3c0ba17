// The menu icons over the game tree on the null backends: every icon's
// texture by its row's name, the quad an icon draws, numbers outside the
// table, and the icon put on a graph's and a button's picture.
#include "FrontEnd/IconManager/IconManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "GuiFixture.h"
#include "GuiRelease.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace GuiTest;

namespace {

// Loads the menu icons from the built game tree and checks them through lookup by number, drawn
// quads and reference counts. Create has to succeed before icons can be drawn or handed to graphs
// and buttons; Destroy gives back what the manager holds. Leaks are looked for in the type counts
// of textures, sprites and effects. The manager is a global, so the fixture destroys it after each
// test.
class IconManagerTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // Create looks for the textures under this path, so it is set before any test body runs.
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
    }
    void TearDown() override {
        // The icons go before the GUI fixture that they were loaded under. Tests that have already
        // called Destroy rely on a further call doing nothing.
        IconManager.Destroy();
        ReleaseInputKinds();
        GuiFixture::TearDown();
    }
};

TEST_F(IconManagerTest, EveryIconLoadsFromItsRowsNameAndDestroyLeavesNone) {
    // Taken before Create, so that sprites and effects the fixture already owns do not count as
    // leaks.
    const int32_t sprites = QvSprite.m_iTypeCount, effects = QvEffect.m_iTypeCount;
    ASSERT_TRUE(IconManager.Create()) << AllMessages();
    EXPECT_EQ(QvSprite.m_iTypeCount, sprites + 1);
    EXPECT_EQ(QvEffect.m_iTypeCount, effects + 1);
    std::set<std::string> names;
    // Icon numbers start at 1. Collecting the names in a set shows that no two rows share a
    // texture: 94 icons must leave 94 names.
    for (int32_t i = 1; i <= CIconManager::c_iNumIcons; ++i) {
        ASSERT_NE(IconManager.Icon(i), nullptr) << i;
        names.insert(IconManager.Icon(i)->m_szName);
    }
    EXPECT_EQ(names.size(), 94u);
    const struct {
        int32_t icon;
        const char* szTexture;
    } rows[] = {{1, "UI/Component/MenuIcon/ExitIcon"},       {64, "UI/Component/MenuIcon/FirstPageIcon"},
                {67, "UI/Component/MenuIcon/LastPageIcon"},  {75, "UI/Component/MenuIcon/TeamManagerIcon"},
                {77, "UI/Component/MenuIcon/CalendarIcon"},  {93, "UI/Component/MenuIcon/StatisticsIcon"},
                {94, "UI/Component/MenuIcon/KickPlayerIcon"}};
    for (const auto& r : rows) EXPECT_STREQ(IconManager.Icon(r.icon)->m_szName, r.szTexture) << r.icon;
    // Zero, one past the end and a negative number give null instead of reading outside the table.
    EXPECT_EQ(IconManager.Icon(0), nullptr);
    EXPECT_EQ(IconManager.Icon(95), nullptr);
    EXPECT_EQ(IconManager.Icon(-1), nullptr);

    IconManager.Destroy();
    // The second call must find nothing left to release and leave the counts alone.
    IconManager.Destroy();
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
    EXPECT_EQ(QvSprite.m_iTypeCount, sprites);
    EXPECT_EQ(QvEffect.m_iTypeCount, effects);
}

TEST_F(IconManagerTest, AnIconDrawsOneWhiteQuadOfItsAlphaAndNumbersOutsideTheTableNothing) {
    ASSERT_TRUE(IconManager.Create()) << AllMessages();
    // The alpha is the top byte over white, so 128 gives 0x80FFFFFF. It is held to 0 to 255: 300
    // draws as 0xFF and -4 as 0x00, which still draws a quad. Numbers 0 and 95 draw none.
    const struct {
        int32_t icon, alpha;
        size_t quads;
        uint32_t colour;
    } cases[] = {{62, 128, 1, 0x80FFFFFF}, {1, 255, 1, 0xFFFFFFFF}, {94, 300, 1, 0xFFFFFFFF},
                 {5, -4, 1, 0x00FFFFFF},   {0, 255, 0, 0},          {95, 255, 0, 0}};
    for (const auto& c : cases) {
        // Draws pile up in the null backend, so each case starts from an empty record.
        Null()->ClearDraws();
        IconManager.DrawIcon(c.icon, 10, 20, 30, 40, c.alpha);
        const std::vector<Quad> quads = Quads();
        ASSERT_EQ(quads.size(), c.quads) << c.icon;
        // Without a quad there is nothing to index below, and Icon returns null for these numbers.
        if (!c.quads) continue;
        const Quad& q = quads[0];
        EXPECT_FLOAT_EQ(q.left, 10) << c.icon;
        EXPECT_FLOAT_EQ(q.top, 20) << c.icon;
        // The third and fourth arguments are width and height: 10 + 30 = 40 here, and 20 + 40 = 60
        // for the bottom.
        EXPECT_FLOAT_EQ(q.right, 40) << c.icon;
        EXPECT_FLOAT_EQ(q.bottom, 60) << c.icon;
        EXPECT_EQ(q.u0, 0.0f);
        EXPECT_EQ(q.v1, 1.0f);
        EXPECT_EQ(q.colour, c.colour) << c.icon;
        EXPECT_EQ(q.texture, IconManager.Icon(c.icon)->m_pTex) << c.icon;
    }
}

TEST_F(IconManagerTest, AnIconBecomesBothTexturesOfAGraphAndOfAButtonsPicture) {
    ASSERT_TRUE(IconManager.Create()) << AllMessages();
    QvStaticGraphType* graphType = nullptr;
    QvStaticGraphInst* graph = nullptr;
    ASSERT_TRUE(QvStaticGraph.CreateType(graphType, "Sign"));
    ASSERT_TRUE(graphType->CreateInst(graph, "Sign"));
    QvTextureType* info = IconManager.Icon(62);
    const int32_t refs = info->m_iRefs;
    EXPECT_TRUE(IconManager.SetStaticGraphIcon(graph, 62));
    EXPECT_EQ(graphType->m_ActiveTexture.m_pType, info);
    EXPECT_EQ(graphType->m_InactiveTexture.m_pType, info);
    // One reference for the active and one for the inactive texture, on top of the manager's own.
    EXPECT_EQ(info->m_iRefs, refs + 2);
    EXPECT_FALSE(IconManager.SetStaticGraphIcon(graph, 95));
    EXPECT_EQ(graphType->m_ActiveTexture.m_pType, info) << "an unknown number changes nothing";
    EXPECT_FALSE(IconManager.SetStaticGraphIcon(nullptr, 62));

    QvTextButtonType* buttonType = nullptr;
    QvTextButtonInst* button = nullptr;
    ASSERT_TRUE(QvTextButton.CreateType(buttonType, "Button", 64));
    ASSERT_TRUE(buttonType->CreateInst(button, "Button"));
    // A button keeps its picture as a graph type inside its label, so the same two texture slots
    // are checked there.
    EXPECT_TRUE(IconManager.SetButtonIcon(button, 64));
    EXPECT_EQ(button->m_pLabel->m_pIconType->m_ActiveTexture.m_pType, IconManager.Icon(64));
    EXPECT_EQ(button->m_pLabel->m_pIconType->m_InactiveTexture.m_pType, IconManager.Icon(64));
    EXPECT_TRUE(button->m_pLabel->HasIcon());
    EXPECT_FALSE(IconManager.SetButtonIcon(button, 0));

    // The icons outlive the manager while a graph holds them.
    IconManager.Destroy();
    // The manager's reference is gone and the graph's two remain, which is why info may still be
    // read after Destroy.
    EXPECT_EQ(info->m_iRefs, 2);
}

TEST_F(IconManagerTest, ATreeWithoutAnIconFailsCreateAndDestroyReleasesWhatLoaded) {
    namespace fs = std::filesystem;
    const fs::path to = m_Dir / "Lacking" / "Assets/Texture/UI/Component/MenuIcon";
    fs::create_directories(to);
    // Copies the icon folder into the test's own directory, so that one file can be removed
    // without touching the built tree.
    fs::copy(std::string(ZENTRO_BINARY_DIR) + "/GameTree/Assets/Texture/UI/Component/MenuIcon", to);
    ASSERT_TRUE(fs::remove(to / "RefreshIcon.tga"));
    std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/",
                  (m_Dir / "Lacking").string().c_str());
    EXPECT_FALSE(IconManager.Create());
    // A failed Create keeps the icons it managed to load, 37 among them, and leaves no sprite. The
    // caller still has to call Destroy, which brings the texture count back to 0.
    EXPECT_NE(IconManager.Icon(37), nullptr);
    EXPECT_EQ(IconManager.m_pSprite, nullptr);
    IconManager.Destroy();
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
}

} // namespace

// The display widgets on the null backends: what a static graph and a
// progress bar draw inside a dialog's context, their state textures, the
// release of a texture that Insts still show, and their files.
#include <gtest/gtest.h>

#include <vector>

#include "GuiFixture.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvTexture/TextureFiles.h"

using namespace GuiTest;

namespace {

// Shared setup for the display widgets: the textures the tests load exist as files before any Type
// asks for them, and what a test leaves behind is released afterwards.
class GuiWidgetsTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // Each file is named by its path below Assets/Texture without the extension, so the tests
        // load this first one as "UI/On".
        for (const char* name : {"On", "Off", "Bar", "BarOff"})
            TextureFiles::WriteTGA(std::string("Assets/Texture/UI/") + name + ".tga", 32, 16);
    }
    // The tests release what they make themselves; this catches the rest when a failed ASSERT
    // leaves a test early. Insts go before the Types they were made from.
    void TearDown() override {
        QvStaticGraph.ReleaseAllInsts();
        QvStaticGraph.ReleaseAllTypes();
        QvProgressBar.ReleaseAllInsts();
        QvProgressBar.ReleaseAllTypes();
        GuiFixture::TearDown();
    }
    // Inside a dialog at (100, 200) with a half-transparent base colour.
    static void InDialog(const std::function<void()>& update) {
        // The dialog context is global to the GUI. It has to be set before the widget's update and
        // reset right after, or the next widget updated would be shifted and tinted as well.
        QvGUI.DialogPos = {100, 200};
        QvGUI.DialogBaseCol = 0x80FFFFFF;
        update();
        QvGUI.ResetDialogState();
    }
};

// Each case draws the same graph with other flags. Its place is relative to the dialog: 100 + 10 =
// 110 and 200 + 20 = 220 for the top left corner, and 50 x 30 further on for the bottom right one
// at (160, 250).
TEST_F(GuiWidgetsTest, AStaticGraphDrawsItsStateTextureFramedAtTheDialogsPlace) {
    QvStaticGraphType* type = nullptr;
    ASSERT_TRUE(QvStaticGraph.CreateType(type, "Panel"));
    // The four values are start inset, start border, end border and end inset, here a 4 texel
    // border left and right without insets.
    type->SetHorizFrame(0, 4, 4, 0);
    type->SetVertFrame(0, 2, 2, 0);
    ASSERT_TRUE(type->LoadTextureTypes("UI/On", "UI/Off"));
    QvStaticGraphInst* graph = nullptr;
    ASSERT_TRUE(type->CreateInst(graph, "Panel"));
    EXPECT_STREQ(graph->m_pSprite->m_szName, "QvSprite Type (for QvStaticGraph Inst \"Panel\")");
    graph->SetRect(10, 20, 50, 30);
    graph->m_uColour = 0xFF204080;

    struct Case {
        bool active, visible, dialogVisible;
        QvTextureType* texture; // null: nothing drawn
    };
    // The inactive state only swaps the texture, while hiding either the graph or the dialog
    // around it suppresses drawing altogether.
    const Case cases[] = {
        {true, true, true, type->m_ActiveTexture.m_pType},
        {false, true, true, type->m_InactiveTexture.m_pType},
        {true, false, true, nullptr},
        {true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        // All three flags are set anew in each case, so no case depends on what the one before it
        // left.
        graph->IsActive = c.active;
        graph->IsVisible = c.visible;
        QvGUI.DialogIsVisible = c.dialogVisible;
        Null()->ClearDraws();
        // The context is already reset when Render runs, so the quads can only be at the dialog's
        // place if Update worked out and kept the screen position and colour.
        Frame({}, [&] { InDialog([&] { graph->Update(); }); }, [&] { graph->Render(); });
        const std::vector<Quad> q = Quads();
        if (!c.texture) {
            EXPECT_TRUE(q.empty()) << c.visible << c.dialogVisible;
            continue;
        }
        // A framed sprite is a grid of 3 x 3 quads: 0 is the top left corner, 4 the middle and 8
        // the bottom right corner. The middle starts after the 4 wide left border, at 114.
        ASSERT_EQ(q.size(), 9u);
        EXPECT_EQ(q[0].texture, c.texture->m_pTex);
        EXPECT_FLOAT_EQ(q[0].left, 110);
        EXPECT_FLOAT_EQ(q[0].top, 220);
        EXPECT_FLOAT_EQ(q[8].right, 160);
        EXPECT_FLOAT_EQ(q[8].bottom, 250);
        EXPECT_FLOAT_EQ(q[4].left, 114);
        // The dialog's colour times the graph's own: alpha 0x80 from the dialog, and the channels
        // 20 40 80 from the graph since the dialog's are white.
        EXPECT_EQ(q[4].colour, 0x80204080u);
    }
    graph->Release();
    type->Release();
}

TEST_F(GuiWidgetsTest, ReleasingATextureThatInstsShowLeavesThemWithout) {
    QvStaticGraphType* type = nullptr;
    ASSERT_TRUE(QvStaticGraph.CreateType(type, "Icon"));
    ASSERT_TRUE(type->LoadTextureTypes("UI/On", nullptr));
    QvStaticGraphInst *a = nullptr, *b = nullptr;
    ASSERT_TRUE(type->CreateInst(a, "A"));
    ASSERT_TRUE(type->CreateInst(b, "B"));
    a->SetRect(0, 0, 10, 10);
    // A sprite takes its reference on the texture during the Inst's update, not when the Inst is
    // created, so both are updated before the count is read.
    a->Update();
    b->Update();
    QvTextureType* on = type->m_ActiveTexture.m_pType;
    EXPECT_EQ(on->m_iRefs, 3); // the slot and two sprites
    // Releasing the slot has to reach every sprite that still points at the texture. Otherwise a
    // and b would draw with a freed one.
    type->ReleaseActiveTextureType();
    EXPECT_EQ(type->m_ActiveTexture.m_pType, nullptr);
    EXPECT_EQ(a->m_pSprite->m_pTexture, nullptr);
    EXPECT_EQ(b->m_pSprite->m_pTexture, nullptr);
    EXPECT_EQ(QvTexture.FindType("UI/On"), nullptr);
    Null()->ClearDraws();
    a->Render(); // the 1 x 1 layout without a texture
    ASSERT_EQ(Quads().size(), 9u);
    EXPECT_EQ(Quads()[0].texture, nullptr);

    // An icon set by reference moves the counts and no more.
    QvTextureType* off = nullptr;
    ASSERT_TRUE(QvTexture.LoadType(off, "UI/Off", true));
    // Setting the texture that is already in the slot must leave the count alone: one reference
    // from LoadType and one from the slot make 2, after the second call too.
    type->SetActiveTextureType(off);
    type->SetActiveTextureType(off);
    EXPECT_EQ(off->m_iRefs, 2);
    // Only a is updated, so only its sprite picks up the new texture and the count rises by one to
    // 3; b still shows none.
    a->Update();
    EXPECT_EQ(off->m_iRefs, 3);
    // A Type freed under its Insts leaves them without a Type, drawing nothing.
    type->Release();
    EXPECT_EQ(a->m_pType, nullptr);
    a->Update();
    Null()->ClearDraws();
    a->Render();
    EXPECT_TRUE(Quads().empty());
    a->Release();
    b->Release();
    off->Release();
}

// The groove covers 110 to 210 across and 220 to 232 down on the screen. The bar lies inside it,
// less the margins of 2 left, 2 right, 1 top and 3 bottom, and half a pixel larger in both
// directions.
TEST_F(GuiWidgetsTest, TheBarFillsTheGrooveLessItsMarginsByTheProgress) {
    QvProgressBarType* type = nullptr;
    ASSERT_TRUE(QvProgressBar.CreateType(type, "Bar"));
    type->SetBarMargins(2, 2, 1, 3);
    type->SetGrooveHorizFrame(0, 6, 6, 0);
    type->SetGrooveVertFrame(0, 8, 4, 0);
    ASSERT_TRUE(type->LoadTextureTypes("UI/On", "UI/Off", "UI/Bar", "UI/BarOff"));
    QvProgressBarInst* bar = nullptr;
    ASSERT_TRUE(type->CreateInst(bar, "Download"));
    EXPECT_STREQ(bar->m_pGrooveSprite->m_szName, "Groove QvSprite Type (for QvProgressBar Inst \"Download\")");
    // The texture coordinate runs up to the repeat count, 4 at full progress, so the bar's sprite
    // must wrap instead of clamping at 1.
    EXPECT_EQ(bar->m_pBarSprite->m_uAddressU, c_uQvBatch2DWrap);
    bar->SetRect(10, 20, 100, 12);
    bar->m_fBarTextureScale = 4.0f;
    bar->m_uBarColour = 0xFF00FF00;

    struct Case {
        float progress;
        bool reversed;
        float left, right; // of the bar quad as drawn (corners 0 and 2)
        float s;           // its texture's repeat
    };
    // The full width is 100 - 2 - 2 + 0.5 = 96.5. Half progress gives 48.25, so the bar ends at
    // 112 + 48.25 = 160.25, or at 208 - 48.25 = 159.75 when reversed. The repeat is the scale of 4
    // times the progress.
    const Case cases[] = {
        {1.0f, false, 112, 208.5f, 4.0f}, // 96.5 wide
        {0.5f, false, 112, 160.25f, 2.0f},
        {0.0f, false, 112, 112, 0.0f},     // an empty quad, still drawn
        {0.5f, true, 208, 159.75f, 2.0f},  // from the right margin leftwards
    };
    for (const Case& c : cases) {
        bar->m_fProgress = c.progress;
        bar->IsReversed = c.reversed;
        Null()->ClearDraws();
        Frame({}, [&] { InDialog([&] { bar->Update(); }); }, [&] { bar->Render(); });
        const std::vector<Quad> q = Quads();
        // Nine quads for the groove's frame, then one for the bar, which therefore lies on top.
        ASSERT_EQ(q.size(), 10u) << c.progress;
        EXPECT_EQ(q[0].texture, type->m_ActiveGroove.m_pType->m_pTex);
        EXPECT_FLOAT_EQ(q[8].right, 210);
        const Quad& b = q[9];
        // A reversed bar has its first corner on the right, so left is the larger of the two
        // values there.
        EXPECT_FLOAT_EQ(b.left, c.left) << c.progress << " " << c.reversed;
        EXPECT_FLOAT_EQ(b.right, c.right) << c.progress << " " << c.reversed;
        EXPECT_FLOAT_EQ(b.top, 221);
        EXPECT_FLOAT_EQ(b.bottom, 229.5f); // 12 - 1 - 3 + 0.5 high
        EXPECT_FLOAT_EQ(b.u1, c.s);
        EXPECT_FLOAT_EQ(b.v1, 1.0f);
        EXPECT_EQ(b.colour, 0x8000FF00u);
        EXPECT_EQ(b.texture, type->m_ActiveBar.m_pType->m_pTex);
    }
    bar->IsActive = false;
    Null()->ClearDraws();
    Frame({}, [&] { bar->Update(); }, [&] { bar->Render(); });
    EXPECT_EQ(Quads()[0].texture, type->m_InactiveGroove.m_pType->m_pTex);
    EXPECT_EQ(Quads()[9].texture, type->m_InactiveBar.m_pType->m_pTex);
    bar->Release();
    type->Release();
}

// Everything is saved and released first, then loaded and compared. The values differ from one
// another within each call, so a file that swaps two fields is noticed.
TEST_F(GuiWidgetsTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.StaticGraphTypeDir);
    AssetFolder(QvConfig.ProgressBarTypeDir);
    QvStaticGraphType* graphType = nullptr;
    ASSERT_TRUE(QvStaticGraph.CreateType(graphType, "Saved"));
    graphType->SetHorizFrame(1, 2, 3, 4);
    graphType->SetVertFrame(5, 6, 7, 8);
    // The slot without a texture has to be written in a form that reads back as an empty slot, not
    // as a failed load.
    ASSERT_TRUE(graphType->LoadTextureTypes("UI/On", nullptr));
    ASSERT_TRUE(graphType->Save());
    QvStaticGraphInst* graph = nullptr;
    ASSERT_TRUE(graphType->CreateInst(graph, "Saved"));
    graph->IsActive = false;
    graph->SetRect(1.5f, 2, 30, 40);
    graph->m_uColour = 0x11223344;
    ASSERT_TRUE(graph->Save());

    QvProgressBarType* barType = nullptr;
    ASSERT_TRUE(QvProgressBar.CreateType(barType, "Saved"));
    barType->SetBarMargins(1, 2, 3, 4);
    barType->SetGrooveVertFrame(0, 8, 4, 0);
    ASSERT_TRUE(barType->LoadTextureTypes("UI/On", nullptr, "UI/Bar", nullptr));
    ASSERT_TRUE(barType->Save());
    QvProgressBarInst* bar = nullptr;
    ASSERT_TRUE(barType->CreateInst(bar, "Saved"));
    bar->m_fProgress = 0.25f;
    bar->m_fBarTextureScale = 3;
    bar->SetRect(5, 6, 70, 8);
    bar->m_uBarColour = 0xFF0000FF;
    ASSERT_TRUE(bar->Save());
    graph->Release();
    graphType->Release();
    bar->Release();
    barType->Release();
    // With no texture Type left in memory, the ones found after loading must come from the names
    // in the files.
    ASSERT_EQ(QvTexture.m_iTypeCount, 0);

    ASSERT_TRUE(QvStaticGraph.LoadType(graphType, "Saved")) << AllMessages();
    EXPECT_EQ(graphType->m_HorizFrame.m_iEndBorder, 3);
    EXPECT_EQ(graphType->m_VertFrame.m_iEndInset, 8);
    ASSERT_NE(graphType->m_ActiveTexture.m_pType, nullptr);
    EXPECT_EQ(graphType->m_InactiveTexture.m_pType, nullptr);
    ASSERT_TRUE(graphType->LoadInst(graph, "Saved")) << AllMessages();
    EXPECT_FALSE(graph->IsActive);
    EXPECT_FLOAT_EQ(graph->m_Position.x, 1.5f);
    EXPECT_FLOAT_EQ(graph->m_Size.y, 40);
    EXPECT_EQ(graph->m_uColour, 0x11223344u);

    ASSERT_TRUE(QvProgressBar.LoadType(barType, "Saved")) << AllMessages();
    EXPECT_FLOAT_EQ(barType->m_fMarginBottom, 4);
    EXPECT_EQ(barType->m_GrooveVertFrame.m_iStartBorder, 8);
    EXPECT_NE(barType->m_ActiveBar.m_pType, nullptr);
    ASSERT_TRUE(barType->LoadInst(bar, "Saved")) << AllMessages();
    EXPECT_FLOAT_EQ(bar->m_fProgress, 0.25f);
    EXPECT_FLOAT_EQ(bar->m_fBarTextureScale, 3);
    EXPECT_FLOAT_EQ(bar->m_Size.x, 70);
    EXPECT_EQ(bar->m_uBarColour, 0xFF0000FFu);

    // A file cut short fails its load with the kind's message.
    TextureFiles::WriteBytes(AssetFolder(QvConfig.StaticGraphTypeDir) + "Short.stg", {'1', ' ', '2', '\n'});
    QvStaticGraphType* shortType = nullptr;
    // The file holds only two numbers, fewer than the first frame needs, so reading stops early.
    EXPECT_FALSE(QvStaticGraph.LoadType(shortType, "Short"));
    QvStaticGraphType* missing = nullptr;
    EXPECT_FALSE(QvStaticGraph.LoadType(missing, "Nowhere"));
    EXPECT_TRUE(HasMessage("[QvStaticGraph] (Type Load) Type \"Nowhere\" load failed!")) << AllMessages();
    // A failed load still hands back a Type, and the caller has to release it.
    missing->Release();
    shortType->Release();
    graph->Release();
    graphType->Release();
    bar->Release();
    barType->Release();
}

} // namespace

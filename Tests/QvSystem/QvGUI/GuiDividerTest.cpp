// The vertical divider on the null backends, inside a dialog at (50, 20):
// the grab, the drag held by the minimum gaps, the fixed ends, the colours
// and sounds by state, the lines drawn and the files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GuiInputFixture.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvLine2D/QvLine2D.h"

using namespace GuiTest;

namespace {

using T = QvVertDividerType;

struct Line {
    float x0, y0, x1, y1;
    uint32_t colour;
};

constexpr uint32_t c_auColours[T::c_iColours] = {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040};

// The colour as the dialog's base colour 0x80FFFFFF leaves it.
uint32_t Dimmed(int colour) { return QvGUISystem::ModulateCol(c_auColours[colour], 0x80FFFFFF); }

class GuiDividerTest : public GuiInputFixture {
protected:
    void SetUp() override {
        GuiInputFixture::SetUp();
        ASSERT_TRUE(QvVertDivider.CreateType(m_pType, "Columns"));
        m_pType->SetColours(c_auColours[0], c_auColours[1], c_auColours[2], c_auColours[3]);
        m_pType->m_fGrabHalfWidth = 4;
        ASSERT_TRUE(m_pType->LoadSoundTypes(S(0).c_str(), S(1).c_str(), S(2).c_str(), S(3).c_str()));
        ASSERT_TRUE(m_pType->CreateInst(m_pDivider, "Columns", 4));
        m_pDivider->m_fTop = 10;
        m_pDivider->m_fBottom = 110;
        const float x[] = {0, 100, 200, 300}, gaps[] = {30, 40, 50, 0};
        for (int i = 0; i < 4; ++i)
            m_pDivider->m_pControls[i].m_fX = x[i], m_pDivider->m_pControls[i].m_fMinGap = gaps[i];
    }
    void TearDown() override {
        QvVertDivider.ReleaseAllInsts();
        QvVertDivider.ReleaseAllTypes();
        EXPECT_EQ(QvLine2D.m_iTypeCount, 0) << "line batches left by the dividers";
        GuiInputFixture::TearDown();
    }
    // A frame of the divider in its dialog, then its lines drawn.
    void Step(const Input& in) {
        Null()->ClearDraws();
        Frame(
            in,
            [&] {
                QvGUI.DialogPos = {50, 20};
                QvGUI.DialogBaseCol = 0x80FFFFFF;
                m_pDivider->Update();
                QvGUI.ResetDialogState();
            },
            [&] { m_pDivider->Render(); });
    }
    // The lines of the frame's draws.
    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        for (const Platform::Graphics::NullDrawRecord& d : Null()->Draws()) {
            if (d.Call.eType != Platform::Graphics::PT_LINELIST) continue;
            const std::vector<uint8_t>& data = d.Streams[0].pBuffer->m_Data;
            for (uint32_t l = 0; l < d.Call.uPrimitiveCount; ++l) {
                QvScreenVertex2D e[2];
                std::memcpy(e, data.data() + d.Streams[0].uOffset + (d.Call.uStartVertex + 2 * l) * sizeof e[0],
                            sizeof e);
                lines.push_back(
                    {ToVirtualX(e[0].x), ToVirtualY(e[0].y), ToVirtualX(e[1].x), ToVirtualY(e[1].y), e[0].colour});
            }
        }
        return lines;
    }
    float X(int i) const { return m_pDivider->m_pControls[i].m_fX; }

    QvVertDividerType* m_pType = nullptr;
    QvVertDividerInst* m_pDivider = nullptr;
};

TEST_F(GuiDividerTest, TheMinimumGapsHoldAndTheEndsNeverMove) {
    // Control 2 (on screen at 250) grabbed 2 to the right of its line.
    Step({.x = 252, .y = 60, .buttons = 0});
    Step({.buttons = 1});
    ASSERT_EQ(m_pDivider->m_iDragged, 2);
    EXPECT_FALSE(QvGUI.m_pMouse->IsClicked(0));
    struct Case {
        float mouseX, mouseY;
        float x; // of control 2
    };
    const Case cases[] = {
        {222, 60, 170}, // follows with the grab point kept
        {302, 60, 250}, // exactly its own gap from control 3
        {303, 60, 250}, // held by it
        {1000, 60, 250}, {192, 60, 140}, // exactly control 1's gap from control 1
        {191, 60, 140}, // held by it
        {0, 60, 140},    {232, 500, 180}, // the drag goes on below the divider
    };
    for (const Case& c : cases) {
        Step({.x = c.mouseX, .y = c.mouseY});
        EXPECT_FLOAT_EQ(X(2), c.x) << c.mouseX;
        EXPECT_FLOAT_EQ(X(0), 0) << c.mouseX;
        EXPECT_FLOAT_EQ(X(1), 100) << c.mouseX;
        EXPECT_FLOAT_EQ(X(3), 300) << c.mouseX;
        EXPECT_EQ(m_pDivider->m_iDragged, 2);
    }
    // The frame the button comes up still moves it, then the drag is over.
    Step({.x = 242, .y = 60, .buttons = 0});
    EXPECT_FLOAT_EQ(X(2), 190);
    EXPECT_EQ(m_pDivider->m_iDragged, 0);
    EXPECT_FLOAT_EQ(m_pDivider->m_pControls[1].m_fGap, 90);
    EXPECT_FLOAT_EQ(m_pDivider->m_pControls[2].m_fScreenX, 240);

    // What a press grabs: an inner line within [x - 4, x + 4), between the
    // top and the bottom; never an end.
    struct Grab {
        float x, y;
        int32_t dragged;
    };
    const Grab grabs[] = {
        {50, 60, 0},  {50 + 300, 60, 0}, // the ends
        {150, 60, 1}, {146, 60, 1},      {153, 60, 1},  {154, 60, 0}, {145, 60, 0},
        {150, 30, 1}, {150, 129, 1},     {150, 130, 0}, {150, 29, 0},
    };
    for (const Grab& g : grabs) {
        Step({.x = g.x, .y = g.y, .buttons = 1});
        EXPECT_EQ(m_pDivider->m_iDragged, g.dragged) << g.x << ", " << g.y;
        EXPECT_EQ(QvGUI.m_pMouse->IsClicked(0), g.dragged == 0) << g.x << ", " << g.y;
        Step({.buttons = 0});
        EXPECT_FLOAT_EQ(X(0), 0);
        EXPECT_FLOAT_EQ(X(3), 300);
    }
}

TEST_F(GuiDividerTest, ColoursAndSoundsFollowTheHoverAndTheDrag) {
    struct Step_ {
        Input in;
        int32_t hovered, dragged;
        std::vector<int> heard;
        int colour; // of control 1's line
    };
    const Step_ steps[] = {
        {{.x = 10, .y = 10, .buttons = 0}, 0, 0, {}, T::Normal},
        {{.x = 150, .y = 60}, 1, 0, {T::MouseOverSound}, T::MouseOver},
        {{.x = 151, .y = 60}, 1, 0, {}, T::MouseOver}, // still the same one
        {{.buttons = 1}, 1, 1, {T::GrabSound}, T::Dragging},
        {{.x = 160, .y = 60}, 0, 1, {T::MoveSound}, T::Dragging},
        {{.x = 160, .y = 60}, 1, 1, {T::MouseOverSound}, T::Dragging}, // under the mouse again, not moved
        {{.x = 170, .y = 60, .buttons = 0}, 0, 0, {T::ReleaseSound}, T::Normal}, // moved too: the release wins
        {{.x = 250, .y = 60}, 2, 0, {T::MouseOverSound}, T::Normal},
    };
    Heard();
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step_& s = steps[i];
        Step(s.in);
        EXPECT_EQ(m_pDivider->m_iHovered, s.hovered) << i;
        EXPECT_EQ(m_pDivider->m_iDragged, s.dragged) << i;
        EXPECT_EQ(Heard(), s.heard) << i;
        const std::vector<Line> lines = Lines();
        ASSERT_EQ(lines.size(), 3u) << i;
        EXPECT_EQ(lines[0].colour, Dimmed(T::Normal)) << i;
        EXPECT_EQ(lines[1].colour, Dimmed(s.colour)) << i;
        EXPECT_FLOAT_EQ(lines[1].x0, X(1) + 50) << i;
        EXPECT_FLOAT_EQ(lines[1].x1, X(1) + 50) << i;
        EXPECT_FLOAT_EQ(lines[1].y0, 30) << i;
        EXPECT_FLOAT_EQ(lines[1].y1, 130) << i;
    }

    // Disabled: inner lines inactive, no grab, no sound.
    m_pDivider->IsEnabled = false;
    Step({.x = 150 + 20, .y = 60, .buttons = 1});
    EXPECT_EQ(m_pDivider->m_iDragged, 0);
    EXPECT_TRUE(QvGUI.m_pMouse->IsClicked(0));
    EXPECT_EQ(Heard(), std::vector<int>{});
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].colour, Dimmed(T::Normal));
    EXPECT_EQ(lines[1].colour, Dimmed(T::Inactive));
    EXPECT_EQ(lines[2].colour, Dimmed(T::Inactive));

    // Hidden by its dialog: nothing drawn.
    m_pDivider->IsEnabled = true;
    Null()->ClearDraws();
    Frame(
        {},
        [&] {
            QvGUI.DialogIsVisible = false;
            m_pDivider->Update();
            QvGUI.ResetDialogState();
        },
        [&] { m_pDivider->Render(); });
    EXPECT_TRUE(Lines().empty());
}

TEST_F(GuiDividerTest, ADividerDrawsALineForEachControlButTheLast) {
    for (int32_t count : {0, 1, 2, 5}) {
        QvVertDividerInst* divider = nullptr;
        ASSERT_TRUE(m_pType->CreateInst(divider, "Counted", count));
        EXPECT_EQ(divider->m_pLines != nullptr, count > 0) << count;
        if (divider->m_pLines) {
            EXPECT_STREQ(divider->m_pLines->m_szName, "QvLine2D Type (for QvVertDivider Type \"Counted\")");
            EXPECT_EQ(divider->m_pLines->m_iCapacity, count);
        }
        for (int32_t i = 0; i < count; ++i) divider->m_pControls[i].m_fX = 10.0f * (float)i;
        Null()->ClearDraws();
        Frame(
            {.x = 0, .y = 0}, [&] { divider->Update(); }, [&] { divider->Render(); });
        const std::vector<Line> lines = Lines();
        ASSERT_EQ(lines.size(), (size_t)(count > 1 ? count - 1 : 0)) << count;
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_FLOAT_EQ(lines[i].x0, 10.0f * (float)i) << count;
        divider->Release();
    }
    QvVertDividerInst* tooMany = nullptr;
    EXPECT_FALSE(m_pType->CreateInst(tooMany, "Too many", QvVertDividerInst::c_iMaxControls + 1));
    EXPECT_FALSE(m_pType->CreateInst(tooMany, "Negative", -1));
    EXPECT_EQ(tooMany, nullptr);
}

TEST_F(GuiDividerTest, TypeAndInstFilesReadBackWhatWasSaved) {
    AssetFolder(QvConfig.VertDividerTypeDir);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        m_pType->m_aSounds[T::GrabSound].Drop();
        ASSERT_TRUE(m_pType->Save());
        m_pDivider->IsActive = false;
        m_pDivider->m_pControls[3].m_fX = 320.5f;
        ASSERT_TRUE(m_pDivider->Save());
        QvVertDivider.ReleaseAllInsts();
        m_pType->Release();

        ASSERT_TRUE(QvVertDivider.LoadType(m_pType, "Columns")) << AllMessages();
        EXPECT_EQ(m_pType->m_auColours[T::Dragging], c_auColours[T::Dragging]);
        EXPECT_FLOAT_EQ(m_pType->m_fGrabHalfWidth, 4);
        EXPECT_NE(m_pType->m_aSounds[T::MouseOverSound].m_pType, nullptr);
        EXPECT_EQ(m_pType->m_aSounds[T::GrabSound].m_pType, nullptr);
        EXPECT_NE(m_pType->m_aSounds[T::MoveSound].m_pType, nullptr);
        // Made without controls, which the file's count then builds.
        ASSERT_TRUE(m_pType->LoadInst(m_pDivider, "Columns")) << AllMessages();
        EXPECT_FALSE(m_pDivider->IsActive);
        EXPECT_TRUE(m_pDivider->IsEnabled);
        EXPECT_FLOAT_EQ(m_pDivider->m_fBottom, 110);
        ASSERT_EQ(m_pDivider->m_iControlCount, 4);
        ASSERT_NE(m_pDivider->m_pLines, nullptr);
        EXPECT_EQ(m_pDivider->m_pLines->m_iCapacity, 4);
        EXPECT_FLOAT_EQ(X(2), 200);
        EXPECT_FLOAT_EQ(X(3), 320.5f);
        EXPECT_FLOAT_EQ(m_pDivider->m_pControls[1].m_fMinGap, 40);
    }
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;

    const std::string dir = AssetFolder(QvConfig.VertDividerInstDir);
    TestSupport::WriteFileBytes(dir + "Huge.vdvi", "True\nTrue\nTrue\n0 10\n100000000\n0 0\n");
    QvVertDividerInst* huge = nullptr;
    EXPECT_FALSE(m_pType->LoadInst(huge, "Huge"));
    EXPECT_TRUE(HasMessage("[QvVertDivider] (Inst Load) Inst \"Huge\" has 100000000 controls, outside 0 to 1024!"))
        << AllMessages();
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->m_iControlCount, 0);
}

TEST_F(GuiDividerTest, AnInstThatOutlivesItsTypeDrawsInWhiteAndGrabsNothing) {
    m_pType->Release();
    m_pType = nullptr;
    ASSERT_EQ(m_pDivider->m_pType, nullptr);
    Step({.x = 150, .y = 60, .buttons = 1});
    EXPECT_EQ(m_pDivider->m_iDragged, 0); // no grab half-width
    EXPECT_EQ(Heard(), std::vector<int>{});
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].colour, 0x80FFFFFFu);
}

} // namespace

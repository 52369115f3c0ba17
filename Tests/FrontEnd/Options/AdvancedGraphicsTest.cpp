// The advanced graphics overlay over the options screen in the whole front
// end (null backends): the shader-model rule, Restore and the two keys that
// apply and close it.
#include <gtest/gtest.h>

#include "FrontEnd/Options/AdvancedGraphicsSettingsOverlay.h"
#include "FrontEnd/Options/OptionsScreen_SystemOptions.h"
#include "OptionsRunFixture.h"
#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {

using namespace OptionsRun;
CAdvancedGraphicsSettingsOverlay& Overlay() { return AdvancedGraphicsSettingsOverlay; }
constexpr int32_t c_iAdvancedFrame = 22;

class AdvancedGraphicsTest : public OptionsRunFixture {
protected:
    // Opened by the system tab's Advanced Settings at frame 22, with the
    // options at 2x and both boxes ticked.
    void OpenOverlay() {
        OpenWindowed();
        At(c_iAdvancedFrame - 1, [] {
            FsSystem.m_iAnisotropyIndex = 1;
            FsSystem.m_bProgrammablePipeline = FsSystem.m_bVertexDeclaration = true;
            FsSystem.ApplyDisplaySettings();
        });
        At(c_iAdvancedFrame, [] { OptionsScreen_SystemOptions.m_pAdvanced->IsSelected = true; });
    }
};

// Below shader model 2.0 both boxes are disabled; the slider and Restore
// still work, and Restore leaves the engine configuration alone.
TEST_F(AdvancedGraphicsTest, OldShadersDisableTheBoxesButNotTheSliderOrRestore) {
    using namespace Platform::Graphics;
    NullSettings().DeviceCaps.VertexShaderVersion = VertexShaderVersion(1, 1);
    NullSettings().DeviceCaps.PixelShaderVersion = PixelShaderVersion(1, 4);
    OpenOverlay();
    int32_t overlay = -1, afterSlider = -1, afterRestore = -1;
    bool pipelineEnabled = true, declarationsEnabled = true, sliderEnabled = false, boxesCleared = false;
    uint32_t configAnisotropy = 0;
    At(c_iAdvancedFrame + 20, [&] {
        overlay = ScreenManager.m_iOverlay;
        pipelineEnabled = Overlay().m_pPipeline->IsEnabled;
        declarationsEnabled = Overlay().m_pDeclarations->IsEnabled;
        sliderEnabled = Overlay().m_pAnisotropy->IsEnabled;
        Overlay().m_pAnisotropy->m_iValue = 3;
    });
    At(c_iAdvancedFrame + 22, [&] {
        afterSlider = FsSystem.m_iAnisotropyIndex;
        Overlay().m_pRestore->IsSelected = true;
    });
    At(c_iAdvancedFrame + 25, [&] {
        afterRestore = Overlay().m_pAnisotropy->m_iValue;
        boxesCleared = !Overlay().m_pPipeline->IsChecked && !Overlay().m_pDeclarations->IsChecked &&
                       !FsSystem.m_bProgrammablePipeline && !FsSystem.m_bVertexDeclaration;
        configAnisotropy = QvConfig.MaxAnisotropy;
    });
    ASSERT_EQ(Run("", c_iAdvancedFrame + 30), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(overlay, CScreenManager::eOverlay_AdvancedGraphicsSettings);
    EXPECT_FALSE(pipelineEnabled);
    EXPECT_FALSE(declarationsEnabled);
    EXPECT_TRUE(sliderEnabled);
    EXPECT_EQ(afterSlider, 3);
    EXPECT_EQ(afterRestore, 4);
    EXPECT_TRUE(boxesCleared);
    EXPECT_EQ(configAnisotropy, 2u) << "applied only by OK";
}

struct SKeyCase {
    const char* name;
    const char* key;
};
void PrintTo(const SKeyCase& c, std::ostream* os) { *os << c.name; }
class AdvancedGraphicsKeyTest : public AdvancedGraphicsTest, public ::testing::WithParamInterface<SKeyCase> {};

// Enter and Escape each act as OK: the changed options reach the engine
// configuration and the overlay closes.
TEST_P(AdvancedGraphicsKeyTest, TheKeyAppliesAndCloses) {
    OpenOverlay();
    uint32_t before = 0, after = 0;
    bool pipeline = true;
    int32_t overlay = -1;
    At(c_iAdvancedFrame + 20, [&] {
        before = QvConfig.MaxAnisotropy;
        Overlay().m_pAnisotropy->m_iValue = 3;
        Overlay().m_pPipeline->IsChecked = false;
    });
    At(c_iAdvancedFrame + 30, [&] {
        after = QvConfig.MaxAnisotropy;
        pipeline = QvConfig.ProgrammablePipeline;
        overlay = ScreenManager.m_iOverlay;
    });
    const std::string key = GetParam().key;
    const std::string script = std::to_string(c_iAdvancedFrame + 24) + " keydown " + key + "\n" +
                               std::to_string(c_iAdvancedFrame + 25) + " keyup " + key + "\n";
    ASSERT_EQ(Run(script, c_iAdvancedFrame + 35), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(before, 2u);
    EXPECT_EQ(after, 8u);
    EXPECT_FALSE(pipeline);
    EXPECT_EQ(overlay, CScreenManager::eOverlay_None);
}

INSTANTIATE_TEST_SUITE_P(Keys, AdvancedGraphicsKeyTest,
                         ::testing::Values(SKeyCase{"Enter", "Return"}, SKeyCase{"Escape", "Escape"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

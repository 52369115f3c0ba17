#pragma once
// The options screen inside the whole front end on the null backends: the
// device offers six modes on a 1280 x 1024 desktop, the screen is opened at
// frame 5 with a known display state, and each case acts on and reads the
// widgets at chosen frames, before the frame's roles run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "Application/System/FsSystem.h"
#include "FrontEnd/Options/OptionsScreen.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "FrontEndScript.h"
#include "Platform/Graphics/Null/NullDevice.h"

namespace OptionsRun {

constexpr int32_t c_iOpenFrame = 5;
// Mode indices of the device's list.
enum EMode : int32_t { e640, e800, e1024, e1280x720, e1280x1024, e1600 };

inline std::map<int32_t, std::vector<std::function<void()>>>* g_pSteps = nullptr;

class OptionsRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace Platform::Graphics;
        ResetNullSettings();
        NullDriverSettings& s = NullSettings();
        s.Modes.clear();
        const uint32_t sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1600, 1200}};
        for (const auto& size : sizes) s.Modes.push_back(DisplayMode{size[0], size[1], 60, FMT_X8R8G8B8});
        s.Desktop = DisplayMode{1280, 1024, 60, FMT_X8R8G8B8};
        g_pSteps = &m_Steps;
    }
    void TearDown() override {
        g_pSteps = nullptr;
        std::error_code ec;
        if (!m_Tree.empty()) std::filesystem::remove_all(m_Tree, ec);
        Platform::Graphics::ResetNullSettings();
    }
    // Runs at the start of that frame, before the screen manager animates.
    void At(int32_t frame, std::function<void()> step) { m_Steps[frame].push_back(std::move(step)); }
    // The screen opened windowed at 1024 x 768 without anti-aliasing.
    void OpenWindowed() {
        At(c_iOpenFrame, [] {
            FsSystem.m_bFullScreen = false;
            FsSystem.m_bAntiAliasing = false;
            FsSystem.m_iDisplayModeIndex = e1024;
            // As after a log-in: the log-in screen's Enter and Escape keys gone.
            ScreenManager.GoToNewsScreenAfterLogIn();
            ScreenManager.GoToOptionsScreen();
        });
    }
    // The run in a tree of the test's own, kept until the test ends.
    void UseOwnTree() {
        char pattern[] = "/tmp/options-run-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        m_Tree = pattern;
        std::error_code ec;
        std::filesystem::copy(ZENTRO_GAME_TREE, m_Tree, std::filesystem::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
    }
    int Run(const std::string& script, int32_t frames) {
        FrontEndRun::SOptions options;
        options.strTree = m_Tree.string();
        options.iFrames = frames;
        std::string error;
        EXPECT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
        options.afterInstall = [] {
            UserInterfaceNeighbours.Animate = [] {
                if (g_pSteps) {
                    const auto it = g_pSteps->find(FsSystem.m_iFrameCounter);
                    if (it != g_pSteps->end())
                        for (const auto& step : it->second) step();
                }
                ScreenManager.Animate();
            };
        };
        return FrontEndRun::Run(options, m_Out);
    }
    std::map<int32_t, std::vector<std::function<void()>>> m_Steps;
    std::ostringstream m_Out;
    std::filesystem::path m_Tree;
};

} // namespace OptionsRun

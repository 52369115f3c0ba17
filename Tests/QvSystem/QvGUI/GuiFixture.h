#pragma once
// Widgets on the null graphics, window, input and audio backends, a frame at
// a time. Each Frame injects the script's pointer, buttons, wheel, key,
// character and focus into the null window, pumps the window and the input,
// runs QvGUI.BeginFrame and the current mouse's update, then the widget's
// update and render. What was drawn reads back as virtual-screen quads, and
// what was played as sounds with their volumes.
//
// The virtual screen is the back buffer (1024 x 768, scale 1). The current
// mouse "Mouse" follows the window's cursor unless a test switches it to
// relative motion. At the end every sprite and texture a widget made must be
// gone again.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GuiScript.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Platform/Input/NullInputBackend.h"
#include "Platform/Window/NullWindowBackend.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"
#include "QvSystem/QvWindows/QvWindows.h"
#include "TestSupport/ScratchDir.h"

namespace GuiTest {

struct Quad {
    float left, top, right, bottom; // virtual-screen corners 0 and 2
    float u0, v0, u1, v1;
    uint32_t colour; // of corner 0
    const Platform::Graphics::Texture* texture;
    bool scissored;
    Platform::Graphics::Rect scissor; // device pixels
    float Width() const { return right - left; }
};

struct Sound {
    const QvSoundType* type;
    int32_t volume;
};

class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        QvConfig.DebugString = false;
        QvConfig.ScreenWidth = 1024;
        QvConfig.ScreenHeight = 768;
        QvConfig.CalcVirtualScreenConstants();
        Platform::SetWindowBackend(&m_Window);
        Platform::SetInputBackend(&m_Input);
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        Platform::SetMessageBoxObserver(
            [this](const Platform::MessageBoxRecord& r) { m_Messages.push_back(r.strText); });
        QvGraph9 = QvGraph9System();
        QvWindows = QvWindowsSystem();
        QvInput = QvInputSystem();
        QvGUI = QvGUISystem();
        QvWindows.RegisterWindowClass(nullptr);
        QvWindows.OpenWindow(u"Zentro");
        ASSERT_TRUE(QvGraph9.InitSystem());
        ASSERT_TRUE(QvSound.InitSystem());
        ASSERT_TRUE(QvInput.InitSystem() && QvInput.CreateKeyboardDevice() && QvInput.CreateMouseDevice());
        ASSERT_TRUE(QvMouse.CreateType(QvGUI.m_pMouse, "Mouse"));
        QvGUI.m_pMouse->m_bAbsolute = true;
        QvGUI.m_pMouse->SetSizeAndHotSpot(16, 32, 0, 0);
        QvGraph9.BeginScene();
        Frame({}); // the first input update acquires the devices
        Null()->ClearDraws();
    }
    void TearDown() override {
        QvGraph9.EndScene();
        if (QvGUI.m_pMouse) QvGUI.m_pMouse->Release();
        QvGUI = QvGUISystem();
        EXPECT_EQ(QvSprite.m_iTypeCount, 0) << "sprites left by the widgets";
        EXPECT_EQ(QvTexture.m_iTypeCount, 0) << "textures left by the widgets";
        QvMouse.ReleaseAllTypes();
        QvSprite.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvInput.ReleaseMouseDevice();
        QvInput.ReleaseKeyboardDevice();
        QvInput.ReleaseSystem();
        QvSound.ReleaseSystem();
        QvGraph9.ReleaseSystem();
        QvVertDecl.ReleaseAllTypes();
        QvWindows.DestroyWindow();
        QvWindows.UnregisterWindowClass();
        Platform::WindowMessage m;
        while (Platform::PeekMessage(m)) {}
        Platform::SetMessageBoxObserver({});
        Platform::SetInputBackend(nullptr);
        Platform::SetWindowBackend(nullptr);
    }

    // One frame: the user's input, the pumps, BeginFrame and the mouse, then
    // the widget's update and render (either may be empty).
    void Frame(const Input& in, const std::function<void()>& update = {}, const std::function<void()>& render = {}) {
        m_User.Play(in);
        if (update) update();
        if (render) render();
    }

    // Updated inside a dialog at (100, 200), then drawn: the quads.
    std::vector<Quad> DrawInDialog(const Input& in, const std::function<void()>& update,
                                   const std::function<void()>& render) {
        Null()->ClearDraws();
        Frame(
            in,
            [&] {
                QvGUI.DialogPos = {100, 200};
                update();
                QvGUI.ResetDialogState();
            },
            render);
        return Quads();
    }

    Platform::Graphics::NullDevice* Null() const { return Platform::Graphics::NullDevice::Current(); }

    // Every quad of the sprite draws since the last ClearDraws, in draw order.
    std::vector<Quad> Quads() const {
        std::vector<Quad> quads;
        for (const Platform::Graphics::NullDrawRecord& d : Null()->Draws()) {
            if (d.Call.eType != Platform::Graphics::PT_TRIANGLELIST || d.Streams[0].uStride != sizeof(QvScreenVertex2D))
                continue;
            const size_t n = d.StreamVertices.size() / sizeof(QvScreenVertex2D);
            for (size_t q = 0; q + 4 <= n && q / 4 < d.Call.uPrimitiveCount / 2; q += 4) {
                QvScreenVertex2D c0, c2;
                std::memcpy(&c0, d.StreamVertices.data() + q * sizeof c0, sizeof c0);
                std::memcpy(&c2, d.StreamVertices.data() + (q + 2) * sizeof c2, sizeof c2);
                quads.push_back({ToVirtualX(c0.x), ToVirtualY(c0.y), ToVirtualX(c2.x), ToVirtualY(c2.y), c0.u, c0.v,
                                 c2.u, c2.v, c0.colour, d.pTextures[0],
                                 d.RenderStates[Platform::Graphics::RS_SCISSORTESTENABLE] != 0, d.Scissor});
            }
        }
        return quads;
    }
    // Voices started on the null mixer (it never ends them), with their volumes.
    std::vector<Sound> Sounds() const {
        std::vector<Sound> sounds;
        for (int32_t i = 0; i < QvSound.m_iPlaySlotCount; ++i)
            if (QvSound.m_pPlaySlots[i].m_pOwner)
                sounds.push_back({QvSound.m_pPlaySlots[i].m_pOwner, QvSound.m_pPlaySlots[i].m_iVolume});
        return sounds;
    }
    std::string AllMessages() const {
        std::string all;
        for (const auto& m : m_Messages) all += m + "\n";
        return all;
    }
    bool HasMessage(const std::string& text) const {
        for (const auto& m : m_Messages)
            if (m == text) return true;
        return false;
    }

    // A kind's asset folder made (Saves make none) and a file's path in it.
    static std::string AssetFolder(const char* kindDir) {
        const std::string dir = std::string(QvConfig.ApplicationWritePath) + QvConfig.AssetDir + kindDir;
        std::filesystem::create_directories(dir);
        return dir;
    }

    static float ToVirtualX(float x) { return x / QvConfig.VirtualScreenScaleX - QvConfig.VirtualScreenOffsetX; }
    static float ToVirtualY(float y) { return y / QvConfig.VirtualScreenScaleY - QvConfig.VirtualScreenOffsetY; }

    TestSupport::ScratchDir m_Dir;
    Platform::NullWindowBackend m_Window;
    Platform::NullInputBackend m_Input;
    std::vector<std::string> m_Messages;
    ScriptedUser m_User{m_Window};
};

} // namespace GuiTest

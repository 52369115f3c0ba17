// The graphics system on the null device: creation from the configuration, the
// default state and its check, resets with their walker order, presenting,
// screenshots, and the viewport and scissor conversions.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Platform/Clock/Clock.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvWindows/QvWindows.h"

using namespace Platform::Graphics;

namespace {

class QvGraph9Test : public GraphicsFixture {};

// ----------------------------------------------------------------- creation

TEST_F(QvGraph9Test, InitSystemCreatesTheDeviceInItsDefaultStateAndTheCheckIsSilent) {
    ASSERT_TRUE(Init()) << AllMessages();
    ASSERT_NE(QvGraph9.m_pD3DDevice, nullptr);
    // The parity starts out true, which is why the first Present after a start returns false in
    // PresentInvertsTheFrameParity.
    EXPECT_TRUE(QvGraph9.m_bFrameParity);
    EXPECT_EQ(QvConfig.DesktopWidth, 1280u);
    // The default settings ask for 1024 x 768. Tests further down that set no size of their own
    // rest on it, among them the scissor cases that clamp to the screen.
    EXPECT_EQ(QvConfig.D3D9Viewport.Width, 1024u);
    EXPECT_EQ(QvConfig.D3D9Viewport.Height, 768u);
    // Cleared after the start, so that a message found below can only come from the check itself.
    m_Messages.clear();
    QvGraph9.CheckSystemDefaults("Start");
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
    // The engine's defaults, not the device's own.
    EXPECT_TRUE(QvGraph9.GetAlphaBlendEnable());
    EXPECT_EQ(QvGraph9.GetCullMode(), (uint32_t)CULL_NONE);
    EXPECT_EQ(QvGraph9.GetPointSizeMin(), 0.0f);
    EXPECT_EQ(QvGraph9.GetAlphaOp(0), (uint32_t)TOP_MODULATE);
    EXPECT_EQ(QvGraph9.GetMinFilter(7), (uint32_t)TEXF_LINEAR);
    // The effect path works, so start-up may keep programmable shaders on.
    EXPECT_GE(QvGraph9.m_D3DCaps.VertexShaderVersion, VertexShaderVersion(2, 0));
    EXPECT_GE(QvGraph9.m_D3DCaps.PixelShaderVersion, PixelShaderVersion(2, 0));
    // The start also fills the table of common vertex declarations; an entry left null is named by
    // its index.
    for (int i = 0; i < QvCommonVertDecl_Count; ++i) EXPECT_NE(QvCommonVertDecl[i], nullptr) << i;
}

TEST_F(QvGraph9Test, ASecondInitSystemFailsAndKeepsTheDevice) {
    ASSERT_TRUE(Init());
    Device* device = QvGraph9.m_pD3DDevice;
    // The refusal has to come before anything is created: the same device pointer must still be in
    // place afterwards, since whatever was made on the first device depends on it.
    EXPECT_FALSE(QvGraph9.InitSystem());
    EXPECT_TRUE(HasMessage("[QvGraph9] (InitSystem) Graphics system already initialised!"));
    EXPECT_EQ(QvGraph9.m_pD3DDevice, device);
}

TEST_F(QvGraph9Test, ReleaseSystemClearsEveryField) {
    ASSERT_TRUE(Init());
    QvGraph9.ReleaseSystem();
    EXPECT_EQ(QvGraph9.m_pD3DDevice, nullptr);
    EXPECT_EQ(QvGraph9.m_pD3D, nullptr);
    EXPECT_EQ(QvGraph9.m_pBackBuffer, nullptr);
    EXPECT_EQ(QvGraph9.m_pDepthStencilSurface, nullptr);
    EXPECT_EQ(QvGraph9.m_pDisplayModes, nullptr);
    EXPECT_EQ(QvGraph9.GetDisplayModeCount(), 0);
    // Releasing the system empties the vertex declaration kind too, so the common declarations are
    // null until the next start fills them again.
    EXPECT_EQ(QvVertDecl.m_iTypeCount, 0);
    EXPECT_EQ(QvCommonVertDecl[0], nullptr);
    // A release must leave nothing behind that makes InitSystem answer that the system is already
    // initialised.
    EXPECT_TRUE(QvGraph9.InitSystem()) << "can start again";
}

// One pair of configured depth and stencil bits with the depth format the device should be created
// with.
struct DepthCase {
    int iDepth, iStencil;
    Format eFormat; // FMT_UNKNOWN: refused
};

// Only the pair as a whole decides: 24 bits of depth give FMT_D24X8 without stencil and FMT_D24S8
// with 8 bits of it, while 16 with 8 is refused although 16 alone is accepted. A refused pair
// shows up as an invalid call from the creation of the device, not as a message of its own.
TEST_F(QvGraph9Test, DepthAndStencilPairsGiveTheirFormatOrAreRefused) {
    const DepthCase cases[] = {
        {16, 0, FMT_D16}, {24, 0, FMT_D24X8}, {24, 8, FMT_D24S8}, {16, 8, FMT_UNKNOWN}, {32, 0, FMT_UNKNOWN}};
    for (const DepthCase& c : cases) {
        QvConfig.ZBufferDepth = c.iDepth;
        QvConfig.StencilBufferDepth = c.iStencil;
        m_Messages.clear();
        bool ok = QvGraph9.InitSystem();
        if (c.eFormat == FMT_UNKNOWN) {
            EXPECT_FALSE(ok) << c.iDepth << "/" << c.iStencil;
            EXPECT_TRUE(HasMessage("[QvGraph9] (InitSystem) 'CreateDevice' failed!\n\nError: Invalid Call"))
                << AllMessages();
            EXPECT_EQ(QvGraph9.m_pD3DDevice, nullptr);
        } else {
            ASSERT_TRUE(ok) << c.iDepth << "/" << c.iStencil << AllMessages();
            EXPECT_EQ(QvGraph9.m_pD3DDevice->GetPresentParameters().AutoDepthStencilFormat, c.eFormat);
        }
        // Needed in every round, because InitSystem refuses to run while a device exists and the
        // next pair would then fail for the wrong reason.
        QvGraph9.ReleaseSystem();
    }
}

// Four results are reported by a name in words. The last one has no such text and falls back to
// its hexadecimal code, so an unnamed failure can still be told apart.
TEST_F(QvGraph9Test, DeviceCreationFailuresAreReportedByTheirResult) {
    const std::pair<Result, const char*> cases[] = {
        {GFXERR_OUTOFVIDEOMEMORY, "Error: Out of Video Memory"},
        {GFXERR_DEVICELOST, "Error: Device Lost"},
        {GFXERR_NOTAVAILABLE, "Error: Not Available"},
        {GFXERR_INVALIDCALL, "Error: Invalid Call"},
        {GFXERR_DRIVERINTERNALERROR, "COM Error Code: 0x88760827"},
    };
    for (const auto& [result, text] : cases) {
        // The null device returns this result from the creation call, so the path through
        // InitSystem is the real one and just the answer is scripted.
        NullSettings().CreateDeviceResult = result;
        m_Messages.clear();
        EXPECT_FALSE(QvGraph9.InitSystem());
        EXPECT_TRUE(HasMessage(std::string("[QvGraph9] (InitSystem) 'CreateDevice' failed!\n\n") + text))
            << AllMessages();
        QvGraph9.ReleaseSystem();
    }
}

TEST_F(QvGraph9Test, ADesktopModeThatCannotBeReadStopsTheStart) {
    // Must be set before Init, as the desktop mode is read during the start.
    NullSettings().bDesktopModeFails = true;
    EXPECT_FALSE(Init());
    EXPECT_TRUE(HasMessage("[QvGraph9] (InitSystem) 'GetAdapterDisplayMode' failed!"));
}

// ----------------------------------------------------------------- modes and present parameters

struct ModeCase {
    const char* szName;
    std::vector<std::pair<uint32_t, uint32_t>> Modes;
    int iWidth, iHeight;       // asked
    int iPickedW, iPickedH;    // expected
};

// The measure is the difference in pixel count. Asked for 1000 x 700 = 700000 pixels, 1024 x 768
// is off by 86432 and 800 x 600 by 220000, so the first wins in either order. 800 x 800 and 1600 x
// 400 both hold 640000 pixels, so the very wide mode is picked over 1024 x 768. On equal distance
// the earlier mode stays, even where the later one matches the asked size exactly.
TEST_F(QvGraph9Test, FullScreenPicksTheModeOfClosestAreaAndTheFirstOnATie) {
    const ModeCase cases[] = {
        {"closest area", {{1024, 768}, {800, 600}}, 1000, 700, 1024, 768},
        {"closest area, other order", {{800, 600}, {1024, 768}}, 1000, 700, 1024, 768},
        {"tie goes to the first", {{640, 480}, {480, 640}}, 640, 480, 640, 480},
        {"tie goes to the first, swapped", {{480, 640}, {640, 480}}, 640, 480, 480, 640},
        {"aspect plays no part", {{1600, 400}, {1024, 768}}, 800, 800, 1600, 400},
        {"no mode keeps the size", {}, 1000, 700, 1000, 700},
    };
    for (const ModeCase& c : cases) {
        NullSettings().Modes.clear();
        for (auto [w, h] : c.Modes) NullSettings().Modes.push_back(DisplayMode{w, h, 60, FMT_X8R8G8B8});
        // It also shows in the mode count below: with an empty case list the count is 0 although
        // the adapter offers this one mode.
        NullSettings().Modes.push_back(DisplayMode{320, 200, 60, FMT_R5G6B5}); // another format: never picked
        QvConfig.FullScreen = true;
        // The size is input and output at once: InitSystem overwrites it with the picked mode, so
        // each case has to set it again.
        QvConfig.ScreenWidth = c.iWidth;
        QvConfig.ScreenHeight = c.iHeight;
        ASSERT_TRUE(QvGraph9.InitSystem()) << c.szName << AllMessages();
        EXPECT_EQ(QvConfig.ScreenWidth, c.iPickedW) << c.szName;
        EXPECT_EQ(QvConfig.ScreenHeight, c.iPickedH) << c.szName;
        EXPECT_EQ(QvGraph9.m_pD3DDevice->GetPresentParameters().BackBufferWidth, (uint32_t)c.iPickedW) << c.szName;
        EXPECT_EQ(QvGraph9.GetDisplayModeCount(), (int)c.Modes.size()) << c.szName;
        QvGraph9.ReleaseSystem();
    }
}

// GetPresentParameters builds its answer from the configuration as it stands at the call, so the
// second half can switch to windowed without a reset of the running device.
TEST_F(QvGraph9Test, PresentParametersOfFullScreenAndWindowedModes) {
    QvConfig.MultiSampleType = 0;
    QvConfig.RefreshRate = 75;
    QvConfig.ColourDepth = 16;
    // The only mode offered has the 16-bit format, the one that a colour depth of 16 selects for
    // the back buffer.
    NullSettings().Modes = {DisplayMode{1024, 768, 75, FMT_R5G6B5}};
    QvConfig.FullScreen = true;
    ASSERT_TRUE(Init()) << AllMessages();
    PresentParameters p;
    ASSERT_TRUE(QvGraph9.GetPresentParameters(p));
    EXPECT_EQ(p.BackBufferFormat, FMT_R5G6B5);
    EXPECT_EQ(p.SwapEffect, SWAPEFFECT_DISCARD);
    EXPECT_EQ(p.Windowed, 0);
    EXPECT_EQ(p.FullScreen_RefreshRateInHz, 75u);
    EXPECT_EQ(p.PresentationInterval, PRESENT_INTERVAL_ONE);
    EXPECT_EQ(p.BackBufferCount, 1u);
    EXPECT_EQ(p.EnableAutoDepthStencil, 1);

    // Windowed ignores multisampling, refresh rate and colour depth.
    QvConfig.FullScreen = false;
    // Set to a real request on purpose: with 0 the windowed result of no multisampling would prove
    // nothing. The refresh rate of 75 and the depth of 16 are likewise still in force from above.
    QvConfig.MultiSampleType = 4;
    ASSERT_TRUE(QvGraph9.GetPresentParameters(p));
    EXPECT_EQ(p.BackBufferFormat, NullSettings().Desktop.Format);
    EXPECT_EQ(p.SwapEffect, SWAPEFFECT_COPY);
    EXPECT_EQ(p.Windowed, 1);
    EXPECT_EQ(p.MultiSampleType, MULTISAMPLE_NONE);
    EXPECT_EQ(p.FullScreen_RefreshRateInHz, 0u);
    EXPECT_EQ(p.PresentationInterval, PRESENT_INTERVAL_IMMEDIATE);

    // A windowed back buffer takes the format of the desktop, so without a readable desktop mode
    // there are no parameters to give and the call returns false.
    NullSettings().bDesktopModeFails = true;
    EXPECT_FALSE(QvGraph9.GetPresentParameters(p));
    EXPECT_TRUE(HasMessage("[QvGraph9] (GetPresentParameters) 'GetAdapterDisplayMode' failed!"));
}

TEST_F(QvGraph9Test, DisplayModeAccessorsCheckTheirIndex) {
    NullSettings().Modes = {DisplayMode{800, 600, 60, FMT_X8R8G8B8}, DisplayMode{1024, 768, 60, FMT_X8R8G8B8}};
    ASSERT_TRUE(Init());
    ASSERT_EQ(QvGraph9.GetDisplayModeCount(), 2);
    EXPECT_EQ(QvGraph9.GetDisplayModeWidth(1), 1024u);
    EXPECT_EQ(QvGraph9.GetDisplayModeHeight(0), 600u);
    // Two modes make 0 and 1 the valid indices. The index equal to the count, a negative one and a
    // huge one all give 0 instead of reading outside the mode array.
    EXPECT_EQ(QvGraph9.GetDisplayModeWidth(2), 0u);
    EXPECT_EQ(QvGraph9.GetDisplayModeHeight(-1), 0u);
    EXPECT_EQ(QvGraph9.GetDisplayModeWidth(1 << 30), 0u);
}

// Two levels are still refused and three are enough, so the pairs 2 and 3 pin the threshold from
// both sides. Both query functions must agree, and they ask the device anew at each call, since
// the setting changes while the system is running.
TEST_F(QvGraph9Test, MultiSamplingNeedsThreeQualityLevels) {
    ASSERT_TRUE(Init());
    for (auto [levels, expected] : {std::pair{0u, false}, {2u, false}, {3u, true}, {8u, true}}) {
        NullSettings().MultiSampleQualityLevels = levels;
        EXPECT_EQ(QvGraph9.IsMultiSampleSupported(), expected) << levels;
        EXPECT_EQ(QvGraph9.SupportsMultiSampling(), expected) << levels;
    }
}

TEST_F(QvGraph9Test, MultiSamplingTheDeviceCannotGiveIsReportedOnceAndTheStartGoesOnWithout) {
    NullSettings().Modes = {DisplayMode{1024, 768, 60, FMT_X8R8G8B8}};
    QvConfig.FullScreen = true;
    // Both values have to reach the device as a full-screen request, because a windowed start
    // drops multisampling before it is ever asked for.
    QvConfig.MultiSampleType = 64; // more than any device has
    QvConfig.MultiSampleQuality = 0;
    // Refused by the check, or said available by the check and refused by
    // the device.
    for (uint32_t levels : {0u, 3u}) {
        m_Messages.clear();
        // The refused pair is remembered so that it is reported once. Forgetting it here lets the
        // second round produce its own message; otherwise that round would find an empty list.
        QvGraph9.m_iRefusedMultiSampleType = QvGraph9.m_iRefusedMultiSampleQuality = 0;
        NullSettings().MultiSampleQualityLevels = levels;
        ASSERT_TRUE(Init()) << AllMessages();
        EXPECT_EQ(QvGraph9.m_pD3DDevice->GetPresentParameters().MultiSampleType, MULTISAMPLE_NONE) << levels;
        EXPECT_EQ(m_Messages, std::vector<std::string>{"[QvGraph9] MultiSampleType 64 (quality 0) is not available: "
                                                       "drawing without multisampling!"})
            << levels;
        // The reset and the parameter query both go through the multisampling choice again while
        // the configuration still asks for 64; neither may add a second message.
        EXPECT_TRUE(QvGraph9.ResetSystem());
        PresentParameters p;
        ASSERT_TRUE(QvGraph9.GetPresentParameters(p));
        EXPECT_EQ(p.MultiSampleType, MULTISAMPLE_NONE);
        EXPECT_EQ(m_Messages.size(), 1u) << "reported once: " << AllMessages();
        QvGraph9.ReleaseSystem();
    }
}

// ----------------------------------------------------------------- the default-state check

TEST_F(QvGraph9Test, EveryRenderStateAwayFromItsDefaultIsNamedByTheCheck) {
    // Each state is changed by itself, so exactly one message is expected per round and a check
    // that skips a state or reads the wrong one is caught by name.
    ASSERT_TRUE(Init());
    struct Entry {
        const char* szName;
        RenderState eState;
        const char* szText;
        // First letter of the kind in the state list, which decides how the value is changed: B
        // for a boolean, F for a float held as its bits, and plus one for the rest.
        char cKind;
    };
    const Entry entries[] = {
#define QVGRAPH9_TEST_ENTRY(name, state, kind, def, text) {#name, state, text, #kind[0]},
        QVGRAPH9_RENDER_STATES(QVGRAPH9_TEST_ENTRY)
#undef QVGRAPH9_TEST_ENTRY
    };
    // Pins the length of the shared list: the loop below walks whatever the list holds, so a state
    // dropped from it would otherwise go unnoticed.
    ASSERT_EQ(std::size(entries), 48u);
    Device* device = QvGraph9.m_pD3DDevice;
    for (const Entry& e : entries) {
        uint32_t original = 0;
        device->GetRenderState(e.eState, &original);
        // A boolean is flipped between 0 and 1. A float is decoded, moved by 3 and encoded again,
        // for example 1.0 to 4.0, because adding 1 to its bits would only step to the neighbouring
        // float. Other values go up by one, such as 1 to 2.
        uint32_t changed = e.cKind == 'B' ? (original ? 0u : 1u)
                           : e.cKind == 'F' ? FloatBits(BitsFloat(original) + 3.0f)
                                            : original + 1;
        // Written straight to the device, so the check must read the device's actual state and
        // cannot lean on what a wrapper was last given.
        device->SetRenderState(e.eState, changed);
        m_Messages.clear();
        QvGraph9.CheckSystemDefaults("Walk");
        std::string expected = std::string("[Walk] QvGraph9.") + e.szName + " is not " + e.szText + "!";
        ASSERT_EQ(m_Messages.size(), 1u) << e.szName << "\n" << AllMessages();
        EXPECT_EQ(m_Messages[0], expected);
        // Put back before the next round, or the states changed so far would add their messages to
        // its single expected one.
        device->SetRenderState(e.eState, original);
    }
}

TEST_F(QvGraph9Test, TheCheckNamesLightsStagesSamplersAndTheViewport) {
    // Set before the start because the expected defaults follow it: the minifying filter is then
    // anisotropic, where the first test finds it linear, and the anisotropy of a sampler is 4.
    QvConfig.MaxAnisotropy = 4;
    ASSERT_TRUE(Init());
    m_Messages.clear();
    QvGraph9.CheckSystemDefaults("Anisotropic");
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();

    // Eight calls lead to nine messages, since the viewport differs in both width and height while
    // its origin stays at 0. The indices are spread over the stages and samplers so that a loop
    // ending early would miss some.
    QvGraph9.SetLightEnable(3, true);
    QvGraph9.SetColorOp(0, TOP_ADD);
    QvGraph9.SetAlphaOp(5, TOP_MODULATE);
    QvGraph9.SetAlphaArg2(1, TA_DIFFUSE);
    QvGraph9.SetMaxAnisotropy(2, 8);
    QvGraph9.SetMinFilter(6, TEXF_POINT);
    QvGraph9.SetAddressV(7, TADDRESS_CLAMP);
    QvGraph9.SetViewport(0, 0, 512, 384);
    m_Messages.clear();
    QvGraph9.CheckSystemDefaults("Here");
    // Listed in the order the check walks, not the order of the calls above: viewport, lights,
    // texture stages, then samplers. The stage defaults differ by index: the colour operation of
    // stage 0 is modulate, while the alpha operation of stage 5 is disable.
    const char* expected[] = {
        "[Here] D3D9Viewport.Width is not 1024!",
        "[Here] D3D9Viewport.Height is not 768!",
        "[Here] QvGraph9.LightEnable(3) is not false!",
        "[Here] QvTexture.ColorOp(0) is not TexOp_Modulate!",
        "[Here] QvTexture.AlphaArg2(1) is not TexArg_Current!",
        "[Here] QvTexture.AlphaOp(5) is not TexOp_Disable!",
        "[Here] QvTexture.MaxAnisotropy(2) is not 4!",
        "[Here] QvTexture.MinFilter(6) is not TexFilter_Anisotropic!",
        "[Here] QvTexture.AddressV(7) is not TexAddress_Wrap!",
    };
    ASSERT_EQ(m_Messages.size(), std::size(expected)) << AllMessages();
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(m_Messages[i], expected[i]);
}

TEST_F(QvGraph9Test, AfterALostDeviceIsResetTheCheckIsSilentAgain) {
    ASSERT_TRUE(Init());
    // States of different sorts are moved away from their defaults, so that a reset which leaves
    // one of them out is caught by the check at the end.
    QvGraph9.SetZFunc(CMP_ALWAYS);
    QvGraph9.SetFogEnd(9.0f);
    QvGraph9.SetLightEnable(0, true);
    QvGraph9.SetColorOp(3, TOP_MODULATE);
    QvGraph9.SetMagFilter(1, TEXF_POINT);
    QvGraph9.SetScissorTestEnable(true);
    QvGraph9.SetViewport(100, 100, 200, 200);
    EXPECT_FALSE(QvGraph9.IsDeviceNotReset());

    // A device goes through two steps after a loss: first lost and not resettable, then ready for
    // a reset. IsDeviceNotReset is true in the second step alone, so a caller that polls it does
    // not try a reset too early.
    Null()->LoseDevice(false);
    EXPECT_FALSE(QvGraph9.IsDeviceNotReset()) << "lost, not yet resettable";
    Null()->RegainDevice();
    EXPECT_TRUE(QvGraph9.IsDeviceNotReset());
    bool parity = QvGraph9.m_bFrameParity;
    ASSERT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
    EXPECT_FALSE(QvGraph9.IsDeviceNotReset());
    EXPECT_EQ(QvGraph9.m_bFrameParity, parity) << "a reset leaves the parity alone";
    m_Messages.clear();
    QvGraph9.CheckSystemDefaults("AfterReset");
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
    // The reset replaces the back buffer, so the system's pointer has to be fetched again; a
    // pointer kept from before would be stale.
    EXPECT_EQ(QvGraph9.m_pBackBuffer, QvGraph9.m_pD3DDevice->BackBuffer());
}

TEST_F(QvGraph9Test, ResettingToANewScreenModeAppliesIt) {
    ASSERT_TRUE(Init());
    // The configuration is where a reset takes its size from; nothing is passed to ResetSystem.
    QvConfig.ScreenWidth = 800;
    QvConfig.ScreenHeight = 600;
    ASSERT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
    EXPECT_EQ(QvGraph9.m_pD3DDevice->GetPresentParameters().BackBufferWidth, 800u);
    EXPECT_EQ(QvConfig.D3D9Viewport.Width, 800u);
    // The virtual screen is 1024 wide, so a width of 800 gives a scale of 0.78125.
    EXPECT_FLOAT_EQ(QvConfig.VirtualScreenScaleX, 800.0f / 1024.0f);
}

// ----------------------------------------------------------------- reset walkers

std::vector<std::string> g_Walks;

// The kind is a template argument because a walker is registered as a plain function, which cannot
// carry a number of its own. It logs its kind and the device's reset count, so I3@0 means that
// kind 3 was invalidated before the first reset.
template <int K>
bool Invalidate() {
    g_Walks.push_back("I" + std::to_string(K) + "@" + std::to_string(NullDevice::Current()->ResetCount()));
    return K != 2; // a failing walker does not stop the others
}
// The counterpart for the second half of a reset, logging for instance R3@1. Kind 5 reports
// failure here, kind 2 in the first half, so each half has one failing walker.
template <int K>
bool Restore() {
    g_Walks.push_back("R" + std::to_string(K) + "@" + std::to_string(NullDevice::Current()->ResetCount()));
    return K != 5;
}

// Expands to one registration per kind, each with its own pair of functions; the cast turns the
// running number into the kind.
template <int... K>
void RegisterAll(std::integer_sequence<int, K...>) {
    (QvGraph9.SetResetWalkers((QvGraph9ResetKind)K, &Invalidate<K>, &Restore<K>), ...);
}

// The two walks have the device's reset between them: every invalidation is logged with count 0
// and every restoration with count 1. ResetSystem still returns true although the walkers of kinds
// 2 and 5 return false.
TEST_F(QvGraph9Test, AResetInvalidatesEveryKindInOrderThenRestoresThemInTheSameOrder) {
    ASSERT_TRUE(Init());
    RegisterAll(std::make_integer_sequence<int, QvGraph9Reset_Count>());
    g_Walks.clear();
    ASSERT_TRUE(QvGraph9.ResetSystem());
    std::vector<std::string> expected;
    for (int k = 0; k < QvGraph9Reset_Count; ++k) expected.push_back("I" + std::to_string(k) + "@0");
    for (int k = 0; k < QvGraph9Reset_Count; ++k) expected.push_back("R" + std::to_string(k) + "@1");
    EXPECT_EQ(g_Walks, expected);
    // The numbers are the walking order itself, so renumbering the kinds would change which
    // resources are dropped and restored first. These three hold both ends and one point between.
    EXPECT_EQ(QvGraph9Reset_Query, 0);
    EXPECT_EQ(QvGraph9Reset_WindowsFont, 4);
    EXPECT_EQ(QvGraph9Reset_DynMesh, 13);
}

// Direct3D refuses a reset while a resource in the default pool is alive, and the null device
// keeps to that rule. The buffer belongs to no kind, so no walker releases it.
TEST_F(QvGraph9Test, AResourceLeftInTheDefaultPoolMakesTheResetFail) {
    ASSERT_TRUE(Init());
    VertexBuffer* forgotten = nullptr;
    ASSERT_EQ(QvGraph9.m_pD3DDevice->CreateVertexBuffer(64, USAGE_DYNAMIC | USAGE_WRITEONLY, 0, POOL_DEFAULT,
                                                        &forgotten),
              GFX_OK);
    EXPECT_FALSE(QvGraph9.ResetSystem());
    EXPECT_TRUE(HasMessage("[QvGraph9] (ResetSystem) 'Reset' failed!"));
    EXPECT_TRUE(QvGraph9.IsDeviceNotReset()) << "the device waits for the next reset";
    // Letting go of the one leftover is enough; the same system then resets without being started
    // again.
    forgotten->Release();
    EXPECT_TRUE(QvGraph9.ResetSystem());
    EXPECT_FALSE(QvGraph9.IsDeviceNotReset());
}

// Script and counters for the window callbacks. The counters go up as ResetSystem calls them, and
// the two limits decide when the focus returns and when the program is asked to end.
struct FocusScript {
    int iPollsWithoutFocus = 0;
    int iPolls = 0;
    int iMessages = 0;
    int iDrains = 0;
    // At -1 the quit is never asked for.
    int iQuitAfter = -1; // polls after which the program is asked to end
};
// Global because the callbacks are lambdas without captures, which is what lets them become plain
// function pointers.
FocusScript g_Focus;

TEST_F(QvGraph9Test, AResetWaitsForTheFocusKeepingMessagesMovingAndAQuitEndsTheWait) {
    ASSERT_TRUE(Init());
    Platform::ManualClock clock;
    // With the manual clock the waits take no real time, and the time waited can be read off
    // exactly.
    Platform::SetClock(&clock);
    QvGraph9WindowLink link{};
    // The count is compared before it goes up: with 3, polls one to three answer no and the fourth
    // answers yes. That makes three waits of 100 ms, or 300000 microseconds, and one message
    // pumped in each.
    link.pfnHasFocus = [] { return g_Focus.iPolls++ >= g_Focus.iPollsWithoutFocus; };
    link.pfnProcessMessage = [] {
        ++g_Focus.iMessages;
        return true;
    };
    link.pfnProcessMessages = [] { ++g_Focus.iDrains; };
    link.pfnQuitRequested = [] { return g_Focus.iQuitAfter >= 0 && g_Focus.iPolls > g_Focus.iQuitAfter; };
    QvGraph9.SetWindowLink(link);

    g_Focus = FocusScript{};
    g_Focus.iPollsWithoutFocus = 3;
    ASSERT_TRUE(QvGraph9.ResetSystem());
    EXPECT_EQ(g_Focus.iMessages, 3);
    // Once for the whole reset, unlike the single messages pumped during the wait.
    EXPECT_EQ(g_Focus.iDrains, 1);
    EXPECT_EQ(clock.NowMicroseconds(), 300000u) << "100 ms between polls";
    EXPECT_EQ(Null()->ResetCount(), 1u);

    g_Focus = FocusScript{};
    // Far more polls than the test will make, so the focus cannot be what ends the wait. The quit
    // is seen once three polls have been made, as 3 is the first count above iQuitAfter.
    g_Focus.iPollsWithoutFocus = 1000000;
    g_Focus.iQuitAfter = 2;
    EXPECT_FALSE(QvGraph9.ResetSystem());
    EXPECT_EQ(Null()->ResetCount(), 1u) << "no reset once the program is ending";
    // The clock is a local of this test, so the platform must drop it before it goes out of scope.
    Platform::SetClock(nullptr);
}

// ----------------------------------------------------------------- presenting and screenshots

TEST_F(QvGraph9Test, PresentInvertsTheFrameParity) {
    ASSERT_TRUE(Init());
    EXPECT_FALSE(QvGraph9.Present());
    EXPECT_TRUE(QvGraph9.Present());
    EXPECT_FALSE(QvGraph9.Present());
    EXPECT_EQ(Null()->PresentCount(), 3u);
}

// Copies the bytes because the offset need not be aligned for a 32-bit read. It takes them in the
// machine's own order, which matches the little-endian BMP on such a machine. The caller must have
// checked that four bytes are there.
uint32_t ReadU32(const std::string& bytes, size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

TEST_F(QvGraph9Test, ScreenshotsFillTheFirstFreeNumberAndHoldTheLastFrame) {
    QvConfig.ScreenWidth = 64;
    QvConfig.ScreenHeight = 32;
    const char16_t dir[] = u"Shots/";
    // sizeof includes the terminating zero, so the rest of a longer default path left in the
    // buffer is cut off.
    std::memcpy(QvConfig.ScreenShotDir, dir, sizeof dir);
    std::filesystem::create_directories("Shots");
    // Numbers 0 and 2 are taken, so the first shot fills the gap at 1 and the second skips 2 and
    // takes 3. A search for the highest number would give 3 at once.
    TestSupport::WriteFileBytes("Shots/ScreenShot_0000.bmp", "x");
    TestSupport::WriteFileBytes("Shots/ScreenShot_0002.bmp", "x");
    ASSERT_TRUE(Init());
    // The whole frame has one colour, so the pixel check does not depend on which row the file
    // stores first.
    QvGraph9.BeginScene();
    QvGraph9.Clear(3, 0xFF336699);
    QvGraph9.EndScene();
    QvGraph9.Present();

    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << AllMessages();
    EXPECT_TRUE(std::filesystem::exists("Shots/ScreenShot_0001.bmp"));
    ASSERT_TRUE(QvGraph9.TakeScreenShot());
    EXPECT_TRUE(std::filesystem::exists("Shots/ScreenShot_0003.bmp"));
    EXPECT_EQ(TestSupport::ReadFileBytes("Shots/ScreenShot_0002.bmp"), "x") << "existing files stay";

    std::string bmp = TestSupport::ReadFileBytes("Shots/ScreenShot_0001.bmp");
    // The headers take 54 bytes. A row is 64 * 3 = 192 bytes, already a multiple of four and so
    // without padding, and 32 of them make 6144, for 6198 bytes in all.
    ASSERT_EQ(bmp.size(), 54u + 64 * 3 * 32);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Offsets 18 and 22 hold the width and height in the BMP header.
    EXPECT_EQ(ReadU32(bmp, 18), 64u);
    EXPECT_EQ(ReadU32(bmp, 22), 32u);
    EXPECT_EQ((uint8_t)bmp[54], 0x99); // blue, green, red
    EXPECT_EQ((uint8_t)bmp[55], 0x66);
    EXPECT_EQ((uint8_t)bmp[56], 0x33);
}

TEST_F(QvGraph9Test, AScreenshotThatCannotBeReadOrWrittenIsReported) {
    ASSERT_TRUE(Init());
    // Makes the next read of the front buffer fail and no later one, so the second shot gets past
    // this step and reaches the file.
    NullSettings().FailCountdown[(int)NullFailure::ReadFrontBuffer] = 1;
    EXPECT_FALSE(QvGraph9.TakeScreenShot());
    EXPECT_TRUE(HasMessage("[QvGraph9] (TakeScreenShot) 'GetFrontBufferData' failed!"));

    // The folder does not exist, so number 0000 counts as free and the failure comes from saving
    // the file.
    const char16_t dir[] = u"Missing/Folder/";
    std::memcpy(QvConfig.ScreenShotDir, dir, sizeof dir);
    EXPECT_FALSE(QvGraph9.TakeScreenShot());
    EXPECT_TRUE(
        HasMessage("[QvGraph9] (TakeScreenShot) 'D3DXSaveSurfaceToFile' for image \"Missing/Folder/ScreenShot_0000.bmp\" failed!"))
        << AllMessages();
    EXPECT_EQ(QvGraph9.m_pD3DDevice->LiveDefaultPoolCount(), 0u) << "the surface is released either way";

    NullSettings().bDesktopModeFails = true;
    EXPECT_FALSE(QvGraph9.TakeScreenShot());
    EXPECT_TRUE(HasMessage("[QvGraph9] (TakeScreenShot) 'GetAdapterDisplayMode' failed!"));
}

// Moves the device to another target and checks that the target, the depth surface and the
// viewport all come back, since drawing to the screen needs the three of them to match.
TEST_F(QvGraph9Test, SetBackBufferRenderTargetPutsTheBackBufferAndDepthBack) {
    ASSERT_TRUE(Init());
    Device* device = QvGraph9.m_pD3DDevice;
    Texture* target = nullptr;
    ASSERT_EQ(device->CreateTexture(128, 64, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &target), GFX_OK);
    Surface* level = nullptr;
    target->GetSurfaceLevel(0, &level);
    device->SetRenderTarget(0, level);
    device->SetDepthStencilSurface(nullptr);
    // Setting a target replaces the viewport, here with 128 wide, so the way back has to bring the
    // full screen of 1024 with it.
    EXPECT_EQ(device->ViewportValue().Width, 128u) << "a new target gets a full viewport";
    QvGraph9.SetBackBufferRenderTarget();
    EXPECT_EQ(device->CurrentRenderTarget(), QvGraph9.m_pBackBuffer);
    EXPECT_EQ(device->CurrentDepthStencil(), QvGraph9.m_pDepthStencilSurface);
    EXPECT_EQ(device->ViewportValue().Width, 1024u);
    // The level was handed out with a reference of its own, so it is released as well as the
    // texture. Both go after the device has left them, and before the system is released.
    level->Release();
    target->Release();
}

// ----------------------------------------------------------------- the window's cursor

// A 24-bit bottom-up BMP, left half opaque black, right half white.
void WriteHalfBlackBmp(const char* path, int size) {
    std::string bmp = "BM";
    auto u32 = [&](uint32_t v) { bmp.append((const char*)&v, 4); };
    auto u16 = [&](uint16_t v) { bmp.append((const char*)&v, 2); };
    // Rows are padded to a multiple of four bytes: size 32 gives 96 with no padding, size 5 gives
    // 15 raised to 16.
    uint32_t row = ((uint32_t)size * 3 + 3) & ~3u;
    // File header of 14 bytes, then the 40-byte info header, which puts the pixels at 54. The
    // comma operator runs the calls from left to right, so the fields land in this order. For size
    // 32 the file is 54 + 96 * 32 = 3126 bytes.
    u32(54 + row * size), u32(0), u32(54), u32(40), u32(size), u32(size), u16(1), u16(24), u32(0), u32(row * size);
    u32(2835), u32(2835), u32(0), u32(0);
    for (int y = 0; y < size; ++y) {
        std::string line(row, '\0');
        // Each pixel is three bytes: at size 32 the white half covers x 16 to 31, bytes 48 to 95.
        // The rest of the line keeps its zeros, which are black.
        for (int x = size / 2; x < size; ++x) line[x * 3] = line[x * 3 + 1] = line[x * 3 + 2] = (char)0xFF;
        bmp += line;
    }
    TestSupport::WriteFileBytes(path, bmp);
}

TEST_F(QvGraph9Test, TheDeviceLendsTheWindowItsCursorWhileItExists) {
    EXPECT_FALSE(QvWindows.HasDevice());
    ASSERT_TRUE(Init());
    EXPECT_TRUE(QvWindows.HasDevice());
    WriteHalfBlackBmp("Cursor.bmp", 32);
    Surface* cursor = nullptr;
    ASSERT_TRUE(QvWindows.LoadMouse(cursor, "Cursor.bmp")) << AllMessages();
    EXPECT_EQ(cursor->m_uWidth, 32u);
    // The whole value is 0, alpha included, although a 24-bit file has no alpha: the loader turns
    // the colour key into transparency.
    EXPECT_EQ(ReadPixel(cursor, 0, 0), 0u) << "opaque black is the transparent colour";
    EXPECT_EQ(ReadPixel(cursor, 31, 31), 0xFFFFFFFFu);
    EXPECT_TRUE(QvWindows.SetCursorProperties(3, 4, cursor));
    EXPECT_EQ(Null()->CursorHotSpotX(), 3u);
    QvWindows.SetCursorVisible(true);
    EXPECT_TRUE(QvGraph9.m_pD3DDevice->CursorVisible());
    // LoadMouse hands the surface over to the caller, who has to release it while the device is
    // still there.
    cursor->Release();
    EXPECT_FALSE(QvWindows.LoadMouse(cursor, "Missing.bmp"));
    EXPECT_TRUE(HasMessage("[QvWindows] (LoadMouse) 'D3DXLoadSurfaceFromFile' (for Bitmap \"Missing.bmp\") failed!"));
    QvGraph9.ReleaseSystem();
    EXPECT_FALSE(QvWindows.HasDevice());
}

// ----------------------------------------------------------------- viewport and scissor

struct ViewportCase {
    float fOffsetX, fOffsetY, fScaleX, fScaleY;
    float x, y, w, h;
    Viewport Expected;
};

// The offset is added before the scale and applies to the position alone. In the last case x is (0
// + 10) * 0.5 = 5 and y is (0 + 5) * 0.5 = 2.5, cut to 2, while the width is 9.9 * 0.5 = 4.95, cut
// to 4. In the second, 512 * 0.78125 = 400.
TEST_F(QvGraph9Test, ViewportsAreVirtualRectanglesTruncatedToPixels) {
    ASSERT_TRUE(Init());
    const ViewportCase cases[] = {
        {0, 0, 1, 1, 10.7f, 20.2f, 100.9f, 50.5f, {10, 20, 100, 50, 0, 1}},
        {0, 0, 0.78125f, 0.78125f, 512, 384, 256, 128, {400, 300, 200, 100, 0, 1}},
        {10, 5, 0.5f, 0.5f, 0, 0, 9.9f, 9.9f, {5, 2, 4, 4, 0, 1}},
    };
    for (const ViewportCase& c : cases) {
        QvConfig.VirtualScreenOffsetX = c.fOffsetX;
        QvConfig.VirtualScreenOffsetY = c.fOffsetY;
        QvConfig.VirtualScreenScaleX = c.fScaleX;
        QvConfig.VirtualScreenScaleY = c.fScaleY;
        QvGraph9.SetViewport(c.x, c.y, c.w, c.h);
        Viewport v{};
        QvGraph9.m_pD3DDevice->GetViewport(&v);
        EXPECT_EQ(v.X, c.Expected.X);
        EXPECT_EQ(v.Y, c.Expected.Y);
        EXPECT_EQ(v.Width, c.Expected.Width);
        EXPECT_EQ(v.Height, c.Expected.Height);
        EXPECT_EQ(v.MinZ, 0.0f);
        EXPECT_EQ(v.MaxZ, 1.0f);
    }
    // The offset and scale of the last case are still in force, so this shows that the restored
    // viewport is the full screen in pixels and does not pass through the virtual conversion.
    QvGraph9.RestoreViewport();
    Viewport v{};
    QvGraph9.m_pD3DDevice->GetViewport(&v);
    EXPECT_EQ(v.Width, 1024u);
    EXPECT_EQ(v.Height, 768u);
}

struct ScissorCase {
    float fOffsetX, fScale;
    float l, t, r, b;
    Rect Expected;
};

// The left and top move out by half a unit, the right and bottom by two, all before offset and
// scale. In the first case 10.2 - 0.5 = 9.7 is cut to 9 and 110 + 2 = 112. In the fourth, left is
// (0 - 0.5 + 8) * 0.5 = 3.75, cut to 3, and right is (100 + 2 + 8) * 0.5 = 55. The last case needs
// the clamp while the values are still floats, since C++ leaves converting a float too large for
// the integer undefined.
TEST_F(QvGraph9Test, ScissorRectanglesGrowByHalfAndTwoUnitsAndAreClampedToTheScreen) {
    ASSERT_TRUE(Init());
    const ScissorCase cases[] = {
        {0, 1, 10.2f, 20.7f, 110.0f, 220.0f, {9, 20, 112, 222}},
        {0, 1, -5.0f, -30.0f, 2000.0f, 900.0f, {0, 0, 1024, 768}},
        {0, 1, 0.0f, 0.0f, 1022.5f, 766.0f, {0, 0, 1024, 768}},
        {8, 0.5f, 0.0f, 10.0f, 100.0f, 50.0f, {3, 4, 55, 26}},
        // Sizes from a widget file no whole pixel holds.
        {0, 1, -3.0e18f, -1.0e30f, 3.3e18f, 1.0e30f, {0, 0, 1024, 768}},
    };
    for (const ScissorCase& c : cases) {
        QvConfig.VirtualScreenOffsetX = c.fOffsetX;
        QvConfig.VirtualScreenOffsetY = 0;
        QvConfig.VirtualScreenScaleX = c.fScale;
        QvConfig.VirtualScreenScaleY = c.fScale;
        QvGraph9.SetScissorRect(c.l, c.t, c.r, c.b);
        Rect r{};
        QvGraph9.m_pD3DDevice->GetScissorRect(&r);
        EXPECT_EQ(r.left, c.Expected.left) << c.l;
        EXPECT_EQ(r.top, c.Expected.top) << c.t;
        EXPECT_EQ(r.right, c.Expected.right) << c.r;
        EXPECT_EQ(r.bottom, c.Expected.bottom) << c.b;
    }
}

// ----------------------------------------------------------------- wrappers

TEST_F(QvGraph9Test, WrappersReachTheDeviceAndPresetsSetTheirStates) {
    ASSERT_TRUE(Init());
    Device* device = QvGraph9.m_pD3DDevice;
    QvGraph9.SetBlendAdditive();
    EXPECT_EQ(device->RenderStateValue(RS_SRCBLEND), (uint32_t)BLEND_ONE);
    EXPECT_EQ(device->RenderStateValue(RS_DESTBLEND), (uint32_t)BLEND_ONE);
    QvGraph9.SetBlendAlphaAdditive();
    EXPECT_EQ(device->RenderStateValue(RS_SRCBLEND), (uint32_t)BLEND_SRCALPHA);
    EXPECT_EQ(device->RenderStateValue(RS_DESTBLEND), (uint32_t)BLEND_ONE);
    // Turned on first, so that the wireframe preset below can be seen to turn it off.
    QvGraph9.EnableScissorTest();
    EXPECT_TRUE(QvGraph9.GetScissorTestEnable());
    QvGraph9.SetWireframeCullCCW();
    EXPECT_EQ(QvGraph9.GetFillMode(), (uint32_t)FILL_WIREFRAME);
    EXPECT_EQ(QvGraph9.GetCullMode(), (uint32_t)CULL_CCW);
    EXPECT_FALSE(QvGraph9.GetScissorTestEnable());
    // The two stencil presets run one after the other, so the second has to set the depth test and
    // the stencil comparison itself rather than find them right. Always becomes less-or-equal, and
    // the depth test goes off.
    QvGraph9.SetDepthReadOnlyStencilOn();
    EXPECT_TRUE(QvGraph9.GetZEnable());
    EXPECT_FALSE(QvGraph9.GetZWriteEnable());
    EXPECT_EQ(QvGraph9.GetStencilPass(), (uint32_t)STENCILOP_REPLACE);
    EXPECT_EQ(QvGraph9.GetStencilFunc(), (uint32_t)CMP_ALWAYS);
    QvGraph9.SetDepthOffStencilOn();
    EXPECT_FALSE(QvGraph9.GetZEnable());
    EXPECT_EQ(QvGraph9.GetStencilFunc(), (uint32_t)CMP_LESSEQUAL);

    QvGraph9.SetPointSize(2.5f);
    // Render states are 32-bit integers, so a float travels as its bits; a numeric conversion
    // would store 2 and lose the half.
    EXPECT_EQ(device->RenderStateValue(RS_POINTSIZE), FloatBits(2.5f));
    EXPECT_EQ(QvGraph9.GetPointSize(), 2.5f);

    // The translation sits in the last row, so m[3][1] read below is its y value of 6; a
    // transposed matrix would give 0 there.
    QvMat4 world{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}}}, back{};
    QvGraph9.SetWorldTransform(world);
    QvGraph9.GetWorldTransform(back);
    EXPECT_EQ(std::memcmp(&world, &back, sizeof world), 0);
    QvGraph9.SetWorldMatrix(3, world);
    EXPECT_EQ(device->TransformValue(TS_WORLDMATRIX(3)).m[3][1], 6.0f);
}

TEST_F(QvGraph9Test, DrawCallsUseTheStreamsInForce) {
    ASSERT_TRUE(Init());
    Device* device = QvGraph9.m_pD3DDevice;
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    // Room for four vertices of 16 bytes, which sets the limit the last draw below runs into.
    ASSERT_EQ(device->CreateVertexBuffer(16 * 4, USAGE_WRITEONLY, 0x42, POOL_MANAGED, &vb), GFX_OK);
    ASSERT_EQ(device->CreateIndexBuffer(6 * 2, USAGE_WRITEONLY, FMT_INDEX16, POOL_MANAGED, &ib), GFX_OK);
    uint16_t* indices = nullptr;
    ASSERT_EQ(ib->Lock(0, 0, (void**)&indices, 0), GFX_OK);
    const uint16_t quad[] = {0, 1, 2, 2, 1, 3};
    std::memcpy(indices, quad, sizeof quad);
    ib->Unlock();
    device->SetFVF(0x42);
    device->SetStreamSource(0, vb, 0, 16);
    device->SetIndices(ib);
    QvGraph9.BeginScene();
    QvGraph9.DrawIndexedTriangleList(4, 2);
    QvGraph9.DrawTriangleStrip(2);
    QvGraph9.DrawLineList(2);
    QvGraph9.DrawPointList(4);
    QvGraph9.DrawTriangleList(2); // 6 vertices: more than the buffer holds
    QvGraph9.EndScene();
    const auto& draws = Null()->Draws();
    // Five draws were made, but the triangle list is turned down and not recorded, so it must not
    // appear here.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].Call.eKind, DrawCall::Kind::IndexedPrimitive);
    EXPECT_EQ(draws[0].Call.uNumVertices, 4u);
    EXPECT_EQ(draws[0].Call.uPrimitiveCount, 2u);
    EXPECT_EQ(draws[1].Call.eType, PT_TRIANGLESTRIP);
    EXPECT_EQ(draws[2].Call.eType, PT_LINELIST);
    EXPECT_EQ(draws[3].Call.eType, PT_POINTLIST);
    EXPECT_EQ(draws[0].uFVF, 0x42u);
    // Taken out of force first, so that the device no longer points at the buffers when the test
    // gives up its references.
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    vb->Release();
    ib->Release();
}

TEST_F(QvGraph9Test, PackVectorToColourMapsUnitVectorsToBytes) {
    EXPECT_EQ(QvGraph9System::PackVectorToColour(0, 0, 1, 1), 0xFF8080FFu);
    EXPECT_EQ(QvGraph9System::PackVectorToColour(-1, 1, 0, 0.5f), 0x7F01FF80u);
    EXPECT_EQ(QvGraph9System::PackVectorToColour(1, -1, -1, 0), 0x00FF0101u);
}

} // namespace

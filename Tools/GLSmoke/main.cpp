// Draws one known frame through the engine's graphics system on the OpenGL
// backend and saves its screenshot: a clear, pre-transformed 2D triangles
// (smooth and flat shaded), a textured quad, an indexed vertex-coloured quad
// from engine vertex and index buffers, and lit 3D triangles of both windings
// under both cull modes. Then it checks the screenshot's pixels.
//
//   gl-smoke <output folder>     (run with SDL_VIDEODRIVER=offscreen headless)
//
// Exit code 0 when every checked pixel is right.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Text/Utf.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"

using namespace Platform::Graphics;

namespace {

// Renders a fixed frame, saves it as a bitmap, reads the file back and compares chosen pixels with
// known colours. main opens a hidden window, fills QvConfig and starts the graphics system on
// OpenGL; DrawFrame gives each shape its own area of the screen; the system is shut down before
// CheckScreenshot opens the file. The shapes' coordinates and the probe table belong together, so
// moving or recolouring a shape means changing its probe.
constexpr int c_iWidth = 320;
constexpr int c_iHeight = 240;
// Alpha, red, green, blue from the top byte down. Red, green and blue differ, so swapped channels
// would show in the background probes.
constexpr uint32_t c_uClear = 0xFF204060;

// The member order must match the vertex format set at the draw, and sizeof is the stride: four
// floats and a colour, 20 bytes.
struct RHWColour {
    float x, y, z, rhw;
    uint32_t colour;
};
// Drawn through the common declaration instead of format flags; the texture coordinates come last,
// which makes 28 bytes.
struct RHWColourTex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
struct PosNormal {
    float x, y, z;
    float nx, ny, nz;
};
struct PosColour {
    float x, y, z;
    uint32_t colour;
};

// Global because the window link's callback is a lambda without captures and has no other way to
// reach the window.
SDL_Window* g_pWindow = nullptr;

// The other terms stay zero, so the lit colour comes from the diffuse term alone.
Material Diffuse(float r, float g, float b) {
    Material m{};
    m.Diffuse = {r, g, b, 1.0f};
    return m;
}

// The normals point straight against the light, so the diffuse factor is 1 and the probe sees the
// material's exact colour. The cull mode stays set afterwards; DrawFrame puts it back.
void DrawLitTriangle(Device* device, const float (&xy)[3][2], uint32_t cull, const Material& material) {
    PosNormal v[3];
    for (int i = 0; i < 3; ++i) v[i] = PosNormal{xy[i][0], xy[i][1], 5.0f, 0.0f, 0.0f, -1.0f};
    QvGraph9.SetCullMode(cull);
    QvGraph9.SetMaterial(material);
    device->SetFVF(FVF_XYZ | FVF_NORMAL);
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 1, v, sizeof(PosNormal));
}

bool DrawFrame() {
    Device* device = QvGraph9.m_pD3DDevice;
    QvGraph9.BeginScene();
    QvGraph9.Clear(3, c_uClear);

    // Pre-transformed triangles: smooth red, then flat with the first vertex's green.
    RHWColour red[3] = {{10, 10, 0.5f, 1, 0xFFFF0000}, {90, 10, 0.5f, 1, 0xFFFF0000}, {10, 90, 0.5f, 1, 0xFFFF0000}};
    device->SetFVF(FVF_XYZRHW | FVF_DIFFUSE);
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 1, red, sizeof(RHWColour));
    RHWColour flat[3] = {{100, 10, 0.5f, 1, 0xFF00FF00}, {180, 10, 0.5f, 1, 0xFF0000FF}, {100, 90, 0.5f, 1, 0xFF0000FF}};
    // The other two corners are blue, so smooth shading, or taking the last vertex as OpenGL does
    // by default, would fail the probe.
    QvGraph9.SetShadeMode(SHADE_FLAT);
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 1, flat, sizeof(RHWColour));
    QvGraph9.SetShadeMode(SHADE_GOURAUD);

    // A 2 x 2 texture on an 80-pixel quad, through the common declaration.
    Texture* texture = nullptr;
    if (Failed(device->CreateTexture(2, 2, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture))) return false;
    LockedRect locked;
    texture->LockRect(0, &locked, nullptr, 0);
    const uint32_t texels[2][2] = {{0xFFFF8000, 0xFF0080FF}, {0xFF80FF00, 0xFFFFFFFF}};
    // Copied row by row, because the pitch may be larger than the 8 bytes that two texels take.
    for (int y = 0; y < 2; ++y) std::memcpy((uint8_t*)locked.pBits + y * locked.Pitch, texels[y], 8);
    texture->UnlockRect(0);
    QvGraph9.SetTexture(0, texture);
    // Point sampling keeps each texel a solid 40-pixel square; linear filtering would blend the
    // colours the probes expect to be exact.
    QvGraph9.SetMinFilter(0, TEXF_POINT);
    QvGraph9.SetMagFilter(0, TEXF_POINT);
    // The half-pixel shift puts the edges between pixel centres, so the quad covers columns 200 to
    // 279. Column 220 gives u = 20.5 / 80, about 0.26, the left texel; column 260 gives about
    // 0.76, the right one.
    RHWColourTex quad[4] = {{199.5f, 9.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                            {279.5f, 9.5f, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                            {199.5f, 89.5f, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                            {279.5f, 89.5f, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
    QvCommonVertDecl[QvCommonVertDecl_PosRHWColTex1]->Set();
    device->DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, quad, sizeof(RHWColourTex));
    // Unbound before the release, so the device is not left with a texture this function has given
    // up.
    QvGraph9.SetTexture(0, nullptr);
    texture->Release();
    QvGraph9.SetMinFilter(0, TEXF_LINEAR);
    QvGraph9.SetMagFilter(0, TEXF_LINEAR);

    // Transformed geometry: x and y of the world map straight to the screen.
    QvMat4 identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // Depth is scaled by 0.1, so the shapes at z = 5 land at 0.5, inside the 0 to 1 range. w stays
    // 1, so there is no perspective.
    QvMat4 ortho{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0.1f, 0}, {0, 0, 0, 1}}};
    QvGraph9.SetWorldTransform(identity);
    QvGraph9.SetViewTransform(identity);
    QvGraph9.SetProjectionTransform(ortho);

    // A cyan quad from engine vertex and index buffers.
    QvVertBufInst* vb = nullptr;
    QvIndBufInst* ib = nullptr;
    if (!QvVertBuf.CreateInst(vb, 4, sizeof(PosColour), FVF_XYZ | FVF_DIFFUSE, USAGE_WRITEONLY, POOL_MANAGED,
                              "Smoke quad") ||
        !QvIndBuf.CreateInst(ib, 6, USAGE_WRITEONLY, POOL_MANAGED, "Smoke quad"))
        return false;
    void* data = nullptr;
    vb->Lock(data, 0);
    // Turns pixel rows into clip-space y, which points up from the middle row, 120. Row 95 gives
    // about 0.21 and row 115 about 0.04; x from -0.5 to 0.5 covers columns 80 to 240, so the probe
    // at (160, 105) is the centre.
    const float top = (120.0f - 95.0f) / 120.0f, bottom = (120.0f - 115.0f) / 120.0f;
    PosColour corners[4] = {{-0.5f, top, 5, 0xFF00FFFF}, {0.5f, top, 5, 0xFF00FFFF}, {-0.5f, bottom, 5, 0xFF00FFFF},
                            {0.5f, bottom, 5, 0xFF00FFFF}};
    std::memcpy(data, corners, sizeof corners);
    vb->Unlock();
    ib->Lock(data, 0);
    // Both triangles share the edge between corners 1 and 2 and run clockwise on screen, so they
    // face the same way.
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(data, indices, sizeof indices);
    ib->Unlock();
    device->SetFVF(FVF_XYZ | FVF_DIFFUSE);
    device->SetStreamSource(0, vb->m_pVertBuf, 0, sizeof(PosColour));
    device->SetIndices(ib->m_pIndBuf);
    QvGraph9.DrawIndexedTriangleList(4, 2);
    // The device lets go of both buffers before they are released.
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    vb->Release();
    ib->Release();

    // Lit triangles: a white light shining into the screen onto normals facing us.
    Light light{};
    light.Type = LIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0, 0, 1};
    QvGraph9.SetLight(0, light);
    QvGraph9.SetLightEnable(0, true);
    QvGraph9.SetLighting(true);
    QvGraph9.SetColorOp(0, TOP_DISABLE); // lighting alone colours the surface
    // In pixels the first triangle starts at (16, 144), the second at (144, 144) and the third at
    // (264, 144). The second would cover its probe at (170, 160) in red if culling failed.
    const float clockwise[3][2] = {{-0.9f, -0.2f}, {-0.2f, -0.2f}, {-0.9f, -0.9f}};
    const float counter[3][2] = {{-0.1f, -0.2f}, {-0.1f, -0.9f}, {0.6f, -0.2f}};
    const float counterRight[3][2] = {{0.65f, -0.2f}, {0.65f, -0.9f}, {0.95f, -0.2f}};
    DrawLitTriangle(device, clockwise, CULL_CCW, Diffuse(1, 1, 0));    // kept
    DrawLitTriangle(device, counter, CULL_CCW, Diffuse(1, 0, 0));      // culled
    DrawLitTriangle(device, counterRight, CULL_CW, Diffuse(1, 0, 1));  // kept
    // Lighting, culling and the colour operation are put back, so a draw added after this point
    // does not inherit them.
    QvGraph9.SetLighting(false);
    QvGraph9.SetLightEnable(0, false);
    QvGraph9.SetCullMode(CULL_NONE);
    QvGraph9.SetColorOp(0, TOP_MODULATE);

    QvGraph9.EndScene();
    QvGraph9.Present();
    return true;
}

// x and y count from the top left corner of the screen; rgb has no alpha, as the bitmap stores
// none.
struct Probe {
    int x, y;
    uint32_t rgb;
    const char* szWhat;
};

// Probes sit well away from edges, so rasterisation differences do not matter. The red triangle's
// slanted edge is x + y = 100: (25, 25) lies inside, (60, 60) outside.
const Probe c_Probes[] = {
    {25, 25, 0xFF0000, "pre-transformed red triangle"},
    {60, 60, c_uClear & 0xFFFFFF, "outside the red triangle"},
    {115, 25, 0x00FF00, "flat shading takes the first vertex"},
    {220, 30, 0xFF8000, "texel (0, 0) top-left"},
    {260, 30, 0x0080FF, "texel (1, 0) top-right"},
    {220, 70, 0x80FF00, "texel (0, 1) bottom-left"},
    {260, 70, 0xFFFFFF, "texel (1, 1) bottom-right"},
    {160, 105, 0x00FFFF, "indexed vertex-coloured quad"},
    {40, 160, 0xFFFF00, "lit clockwise triangle kept by counter-clockwise culling"},
    {170, 160, c_uClear & 0xFFFFFF, "counter-clockwise triangle culled"},
    {272, 156, 0xFF00FF, "counter-clockwise triangle kept by clockwise culling"},
    {5, 235, c_uClear & 0xFFFFFF, "cleared corner"},
};

// Reads the whole file and expects a 24-bit bitmap with its rows stored bottom up. A wrong pixel
// does not stop the loop, so one run lists every mismatch.
bool CheckScreenshot(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "no screenshot at %s\n", path.c_str());
        return false;
    }
    std::string bytes;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    // 54 bytes are the 14-byte file header and the 40-byte info header; width and height are at
    // offsets 18 and 22. The size test must come before those reads.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    int32_t width, height;
    std::memcpy(&width, bytes.data() + 18, 4);
    std::memcpy(&height, bytes.data() + 22, 4);
    // Bitmap rows are padded to a multiple of 4 bytes: 320 pixels take 960 and need no padding,
    // 321 would take 963 and be padded to 964.
    uint32_t row = ((uint32_t)width * 3 + 3) & ~3u;
    // Once the size matches, the probes' fixed coordinates, all within 320 by 240, cannot read
    // past the end of the bytes.
    if (width != c_iWidth || height != c_iHeight || bytes.size() < 54 + (size_t)row * height) return false;
    bool ok = true;
    for (const Probe& p : c_Probes) {
        // The bottom row comes first in the file: y = 235 is stored row 4, so the probe at (5,
        // 235) reads at 54 + 4 * 960 + 15 = 3909.
        const uint8_t* px = (const uint8_t*)bytes.data() + 54 + (size_t)(height - 1 - p.y) * row + (size_t)p.x * 3;
        // Pixels are stored as blue, green, red, and are turned round here to match the table.
        uint32_t rgb = ((uint32_t)px[2] << 16) | ((uint32_t)px[1] << 8) | px[0];
        bool good = rgb == p.rgb;
        std::printf("%s (%d, %d) %06X expected %06X: %s\n", good ? "ok  " : "FAIL", p.x, p.y, rgb, p.rgb, p.szWhat);
        ok = ok && good;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : ".";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 2;
    }
    // The GL library stays loaded to the end, so the leak checker of the
    // sanitizer build can name what the driver keeps.
    SDL_GL_LoadLibrary(nullptr);
    g_pWindow = SDL_CreateWindow("gl-smoke", 0, 0, c_iWidth, c_iHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!g_pWindow) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return 2;
    }
    QvConfig.DebugOutput = false;
    QvConfig.ScreenWidth = c_iWidth;
    QvConfig.ScreenHeight = c_iHeight;
    QvConfig.FullScreen = false;
    const std::u16string dir = Platform::Utf8ToUtf16((out + "/").c_str());
    // At most 127 units are copied and the zero goes right after them, so the field needs room for
    // 128.
    for (size_t i = 0; i < dir.size() && i < 127; ++i) QvConfig.ScreenShotDir[i] = dir[i];
    QvConfig.ScreenShotDir[std::min<size_t>(dir.size(), 127)] = 0;
    // The backend and the window link are chosen before InitSystem, which starts the graphics
    // system with them.
    SelectBackend(Backend::OpenGL);
    QvGraph9WindowLink link{};
    link.pfnMainWindow = [] { return (void*)g_pWindow; };
    QvGraph9.SetWindowLink(link);
    if (!QvGraph9.InitSystem()) return 3;
    QvGraph9.GetAdapterIdentifier();
    std::printf("device: %s\n", QvGraph9.m_AdapterIdentifier.Description);
    bool drawn = DrawFrame();
    bool shot = drawn && QvGraph9.TakeScreenShot();
    // Runs whether or not the drawing worked, and before the window goes, since the graphics
    // system draws into that window.
    QvGraph9.ReleaseSystem();
    SDL_DestroyWindow(g_pWindow);
    // The exit code names the stage: 2 for SDL, 3 for the graphics system, 4 for the drawing or
    // the screenshot, 1 for a picture that is absent, malformed or wrong.
    if (!shot) return 4;
    return CheckScreenshot(out + "/ScreenShot_0000.bmp") ? 0 : 1;
}

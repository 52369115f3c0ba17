/*
 * Draws the dialog's pictures and progress bar as textured quads through the graphics device. A
 * widget's Create loads its textures through CDialogTexture, which finds the file with TexturePath
 * and scales it into a texture of the widget's size; Render then passes texture and rectangle to
 * DrawQuad. The progress bar needs one step more: changes of value or margins reach the screen
 * only after Update has recomputed the bar's rectangle. Until Create has succeeded, and again
 * after Release, Render draws nothing.
 */
#include "Application/PatcherDialog/DialogWidgets.h"

#include <algorithm>

#include "Platform/Files/FileLookup.h"
#include "Platform/Graphics/Device/Device.h"
#include "Platform/Graphics/Image/ImageFile.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGraph9/QvGraph9.h"

using namespace Platform::Graphics;

namespace AutoPatcherWidgets {

namespace {

// The order and sizes of the fields must match c_uQuadFVF: 16 bytes of position, 4 of colour and 8
// of texture coordinates make 28. The device reads these bytes directly, with this size as its
// stride, so padding or a new field would garble the quad.
struct SVertex2D {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SVertex2D) == 28);

constexpr uint32_t c_uQuadFVF = FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1;

} // namespace

std::string TexturePath(const char* name) {
    std::string path = std::string(QvConfig.AssetDir) + QvConfig.TextureTypeDir + name + QvConfig.TextureTypeExt;
    std::string found;
    return Platform::ResolvePathNoCase(path, found) ? found : std::string();
}

bool CDialogTexture::Load(const char* name, uint32_t width, uint32_t height) {
    // Lets one object be loaded again without leaking its earlier texture. The name is stored
    // before the checks, so GetName also answers after a failed load.
    Release();
    m_strName = name;
    Device* device = QvGraph9.m_pD3DDevice;
    const std::string path = TexturePath(name);
    if (!device || path.empty() || width == 0 || height == 0) return false;
    if (Failed(device->CreateTexture(width, height, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &m_pTexture))) {
        m_pTexture = nullptr;
        return false;
    }
    Surface* surface = nullptr;
    // The file is read only if the surface was obtained. That surface holds a reference of its own
    // and is released on success and failure alike; a half-made texture is dropped, so Get returns
    // null after a failure.
    bool ok = Succeeded(m_pTexture->GetSurfaceLevel(0, &surface)) &&
              Succeeded(LoadSurfaceFromFile(surface, path.c_str(), 0));
    if (surface) surface->Release();
    if (!ok) Release();
    return ok;
}

void CDialogTexture::Release() {
    if (m_pTexture) m_pTexture->Release();
    m_pTexture = nullptr;
}

void DrawQuad(Texture* texture, const SRect& rect, uint32_t colour, float u1, float v1) {
    // An empty rectangle is a normal case: at value 0 the progress bar is 0 wide.
    if (!QvGraph9.m_pD3DDevice || rect.width <= 0.0f || rect.height <= 0.0f) return;
    // Pre-transformed vertices sample texel centres half a pixel in.
    const float x0 = QvConfig.VirtualToScreenX(rect.x) - 0.5f;
    const float y0 = QvConfig.VirtualToScreenY(rect.y) - 0.5f;
    // Measured from the shifted corner, so the half pixel moves the quad without resizing it: x 20
    // and width 560 at scale 1 give 19.5 to 579.5.
    const float x1 = x0 + QvConfig.VirtualToScreenWidth(rect.width);
    const float y1 = y0 + QvConfig.VirtualToScreenHeight(rect.height);
    // Top left, top right, bottom left, bottom right is the order in which a strip of two
    // triangles covers the rectangle.
    const SVertex2D quad[4] = {
        {x0, y0, 0.0f, 1.0f, colour, 0.0f, 0.0f},
        {x1, y0, 0.0f, 1.0f, colour, u1, 0.0f},
        {x0, y1, 0.0f, 1.0f, colour, 0.0f, v1},
        {x1, y1, 0.0f, 1.0f, colour, u1, v1},
    };
    Device* device = QvGraph9.m_pD3DDevice;
    device->SetFVF(c_uQuadFVF);
    device->SetTexture(0, texture);
    // With a texture its colour is multiplied by the vertex colour, so white shows it unchanged.
    // Without one the second argument, the vertex colour, is used alone. Alpha follows the same
    // choice below.
    device->SetTextureStageState(0, TSS_COLOROP, texture ? TOP_MODULATE : TOP_SELECTARG2);
    device->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    device->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    device->SetTextureStageState(0, TSS_ALPHAOP, texture ? TOP_MODULATE : TOP_SELECTARG2);
    device->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
    device->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
    device->DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, quad, sizeof(SVertex2D));
    device->SetTexture(0, nullptr);
}

// ---------------------------------------------------------------------------

bool CStaticGraph::Create(const char* name, const char* asset, const SRect& rect) {
    Release();
    m_strName = name;
    m_Rect = rect;
    // Load refuses a size of 0, so sides below 1 are raised to 1 for the texture; m_Rect keeps the
    // size as given.
    if (!m_Texture.Load(asset, (uint32_t)std::max(1.0f, rect.width), (uint32_t)std::max(1.0f, rect.height))) {
        QvDebug.Message("[QvStaticGraph] (CreateType) Type \"%s\" cannot load texture \"%s\"!", name, asset);
        return false;
    }
    m_bCreated = true;
    return true;
}

void CStaticGraph::Render() const {
    if (m_bCreated) DrawQuad(m_Texture.Get(), m_Rect, 0xFFFFFFFFu);
}

void CStaticGraph::Release() {
    m_Texture.Release();
    m_bCreated = false;
}

// ---------------------------------------------------------------------------

bool CProgressBar::Create(const char* name, const char* groove, const char* bar, const SRect& rect) {
    Release();
    m_strName = name;
    m_Rect = rect;
    const uint32_t w = (uint32_t)std::max(1.0f, rect.width), h = (uint32_t)std::max(1.0f, rect.height);
    // The groove may already be loaded when the bar fails, so the failure path releases both.
    if (!m_Groove.Load(groove, w, h) || !m_Bar.Load(bar, w, h)) {
        QvDebug.Message("[QvProgressBar] (CreateType) Type \"%s\" cannot load its textures!", name);
        Release();
        return false;
    }
    m_bCreated = true;
    // Gives the bar a valid rectangle at once, with the margins and value held at this moment.
    // Margins set later need another Update.
    Update();
    return true;
}

void CProgressBar::SetHorizontalFrame(float a, float b, float c, float d) {
    m_aHorizontalFrame[0] = a, m_aHorizontalFrame[1] = b, m_aHorizontalFrame[2] = c, m_aHorizontalFrame[3] = d;
}

void CProgressBar::SetVerticalFrame(float a, float b, float c, float d) {
    m_aVerticalFrame[0] = a, m_aVerticalFrame[1] = b, m_aVerticalFrame[2] = c, m_aVerticalFrame[3] = d;
}

void CProgressBar::SetBarMargins(float left, float top, float right, float bottom) {
    m_aMargins[0] = left, m_aMargins[1] = top, m_aMargins[2] = right, m_aMargins[3] = bottom;
}

void CProgressBar::Update() {
    // Only the local copy is limited to 0..1; GetValue still returns what was set. For the
    // rectangle 20, 270, 560 x 8 with margins of 1, the value 0.5 gives a bar at 21, 271 that is
    // 558 * 0.5 = 279 wide and 6 high.
    const float value = std::clamp(m_fValue, 0.0f, 1.0f);
    const float inner = std::max(0.0f, m_Rect.width - m_aMargins[0] - m_aMargins[2]);
    m_BarRect.x = m_Rect.x + m_aMargins[0];
    m_BarRect.y = m_Rect.y + m_aMargins[1];
    m_BarRect.width = inner * value;
    m_BarRect.height = std::max(0.0f, m_Rect.height - m_aMargins[1] - m_aMargins[3]);
}

void CProgressBar::Render() const {
    if (!m_bCreated) return;
    DrawQuad(m_Groove.Get(), m_Rect, 0xFFFFFFFFu);
    // The bar's texture is shown as far as the bar reaches, not squeezed.
    const float inner = std::max(1.0f, m_Rect.width - m_aMargins[0] - m_aMargins[2]);
    // The width share is also the right texture edge: 279 of 558 shows the left half of the bar's
    // picture at its normal scale. The lower limit of 1 on inner prevents a division by zero.
    DrawQuad(m_Bar.Get(), m_BarRect, 0xFFFFFFFFu, m_BarRect.width / inner, 1.0f);
}

void CProgressBar::Release() {
    m_Groove.Release();
    m_Bar.Release();
    m_bCreated = false;
}

} // namespace AutoPatcherWidgets

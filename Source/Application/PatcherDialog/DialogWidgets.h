#pragma once
// The few 2D widgets the patcher dialog draws, until the engine's own static
// graphs and progress bars exist: a textured rectangle and a progress bar of
// groove and bar. Each keeps the name the engine's Type would have. Textures
// come from the asset tree's texture folder ("Assets/Texture/<name>.tga");
// positions are virtual-screen units. Drawing sets what it needs and leaves
// the device's stage 0 without a texture.
//
// Main thread only, while the graphics device exists.
#include <cstdint>
#include <string>

namespace Platform::Graphics {
class Texture;
}

namespace AutoPatcherWidgets {

struct SRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// The file a texture name stands for ("AutoPatcher/Bar" ->
// "Assets/Texture/AutoPatcher/Bar.tga", folder and extension from the
// engine configuration), case of the name ignored; empty when missing.
std::string TexturePath(const char* name);

// A texture of the given size filled from its file (scaled to fit).
class CDialogTexture {
public:
    ~CDialogTexture() { Release(); }
    bool Load(const char* name, uint32_t width, uint32_t height);
    void Release();
    Platform::Graphics::Texture* Get() const { return m_pTexture; }
    const std::string& GetName() const { return m_strName; }

private:
    Platform::Graphics::Texture* m_pTexture = nullptr;
    std::string m_strName;
};

// One screen-aligned quad, pixel centres on the pixel grid.
void DrawQuad(Platform::Graphics::Texture* texture, const SRect& rect, uint32_t colour, float u1 = 1.0f,
              float v1 = 1.0f);

class CStaticGraph {
public:
    bool Create(const char* name, const char* asset, const SRect& rect);
    void SetRect(const SRect& rect) { m_Rect = rect; }
    void Render() const;
    void Release();
    bool IsCreated() const { return m_bCreated; }
    const std::string& GetName() const { return m_strName; }
    const SRect& GetRect() const { return m_Rect; }

private:
    std::string m_strName;
    CDialogTexture m_Texture;
    SRect m_Rect;
    bool m_bCreated = false;
};

// Frames: the groove's border in texels, left/inner-left/inner-right/right
// and top/inner-top/inner-bottom/bottom, kept as the asset sets them; the bar
// fills the groove less its margins, from the left, by the value (0..1).
class CProgressBar {
public:
    bool Create(const char* name, const char* groove, const char* bar, const SRect& rect);
    void SetHorizontalFrame(float a, float b, float c, float d);
    void SetVerticalFrame(float a, float b, float c, float d);
    void SetBarMargins(float left, float top, float right, float bottom);
    void SetValue(float value) { m_fValue = value; }
    void Update();
    void Render() const;
    void Release();
    bool IsCreated() const { return m_bCreated; }
    float GetValue() const { return m_fValue; }
    // The bar's rectangle as the last update made it.
    const SRect& GetBarRect() const { return m_BarRect; }

private:
    std::string m_strName;
    CDialogTexture m_Groove, m_Bar;
    SRect m_Rect, m_BarRect;
    float m_aHorizontalFrame[4] = {}, m_aVerticalFrame[4] = {};
    float m_aMargins[4] = {};
    float m_fValue = 0.0f;
    bool m_bCreated = false;
};

} // namespace AutoPatcherWidgets

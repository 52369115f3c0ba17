#pragma once
// A text font on the graphics device: glyphs of a FontFace are cached in
// textures of the managed pool and drawn as pre-transformed quads, with every
// device state it changes put back afterwards. It is told of device loss and
// reset (OnLostDevice / OnResetDevice) and draws nothing in between.
//
// Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "Platform/Fonts/FontFace.h"
#include "Platform/Graphics/Device/Device.h"

namespace Platform::Fonts {

// Text drawing formats.
inline constexpr uint32_t DT_TOP = 0x0;
inline constexpr uint32_t DT_LEFT = 0x0;
inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;
inline constexpr uint32_t DT_BOTTOM = 0x8;
inline constexpr uint32_t DT_WORDBREAK = 0x10;
inline constexpr uint32_t DT_SINGLELINE = 0x20;
inline constexpr uint32_t DT_NOCLIP = 0x100;
inline constexpr uint32_t DT_CALCRECT = 0x400;

class DeviceFont {
public:
    // The face is found by name whatever it is (a substitute when it is not
    // installed); fails only when no face can be opened or the device is gone.
    static Graphics::Result Create(Graphics::Device* device, int32_t height, uint32_t width, uint32_t weight,
                                   uint32_t mipLevels, bool italic, uint32_t charSet, uint32_t outputPrecision,
                                   uint32_t quality, uint32_t pitchAndFamily, const char* faceName, DeviceFont** out);

    uint32_t AddRef() { return ++m_uRefs; }
    uint32_t Release();

    // Draws text (count -1: up to the terminator) into the rectangle; the answer
    // is the height of the text drawn, 0 on failure. With DT_CALCRECT only the
    // rectangle is computed. The sprite argument is accepted for form's sake.
    int32_t DrawTextW(void* sprite, const char16_t* text, int32_t count, Graphics::Rect* rect, uint32_t format,
                      Graphics::Colour colour);
    Graphics::Result PreloadCharacters(uint32_t first, uint32_t last);
    Graphics::Result PreloadTextW(const char16_t* text, int32_t count);
    Graphics::Result OnLostDevice();
    Graphics::Result OnResetDevice();

    FontFace& Face() { return *m_pFace; }
    Graphics::Device* GetDevice() const { return m_pDevice; }
    bool IsLost() const { return m_bLost; }
    uint32_t CachedGlyphCount() const { return (uint32_t)m_Glyphs.size(); }

private:
    DeviceFont() = default;
    ~DeviceFont();

    struct Glyph {
        int32_t iPage; // -1: no ink (space)
        int32_t iX, iY, iWidth, iHeight;
        int32_t iLeft, iTop, iAdvance;
    };
    struct Line {
        int32_t iStart, iEnd; // character range
        int32_t iWidth;
    };
    const Glyph* Cache(uint32_t glyph);
    bool NewPage();
    void BreakLines(const char16_t* text, int32_t count, uint32_t format, int32_t width, std::vector<Line>* lines);

    static constexpr int32_t c_iPageSize = 512;
    uint32_t m_uRefs = 1;
    Graphics::Device* m_pDevice = nullptr;
    std::unique_ptr<FontFace> m_pFace;
    std::map<uint32_t, Glyph> m_Glyphs;
    std::vector<Graphics::Texture*> m_Pages;
    int32_t m_iShelfX = 0, m_iShelfY = 0, m_iShelfHeight = 0;
    bool m_bLost = false;
};

} // namespace Platform::Fonts

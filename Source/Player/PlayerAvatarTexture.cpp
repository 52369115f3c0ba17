// The pixel operations of the avatar manager, shared with the kit painting.
#include <algorithm>
#include <cstdint>

#include "Player/PlayerAvatar.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

using Platform::Graphics::FMT_A8R8G8B8;
using Platform::Graphics::FMT_X8R8G8B8;
using Platform::Graphics::LOCK_READONLY;

// Shift is 24, 16, 8 or 0 for alpha, red, green and blue; the mask keeps the result within 0..255.
int32_t Channel(uint32_t argb, int shift) { return static_cast<int32_t>((argb >> shift) & 0xFFu); }

// Nothing is masked here, so each channel must already lie within 0..255: a negative or larger
// value would spill into the channels above it.
uint32_t Pack(int32_t a, int32_t r, int32_t g, int32_t b) {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

// 255 in either factor leaves the other unchanged, and the division truncates: 128 * 128 / 255
// gives 64.
int32_t Tint(int32_t s, int32_t c) { return s * c / 255; }
// A source of 128 leaves the colour as it is, and others move it by half their distance from 128.
// With c = 100, s = 255 gives 163; with c = 40, s = 0 gives -24, which the clamp raises to 0 so
// that Pack can take it.
int32_t Shade(int32_t s, int32_t c) { return std::clamp(c + (s - 128) / 2, 0, 255); }
// The blend of the operations: the float difference scaled, truncated towards zero.
int32_t Blend(int32_t d, int32_t v, float a) { return d + static_cast<int32_t>(static_cast<float>(v - d) * a); }

bool Is32Bit(const QvTextureType* t) { return t->m_eFormat == FMT_A8R8G8B8 || t->m_eFormat == FMT_X8R8G8B8; }

// A locked texture's level 0 as rows of 32-bit pixels.
struct SPixels {
    uint8_t* pBits = nullptr;
    int32_t iPitch = 0;
    uint32_t uWidth = 0, uHeight = 0;
    // The pitch counts bytes, so the offset is added before the cast to 32-bit pixels.
    uint32_t* Row(int32_t y) const { return reinterpret_cast<uint32_t*>(pBits + static_cast<intptr_t>(y) * iPitch); }
};

// On true the texture is locked and the caller owes it an Unlock; on false nothing is locked and
// out is unchanged.
bool LockPixels(QvTextureType* t, uint32_t flags, SPixels& out) {
    if (!Is32Bit(t)) {
        QvDebug.Message("[CPlayerAvatar] (LockPixels) Texture \"%s\" is not 32-bit ARGB!", t->m_szName);
        return false;
    }
    void* bits = nullptr;
    if (!t->Lock(bits, flags)) return false;
    out.pBits = static_cast<uint8_t*>(bits);
    out.iPitch = t->m_iPitch;
    out.uWidth = t->m_uSurfaceWidth;
    out.uHeight = t->m_uSurfaceHeight;
    return true;
}

// Runs op(target pixel, source pixel) -> new target pixel over the rectangle,
// clipped to the target's and the source's surfaces (the source is read from
// its top left). Null source: op gets 0 as the source pixel.
template <class TOp>
bool ForEachPixel(QvTextureType* target, QvTextureType* source, int32_t x, int32_t y, int32_t width, int32_t height,
                  TOp op) {
    if (!target) return false;
    SPixels d;
    if (!LockPixels(target, 0, d)) return false;
    // When source and target are the same texture it is locked once, and both views share these
    // bits.
    SPixels s = d;
    const bool separateSource = source && source != target;
    if (separateSource && !LockPixels(source, LOCK_READONLY, s)) {
        target->Unlock();
        return false;
    }
    // Offsets i, j of the rectangle: target (x + i, y + j), source (i, j).
    const int64_t i0 = std::max<int64_t>(0, -static_cast<int64_t>(x));
    // A negative offset skips the source's first rows: y = -5 starts at j = 5, which lands on
    // target row 0. The 64-bit type keeps the negation of the lowest int32_t from overflowing.
    const int64_t j0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
    // With a 128-pixel target, x = 100 and width = 64, i1 becomes 28. A rectangle wholly outside
    // gives an empty range, which still counts as success.
    int64_t i1 = std::min<int64_t>(width, static_cast<int64_t>(d.uWidth) - x);
    int64_t j1 = std::min<int64_t>(height, static_cast<int64_t>(d.uHeight) - y);
    if (source) {
        i1 = std::min<int64_t>(i1, s.uWidth);
        j1 = std::min<int64_t>(j1, s.uHeight);
    }
    for (int64_t j = j0; j < j1; ++j) {
        uint32_t* dst = d.Row(static_cast<int32_t>(y + j));
        const uint32_t* src = source ? s.Row(static_cast<int32_t>(j)) : nullptr;
        for (int64_t i = i0; i < i1; ++i) dst[x + i] = op(dst[x + i], src ? src[i] : 0u);
    }
    // Both textures are unlocked even if the first Unlock fails; either failure makes the result
    // false.
    bool ok = true;
    if (separateSource && !source->Unlock()) ok = false;
    if (!target->Unlock()) ok = false;
    return ok;
}

// The per-channel operations with their alpha rules.
uint32_t Tinted(uint32_t s, uint32_t c) {
    // The alpha of both inputs is dropped and the result is opaque, so a caller that needs the
    // source's alpha must read it from s.
    return Pack(255, Tint(Channel(s, 16), Channel(c, 16)), Tint(Channel(s, 8), Channel(c, 8)),
                Tint(Channel(s, 0), Channel(c, 0)));
}

uint32_t Shaded(uint32_t s, uint32_t c) {
    // Unlike Tinted, this keeps the source's alpha; the colour's alpha is ignored.
    return Pack(Channel(s, 24), Shade(Channel(s, 16), Channel(c, 16)), Shade(Channel(s, 8), Channel(c, 8)),
                Shade(Channel(s, 0), Channel(c, 0)));
}

uint32_t Blended(uint32_t d, uint32_t v, float a) {
    return Pack(255, Blend(Channel(d, 16), Channel(v, 16), a), Blend(Channel(d, 8), Channel(v, 8), a),
                Blend(Channel(d, 0), Channel(v, 0), a));
}

float Fraction(int32_t channel) { return static_cast<float>(channel) / 255.0f; }

} // namespace

// A null source is refused here because ForEachPixel would accept it and paint the rectangle
// opaque black.
bool CPlayerAvatar::CopyTinted(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                               int32_t width, int32_t height) {
    if (!source) return false;
    return ForEachPixel(target, source, x, y, width, height, [colour](uint32_t, uint32_t s) { return Tinted(s, colour); });
}

bool CPlayerAvatar::CopyShaded(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                               int32_t width, int32_t height) {
    if (!source) return false;
    return ForEachPixel(target, source, x, y, width, height, [colour](uint32_t, uint32_t s) { return Shaded(s, colour); });
}

// The colour is written whole, alpha included, so this can also clear an area to transparent.
bool CPlayerAvatar::FillRect(QvTextureType* target, uint32_t colour, int32_t x, int32_t y, int32_t width,
                             int32_t height) {
    return ForEachPixel(target, nullptr, x, y, width, height, [colour](uint32_t, uint32_t) { return colour; });
}

// The source's alpha is the coverage: 0 keeps the target's colour, 255 replaces it with the tinted
// source.
bool CPlayerAvatar::BlendTinted(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                                int32_t width, int32_t height) {
    if (!source) return false;
    return ForEachPixel(target, source, x, y, width, height, [colour](uint32_t d, uint32_t s) {
        return Blended(d, Tinted(s, colour), Fraction(Channel(s, 24)));
    });
}

bool CPlayerAvatar::BlendShaded(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                                int32_t width, int32_t height) {
    if (!source) return false;
    return ForEachPixel(target, source, x, y, width, height, [colour](uint32_t d, uint32_t s) {
        return Blended(d, Shaded(s, colour), Fraction(Channel(s, 24)));
    });
}

// The source's red is both the coverage and an input of the tint, so it counts twice in the red
// channel: red 128 tinted with 255 over a target of 0 gives 64, not 128.
bool CPlayerAvatar::BlendTintedByRed(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x,
                                     int32_t y, int32_t width, int32_t height) {
    if (!source) return false;
    return ForEachPixel(target, source, x, y, width, height, [colour](uint32_t d, uint32_t s) {
        return Blended(d, Tinted(s, colour), Fraction(Channel(s, 16)));
    });
}

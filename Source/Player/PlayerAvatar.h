#pragma once
// The avatar manager's texture operations, shared with the kit painting.
// Pixels are 32-bit ARGB; each operation walks the width x height rectangle
// at (x, y) of the target and takes the source pixel at the same offset from
// the source's top left. The rectangle is clipped to both surfaces, so a
// layer larger than its texture never reads or writes past it.
//
// Main thread only.
#include <cstdint>

#include "Player/PlayerAvatarItem.h"

struct QvTextureType;

class CPlayerAvatar {
public:
    // d = s * c / 255 per channel; alpha 255.
    static bool CopyTinted(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                           int32_t width, int32_t height);
    // d = clamp(c + (s - 128) / 2, 0, 255) per channel (the halving towards
    // zero); alpha the source's.
    static bool CopyShaded(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                           int32_t width, int32_t height);
    // Every pixel := the colour, all four bytes.
    static bool FillRect(QvTextureType* target, uint32_t colour, int32_t x, int32_t y, int32_t width, int32_t height);
    // The tinted source over the target by the source's alpha:
    // d + trunc((s * c / 255 - d) * a); alpha 255.
    static bool BlendTinted(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                            int32_t width, int32_t height);
    // The shaded source over the target by the source's alpha; alpha 255.
    static bool BlendShaded(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                            int32_t width, int32_t height);
    // The tinted source over the target by the source's red channel; alpha 255.
    static bool BlendTintedByRed(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                                 int32_t width, int32_t height);
};

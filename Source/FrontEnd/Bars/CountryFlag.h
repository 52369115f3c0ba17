#pragma once
// The 220 country flags and "Unknown", drawn with a thin border. Main thread only.
#include <cstdint>

struct QvTextureType;
struct QvSpriteType;
struct QvLine2DType;

class CCountryFlag {
public:
    static constexpr int32_t c_iNumFlags = 220;
    // The flag of a code: its built-in index, or the "Unknown" flag's
    // (c_iNumFlags) for anything not in the table, a look-up's -1 included.
    static int32_t FlagIndex(const char* code);

    bool Create();
    void Destroy();
    void Draw(float x, float y, float width, float height, int32_t alpha, const char* code);
    // At the lists' flag size, 24 x 16.
    void DrawCountryFlagIcon(float x, float y, int32_t alpha, const char* code) { Draw(x, y, 24, 16, alpha, code); }

    QvTextureType* m_apFlags[c_iNumFlags + 1] = {};
    QvSpriteType* m_pSprite = nullptr;
    QvLine2DType* m_pBorder = nullptr;
};

extern CCountryFlag CountryFlag;

#pragma once
// The winner's, loser's or draw picture and text at the end of an online
// match, under the earnings rows; its frame step drives their reveal.
#include <cstdint>

#include "Overlay/MatchNotices/OverlayLines.h"

struct QvSpriteType;
struct QvStaticGraphInst;
struct QvTextureType;

class CWinLoseOverlay {
public:
    static constexpr float c_fX = 128.0f, c_fY = 188.0f, c_fWidth = 768.0f, c_fHeight = 392.0f;
    enum EPicture : int32_t { ePicture_Winner, ePicture_Loser, ePicture_Draw, ePicture_NumberOf, ePicture_None = -1 };

    bool Init();
    void Release();
    void Localise();
    // Rewrites the picture's vertex buffer; the visible flag goes.
    void Reset();
    // Every frame: while visible, the earnings rows' counter advances.
    void Tick();
    void Render();

    // CMatchScore's result (1 win, 2 loss, 3 and 4 draws) to its picture.
    static EPicture PictureFor(int32_t result);
    // The picture's text centred at (288, 204).
    SOverlayLine TextFor(EPicture picture) const;

    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    const QvSpriteType* Sprite() const { return m_pPicture; }
    const QvTextureType* Texture(EPicture picture) const { return m_apTextures[picture]; }

private:
    QvStaticGraphInst* m_pPanel = nullptr;
    QvSpriteType* m_pPicture = nullptr;
    QvTextureType* m_apTextures[ePicture_NumberOf] = {};
    const char16_t* m_apszTexts[ePicture_NumberOf] = {};
    bool m_bVisible = false;
};

extern CWinLoseOverlay WinLoseOverlay;

// Fills the overlay's HUD row, its frame step and the match's entry that
// shows the earnings (which shows this picture with them).
void InstallWinLoseOverlay();

#pragma once
// The 94 menu icons every screen, dialog and button of the front end shows,
// numbered 1 to 94, and the one-quad sprite they are drawn with. A number
// outside 1 to 94 names no icon: it draws and sets nothing.
//
// Main thread only.
#include <cstdint>

struct QvTextureType;
struct QvSpriteType;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvIconTextInst;

class CIconManager {
public:
    static constexpr int32_t c_iNumIcons = 94;
    // By number; entry 0 is unused. The texture is "UI/Component/MenuIcon/<name>Icon".
    static const char* const c_aszIconNames[c_iNumIcons + 1];

    QvTextureType* m_apIcons[c_iNumIcons + 1] = {};
    QvSpriteType* m_pSprite = nullptr; // "IconManager Icon"

    // Every texture (with MIP maps), then the sprite; false at the first
    // failure, what was loaded staying for Destroy.
    bool Create();
    void Destroy();

    // The icon's texture; null outside 1 to 94 or before Create.
    QvTextureType* Icon(int32_t icon) const;
    // The icon as the quad (x, y)-(x + w, y + h) in white of that alpha, drawn at once.
    void DrawIcon(int32_t icon, float x, float y, float w, float h, int32_t alpha);
    // The icon as both textures of the graph's Type.
    bool SetStaticGraphIcon(QvStaticGraphInst* graph, int32_t icon);
    // The icon as both textures of the picture of the button's label.
    bool SetButtonIcon(QvTextButtonInst* button, int32_t icon);
    // The same for an icon text's picture.
    bool SetIconTextIcon(QvIconTextInst* iconText, int32_t icon);
};

extern CIconManager IconManager;

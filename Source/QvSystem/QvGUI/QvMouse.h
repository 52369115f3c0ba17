#pragma once
// The software mouse pointer the widgets read: its place in virtual-screen
// units within bounds, three buttons and a re-arm flag per button, and a
// one-quad picture. A click is a held button whose re-arm flag is set; the
// widget that acts on it clears the flag, which the update sets again only
// once the button is up, so one press acts once.
//
// Types only, from "GUI/<name>.mou": absolute, enabled, bounds min and max,
// position, size, hot spot, speed, colour, the picture's texture.
//
// Main thread only; the update reads what the frame's input pump captured.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvMouseSystem;
extern QvMouseSystem QvMouse;
struct QvSpriteType;

struct QvMouseType : QvTypeRecord<QvMouseType, QvNoInst, QvMouseSystem, QvMouse> {
    static constexpr int c_iButtons = 3; // left, right, middle

    bool m_bAbsolute = false; // follow the window's cursor; else move by the mouse's motion
    bool m_bEnabled = true;
    QvVec2 m_BoundsMin = {0.0f, 0.0f}, m_BoundsMax = {0.0f, 0.0f};
    QvVec2 m_Position = {0.0f, 0.0f};
    QvVec2 m_Size = {0.0f, 0.0f};
    QvVec2 m_HotSpot = {0.0f, 0.0f};
    float m_fSpeed = 1.2f;
    uint32_t m_uColour = 0xFFFFFFFF;
    QvSpriteType* m_pSprite = nullptr;
    bool m_abHeld[c_iButtons] = {false, false, false};
    bool m_abReArm[c_iButtons] = {true, true, true};

    ~QvMouseType();

    bool Load();
    bool Save() const;

    void SetSizeAndHotSpot(float width, float height, float hotSpotX, float hotSpotY);
    void SetBounds(float minX, float minY, float maxX, float maxY);
    // Nothing for a null name.
    bool LoadTextureType(const char* name);

    // Only while enabled: buttons, place, bounds.
    void Update();
    void Render();

    bool IsClicked(int button) const { return button >= 0 && button < c_iButtons && m_abHeld[button] && m_abReArm[button]; }
    void ConsumeClick(int button) {
        if (button >= 0 && button < c_iButtons) m_abReArm[button] = false;
    }
};

struct QvMouseSystem : QvKindSystem<QvMouseSystem, QvMouseType> {
    static constexpr const char* c_szKind = "QvMouse";
    static constexpr auto c_pTypeDir = &QvConfigSystem::MouseTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::MouseTypeExt;

    // Bounds the virtual screen, the pointer in its centre, the picture's
    // sprite on the GUI's textured effect. A Type whose sprite cannot be made
    // is not listed.
    bool CreateType(QvMouseType*& out, const char* name);
    bool LoadType(QvMouseType*& out, const char* name);
};

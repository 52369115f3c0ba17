#pragma once
// The blinking text caret of the edit boxes: shown for the first half of
// each blink period. Callers place it each frame before drawing it.
//
// Types only, from "GUI/<name>.cur": visible, position, size, blink period,
// colour, the picture's texture.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvCursorSystem;
extern QvCursorSystem QvCursor;
struct QvSpriteType;

struct QvCursorType : QvTypeRecord<QvCursorType, QvNoInst, QvCursorSystem, QvCursor> {
    bool m_bVisible = true;
    QvVec2 m_Position = {0.0f, 0.0f};
    QvVec2 m_Size = {0.0f, 0.0f};
    int32_t m_iBlinkPeriod = 0; // frames
    int32_t m_iBlinkCounter = 0;
    uint32_t m_uColour = 0xFFFFFFFF;
    QvSpriteType* m_pSprite = nullptr;

    ~QvCursorType();

    bool Load();
    bool Save() const;

    void SetSize(float width, float height, int32_t blinkPeriod);
    bool LoadTextureType(const char* name);

    // While visible: the counter runs round the period.
    void Update();
    // While visible and on the first half of the period; a period of 0 or 1
    // never shows.
    void Render();
    bool IsShowing() const { return m_bVisible && m_iBlinkCounter < m_iBlinkPeriod / 2; }
};

struct QvCursorSystem : QvKindSystem<QvCursorSystem, QvCursorType> {
    static constexpr const char* c_szKind = "QvCursor";
    static constexpr auto c_pTypeDir = &QvConfigSystem::CursorTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::CursorTypeExt;

    bool CreateType(QvCursorType*& out, const char* name);
    bool LoadType(QvCursorType*& out, const char* name);
};

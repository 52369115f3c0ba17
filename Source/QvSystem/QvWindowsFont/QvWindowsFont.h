#pragma once
// Text fonts made from an installed typeface by name, height, weight and slant.
// Types are made in code, never looked up by name: every creation is a new
// Type. Any face name gives a font (a substitute face when it is not
// installed). Device resets reach the fonts through their lost and reset
// notifications.
#include "Platform/Fonts/DeviceFont.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvWindowsFontSystem;
extern QvWindowsFontSystem QvWindowsFont;

struct QvWindowsFontType : QvTypeRecord<QvWindowsFontType, QvNoInst, QvWindowsFontSystem, QvWindowsFont> {
    Platform::Fonts::DeviceFont* m_pFont = nullptr;
    int32_t m_iHeight = 0;
    uint32_t m_uWeight = 400;
    bool m_bItalic = false;

    ~QvWindowsFontType();
    bool Create();
    bool Invalidate();
    bool Restore();
};

struct QvWindowsFontSystem : QvKindSystem<QvWindowsFontSystem, QvWindowsFontType> {
    static constexpr const char* c_szKind = "QvWindowsFont";

    // Listed only when the device font was made.
    bool CreateType(QvWindowsFontType*& out, const char* faceName, int32_t height, uint32_t weight, bool italic);
};

// Makes a device font of a face (the window layer's font maker); logs
// "[QvWindows] (CreateWindowsFont) ..." when the device refuses it.
bool QvCreateWindowsFont(Platform::Fonts::DeviceFont*& out, const char* faceName, int32_t height, uint32_t weight,
                         bool italic);

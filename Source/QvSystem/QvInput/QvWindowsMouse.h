#pragma once
// Named cursor images (32 x 32 surfaces with a hot spot) for the patcher
// dialog. Types only; a Type's name is the bitmap's path relative to the
// working directory.
#include <cstdint>

#include "QvSystem/QvTypeInst/QvTypeInst.h"
#include "QvSystem/QvWindows/QvWindows.h"

struct QvWindowsMouseSystem;
extern QvWindowsMouseSystem QvWindowsMouse;

struct QvWindowsMouseType : QvTypeRecord<QvWindowsMouseType, QvNoInst, QvWindowsMouseSystem, QvWindowsMouse> {
    Platform::Graphics::Surface* m_pSurface = nullptr;
    uint32_t m_uHotSpotX = 0;
    uint32_t m_uHotSpotY = 0;

    ~QvWindowsMouseType();
};

struct QvWindowsMouseSystem : QvKindSystem<QvWindowsMouseSystem, QvWindowsMouseType, QvNoInst> {
    static constexpr const char* c_szKind = "QvWindowsMouse";

    // A Type holding the cursor loaded from the file `name`; only a Type whose
    // image loaded joins the list.
    bool CreateType(QvWindowsMouseType*& out, const char* name, uint32_t hotSpotX, uint32_t hotSpotY);
};

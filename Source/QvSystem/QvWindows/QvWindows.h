#pragma once
// The engine's one top-level window and what it does with window messages: the
// class "Quorvast", the window sized and decorated from QvConfig, the message
// pump taking one message per call, and what the window procedure keeps until
// the application takes it (last key, last character, the mouse-button flags).
// Also the cursor in virtual-screen units and the version text of the system
// for the start-up report.
//
// The graphics device owns the hardware cursor; it hands its cursor operations
// over with SetDeviceHooks when it comes up (and clears them when it goes), so
// the window needs no link to it. "The device exists" means the hooks are set.
//
// Main thread only.
#include <cstdint>

#include "Platform/Window/Window.h"

namespace Platform::Graphics {
class Surface;
}

// The cursor operations of the graphics device.
struct QvWindowsDeviceHooks {
    void (*pfnSetCursorPosition)(int32_t x, int32_t y, uint32_t flags) = nullptr;
    bool (*pfnSetCursorProperties)(uint32_t hotSpotX, uint32_t hotSpotY, Platform::Graphics::Surface* surface) = nullptr;
    bool (*pfnShowCursor)(bool show) = nullptr;
    // A 32 x 32 A8R8G8B8 off-screen plain surface in the scratch pool.
    bool (*pfnCreateCursorSurface)(Platform::Graphics::Surface** surface) = nullptr;
    // The whole image, linear filter; pixels of colourKey become transparent.
    bool (*pfnLoadSurfaceFromFile)(Platform::Graphics::Surface* surface, const char* fileName,
                                   uint32_t colourKey) = nullptr;
    void (*pfnReleaseSurface)(Platform::Graphics::Surface* surface) = nullptr;
};

struct QvWindowsSystem {
    static constexpr const char16_t* c_szClassName = u"Quorvast";

    Platform::OSVersionInfo m_OSVersion;
    Platform::WindowClass m_WindowClass;
    uint16_t m_uClassAtom;
    Platform::WindowHandle m_hParentWindow; // used by the input devices when IsChildWindow is set
    Platform::WindowHandle m_hMainWindow;
    Platform::WindowMessage m_Message; // the message taken by the last pump call
    uint32_t m_uiLastKey;              // virtual-key code of the last key-down; 0 when taken
    char16_t m_cLastCharacter;         // UTF-16 unit of the last character message; 0 when taken
    bool m_bCursorVisible;
    bool m_bLeftButtonDown;
    bool m_bRightButtonDown;
    bool m_bMiddleButtonDown;
    bool m_bLeftDoubleClick;
    bool m_bRightDoubleClick;
    bool m_bMiddleDoubleClick;
    QvWindowsDeviceHooks m_Device;

    constexpr QvWindowsSystem();

    // The class atom (0 on failure, which nothing reports). smallIcon may be null.
    uint16_t RegisterWindowClass(const Platform::WindowIcon* smallIcon);
    void OpenWindow(const char16_t* title);
    void DestroyWindow();
    void UnregisterWindowClass();

    // One message: taken, translated and dispatched. False when there was none.
    bool ProcessMessage();
    // Every waiting message.
    void ProcessMessages();
    bool HasQuit() const { return m_Message.uMessage == Platform::WM_QUIT; }

    uint32_t TakeLastKey();
    char16_t TakeLastCharacter();

    // Windowed mode only: the window rectangle again from the configuration.
    void ApplyWindowRect();

    // The cursor in virtual-screen units.
    void GetCursorPosition(float& x, float& y);
    void SetCursorPosition(float x, float y);
    bool SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, Platform::Graphics::Surface* surface);
    void SetCursorVisible(bool visible);
    // A 32 x 32 cursor surface from a bitmap file (opaque black transparent).
    bool LoadMouse(Platform::Graphics::Surface*& surface, const char* fileName);

    void SetDeviceHooks(const QvWindowsDeviceHooks& hooks) { m_Device = hooks; }
    bool HasDevice() const { return m_Device.pfnShowCursor != nullptr; }

    void GetOSVersion();
    const char* GetOSName() const;

    // The style bits the configuration asks for.
    static uint32_t WindowStyle();

    static int64_t WindowProc(Platform::WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);
};

extern QvWindowsSystem QvWindows;

// ---------------------------------------------------------------------------

constexpr QvWindowsSystem::QvWindowsSystem()
    : m_OSVersion{}, m_WindowClass{}, m_uClassAtom(0), m_hParentWindow(nullptr), m_hMainWindow(nullptr),
      m_Message{}, m_uiLastKey(0), m_cLastCharacter(0), m_bCursorVisible(false), m_bLeftButtonDown(false),
      m_bRightButtonDown(false), m_bMiddleButtonDown(false), m_bLeftDoubleClick(false), m_bRightDoubleClick(false),
      m_bMiddleDoubleClick(false), m_Device{} {}

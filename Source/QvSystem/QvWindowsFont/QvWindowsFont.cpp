/*
 * Makes device fonts from typeface names and keeps them usable across resets of the graphics
 * device. CreateType registers two walkers with QvGraph9, stores the font's properties in a new
 * Type and has it build the device font; the walkers later pass a reset on to the Types through
 * Invalidate and Restore.
 */
#include "QvSystem/QvWindowsFont/QvWindowsFont.h"

#include "QvSystem/QvGraph9/QvGraph9.h"

using namespace Platform::Graphics;

QvWindowsFontSystem QvWindowsFont;
QV_REGISTER_LEAK_DUMP(QvWindowsFont, QvLeakOrder_Device + 14);

namespace {

// Character set, precision, quality and pitch as the fonts are asked for.
constexpr uint32_t c_uDefaultCharSet = 1;
constexpr uint32_t c_uOutDefaultPrecis = 0;
constexpr uint32_t c_uAntialiasedQuality = 4;

} // namespace

bool QvCreateWindowsFont(Platform::Fonts::DeviceFont*& out, const char* faceName, int32_t height, uint32_t weight,
                         bool italic) {
    out = nullptr;
    if (Failed(Platform::Fonts::DeviceFont::Create(QvGraph9.m_pD3DDevice, height, 0, weight, 1, italic,
                                                   c_uDefaultCharSet, c_uOutDefaultPrecis, c_uAntialiasedQuality, 0,
                                                   faceName, &out))) {
        // The caller gets null on failure, whatever the creation call left there.
        out = nullptr;
        QvDebug.Message("[QvWindows] (CreateWindowsFont) 'D3DXCreateFont' (for Type \"%s\") failed!", faceName);
        return false;
    }
    return true;
}

QvWindowsFontType::~QvWindowsFontType() {
    if (m_pFont) m_pFont->Release();
}

bool QvWindowsFontType::Create() { return QvCreateWindowsFont(m_pFont, m_szName, m_iHeight, m_uWeight, m_bItalic); }

// Direct3D cannot reset while a font still holds default-pool resources, so this has to come
// before the reset and Restore after it. A Type without a font counts as success.
bool QvWindowsFontType::Invalidate() {
    if (!m_pFont) return true;
    if (Failed(m_pFont->OnLostDevice())) {
        QvDebug.Message("[QvWindowsFont] (Type Invalidate) OnLostDevice \"%s\" failed!", m_szName);
        return false;
    }
    return true;
}

bool QvWindowsFontType::Restore() {
    if (!m_pFont) return true;
    if (Failed(m_pFont->OnResetDevice())) {
        QvDebug.Message("[QvWindowsFont] (Type Restore) OnResetDevice \"%s\" failed!", m_szName);
        return false;
    }
    return true;
}

namespace {
// Plain functions, because the walkers are passed as function pointers without an object.
bool InvalidateWindowsFonts() { return QvWindowsFont.InvalidateTypes(); }
bool RestoreWindowsFonts() { return QvWindowsFont.RestoreTypes(); }
} // namespace

bool QvWindowsFontSystem::CreateType(QvWindowsFontType*& out, const char* faceName, int32_t height, uint32_t weight,
                                     bool italic) {
    QvGraph9.SetResetWalkers(QvGraph9Reset_WindowsFont, &InvalidateWindowsFonts, &RestoreWindowsFonts);
    if (!QvKindSystem::CreateType(out, faceName)) return false;
    // Filled in before Create, which reads them from the Type.
    out->m_iHeight = height;
    out->m_uWeight = weight;
    out->m_bItalic = italic;
    if (!out->Create()) {
        // Gives up the Type already created, so no Type without a font stays behind.
        ReleaseType(out);
        out = nullptr;
        return false;
    }
    return true;
}

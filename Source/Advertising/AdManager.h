#pragma once
// The ad manager: the front door of advertising. It passes a few settings to
// the advertising kit, answers which advert is active in a named slot from the
// active-ads map, and loads advert files into SAdContent records whose pixels
// the surfaces copy into their textures.
//
// Main thread only, except GetActiveAdIDForSlot, which the updater's and the
// validation's jobs may call too (the map has its own lock).
#include <cstdint>
#include <string>

// One frame for a surface: the pixels are the content's, not owned.
struct SAdFrame {
    bool m_bNewFrame = false;
    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;
    const uint32_t* m_pPixels = nullptr;
};

constexpr int32_t AdContent_c_iNameSize = 16;
// Larger files and images are refused before they are read or decoded.
constexpr int32_t AdContent_c_iMaxFileSize = 4 * 1024 * 1024;
constexpr uint32_t AdContent_c_uiMaxImageSide = 1024;

// One advert's content, copied by value where it is passed; the pixels are
// freed by ReleaseAdContent only.
struct SAdContent {
    char m_szName[AdContent_c_iNameSize];
    int32_t m_iAdId;
    uint8_t* m_pFileData;
    int32_t m_iFileSize;
    // The file came from the installation's folder, not the user's downloads.
    bool m_bIsDefault;
    int32_t m_iWidth, m_iHeight;
    // m_iWidth x m_iHeight pixels 0xAARRGGBB, top row first.
    uint32_t* m_pPixels;
};

class CAdManager {
public:
    // "Partner" with the distributor name (the low byte of each character),
    // intervals 0, the virtual screen's size; the frame count and time start
    // again. Always true.
    bool Initialize();
    void Shutdown();

    void SetAdRefreshInterval(uint32_t interval);
    void SetReportInterval(uint32_t interval);
    void SetScreenResolution(uint32_t width, uint32_t height);

    // Once per match frame: counts it and keeps its length in seconds.
    void Update();

    // Null for content without pixels; the record is overwritten by the next
    // call.
    SAdFrame* GetAdFrame(SAdContent content);

    // Queues the installation-error message at the first of the installed
    // default files that is missing.
    void CheckDefaultFiles();

    void OnGameStateChange() {}
    void ReportVisibility(const SAdContent&, int32_t, float, float) {}
    bool OnLogIn() { return true; }

    uint32_t GetFrameCount() const { return m_uiFrameCount; }
    float GetFrameSeconds() const { return m_fFrameSeconds; }

private:
    SAdFrame m_Frame;
    uint32_t m_uiFrameCount = 0;
    uint32_t m_uiLastUpdateMs = 0;
    float m_fFrameSeconds = 0.0f;
};

extern CAdManager AdManager;

// The eleven files the installation's "Advertising" folder must hold.
constexpr int32_t AdManager_c_iNumDefaultFiles = 11;
extern const char* const AdManager_c_aszDefaultFiles[AdManager_c_iNumDefaultFiles];

// Loads "<slot>.png" from the user's "Advertising" folder, else from the
// installation's (the default flag set); true when the content has pixels.
// Files over AdContent_c_iMaxFileSize and images over 1024 x 1024 pixels give
// none.
bool LoadAdContent(SAdContent& content, const char* slotName, int32_t adId);
// Frees the pixels; always true.
bool ReleaseAdContent(SAdContent& content);
// The slot's id in the active-ads map; 0 while the map is not ready or for a
// slot it does not hold (reported once per run).
int32_t GetActiveAdIDForSlot(std::string slotName);
// Lets the once-per-run report be made again (tests).
void ForgetUnknownSlotReport();

/*
 * Forwards settings to the advertising kit, times frames and turns a slot name into an ad id or a
 * decoded image. LoadAdContent checks the name, opens the user's file or else the installed one,
 * reads it within a size limit and decodes it into a pixel array that the record owns. GetAdFrame
 * lends those pixels out, and ReleaseAdContent ends their life.
 */
#include "Advertising/AdManager.h"

#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdvertisingNeighbours.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsSystem.h"
#include "Application/Utilities/Utf8.h"
#include "Platform/AdKit/AdKit.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Graphics/Image/ImageFile.h"
#include "QvSystem/QvConfig/QvConfig.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

CAdManager AdManager;

// The slot table's names less SplashScreen, HalfTimeMovie and FullTimeMovie, which are not checked
// for here.
const char* const AdManager_c_aszDefaultFiles[AdManager_c_iNumDefaultFiles] = {
    "Banner.png",    "ScoreBoard.png", "Pitch.png",     "AdBoard01.png", "AdBoard02.png", "AdBoard03.png",
    "AdBoard04.png", "AdBoard05.png",  "AdBoard06.png", "AdBoard07.png", "AdBoard08.png",
};

namespace {

// Atomic because worker jobs may look slots up at the same time as the main thread.
std::atomic<bool> g_bUnknownSlotReported{false};

// Slot names become file names: letters, digits and '_' only.
bool IsSlotFileName(const char* name) {
    if (!name || !*name) return false;
    size_t n = 0;
    for (; name[n]; ++n) {
        const char c = name[n];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    // At most 15 characters, so the name and its terminator fit m_szName uncut.
    return n < (size_t)AdContent_c_iNameSize;
}

// The file's bytes when there are at most AdContent_c_iMaxFileSize; the size
// is answered whenever the file could be measured.
bool ReadAdFile(FILE* file, std::vector<uint8_t>& bytes, int32_t& size) {
    bool ok = false;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long length = std::ftell(file);
        if (length >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            // The size is reported even for a file that is refused next, held to the int32_t
            // maximum.
            size = length > 0x7FFFFFFFL ? 0x7FFFFFFF : (int32_t)length;
            // An empty file is refused as well as one over the limit.
            if (length > 0 && length <= AdContent_c_iMaxFileSize) {
                bytes.resize((size_t)length);
                ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
            }
        }
    }
    // Closes the file on every path, so the caller must not use it again.
    std::fclose(file);
    return ok;
}

} // namespace

bool CAdManager::Initialize() {
    VN_AddKeyValuePair("Partner", ToNarrowTempString(AdManagerSettings.m_szDistributorName));
    VN_SetAdRefreshInterval(0);
    VN_SetReportInterval(0);
    VN_SetScreenResolution((uint32_t)QvConfig.VirtualScreenWidth, (uint32_t)QvConfig.VirtualScreenHeight);
    m_uiFrameCount = 0;
    m_fFrameSeconds = 0.0f;
    // Starts the clock here, so the first Update measures from this call.
    m_uiLastUpdateMs = Platform::TimeMilliseconds();
    return true;
}

void CAdManager::Shutdown() { VN_Shutdown(1); }

void CAdManager::SetAdRefreshInterval(uint32_t interval) { VN_SetAdRefreshInterval(interval); }

void CAdManager::SetReportInterval(uint32_t interval) { VN_SetReportInterval(interval); }

void CAdManager::SetScreenResolution(uint32_t width, uint32_t height) { VN_SetScreenResolution(width, height); }

void CAdManager::Update() {
    const uint32_t now = Platform::TimeMilliseconds();
    ++m_uiFrameCount;
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to 0x10
    // gives 32 ms, or 0.032 s.
    m_fFrameSeconds = (float)(now - m_uiLastUpdateMs) * 0.001f;
    m_uiLastUpdateMs = now;
}

// The copied record still points at the caller's pixels, so the frame is usable only until they
// are released.
SAdFrame* CAdManager::GetAdFrame(SAdContent content) {
    if (!content.m_pPixels) return nullptr;
    m_Frame.m_bNewFrame = false;
    m_Frame.m_iWidth = content.m_iWidth;
    m_Frame.m_iHeight = content.m_iHeight;
    m_Frame.m_pPixels = content.m_pPixels;
    return &m_Frame;
}

void CAdManager::CheckDefaultFiles() {
    for (const char* name : AdManager_c_aszDefaultFiles) {
        if (Platform::FileExistsNoCase(std::string("Advertising/") + name)) continue;
        if (AdvertisingNeighbourFilled(AdvertisingNeighbours.QueueInstallationError))
            AdvertisingNeighbours.QueueInstallationError();
        // Stops at the first missing file, so one call queues at most one message.
        return;
    }
}

bool LoadAdContent(SAdContent& content, const char* slotName, int32_t adId) {
    // Clears the record without freeing pixels it may hold, so a loaded record has to go through
    // ReleaseAdContent before it is loaded again.
    std::memset(&content, 0, sizeof content);
    if (slotName) std::snprintf(content.m_szName, sizeof content.m_szName, "%s", slotName);
    content.m_iAdId = adId;
    // The name is checked before it becomes part of a path; on refusal the record keeps its name
    // and id but has no pixels.
    if (!IsSlotFileName(slotName)) return false;
    const std::string file = std::string(slotName) + ".png";

    FILE* opened = nullptr;
    if (const char16_t* appData = GetAppDataPath())
        opened = Platform::OpenFileNoCase(WStringToUTF8(appData) + "/Advertising/" + file, "rb");
    // Falls back only when the user's file cannot be opened; one that opens but fails to read or
    // decode gives no pixels.
    if (!opened) {
        content.m_bIsDefault = true;
        opened = Platform::OpenFileNoCase("Advertising/" + file, "rb");
    }
    if (!opened) return false;

    std::vector<uint8_t> bytes;
    if (!ReadAdFile(opened, bytes, content.m_iFileSize)) return false;
    content.m_pFileData = bytes.data();
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    const bool decoded = Platform::Graphics::DecodeImageFromMemory(
        bytes.data(), bytes.size(), (uint64_t)AdContent_c_uiMaxImageSide * AdContent_c_uiMaxImageSide, width, height,
        pixels);
    // The bytes belong to a local vector, so the record must not keep their address.
    content.m_pFileData = nullptr;
    if (!decoded) return false;
    content.m_pPixels = new uint32_t[pixels.size()];
    std::memcpy(content.m_pPixels, pixels.data(), pixels.size() * sizeof(uint32_t));
    content.m_iWidth = (int32_t)width;
    content.m_iHeight = (int32_t)height;
    return true;
}

bool ReleaseAdContent(SAdContent& content) {
    delete[] content.m_pPixels;
    // Makes a second release of this record harmless; other copies of it still hold the old
    // address, so only one copy may be released.
    content.m_pPixels = nullptr;
    return true;
}

int32_t GetActiveAdIDForSlot(std::string slotName) {
    int32_t adId = 0;
    size_t entries = 0;
    // A map that is not ready also gives 0, but without a report.
    if (ActiveAdMap.LookUp(slotName, adId, entries) != CActiveAdMap::ELookUp::Unknown) return adId;
    // exchange returns the previous value, so only one of several threads arriving together makes
    // the report.
    if (!g_bUnknownSlotReported.exchange(true))
        ReportAdSystemEvent("adSlotName " + slotName + " not recognized! " + std::to_string(entries) +
                            " entries in map");
    return 0;
}

void ForgetUnknownSlotReport() { g_bUnknownSlotReported.store(false); }

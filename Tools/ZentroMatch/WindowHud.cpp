#include "WindowHud.h"

#include <cstring>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "MatchRunner.h"
#include "Overlay/Banners/Banners.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Overlay/MatchNotices/MatchNotices.h"
#include "Overlay/Scoreboard/Scoreboard.h"
#include "Platform/Audio/Audio.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSound/QvSound.h"

namespace WindowHud {

namespace {

bool s_bOpen = false;
bool s_bOwnSound = false;
Platform::AudioBackend s_eAudioBackend{};

bool Make(std::string& error) {
    // The widget templates load their sounds: a silent device until the
    // match's own sounds take it over.
    if (!QvSound.m_pDevice) {
        s_eAudioBackend = Platform::CurrentAudioBackend();
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        if (!QvSound.InitSystem()) {
            Platform::SetAudioBackend(s_eAudioBackend);
            error = "the sound system could not be started";
            return false;
        }
        s_bOwnSound = true;
    }
    if (!CreateUIGlyphFont()) {
        error = "the UI font could not be made";
        return false;
    }
    if (!UIComponentFactory.Create()) {
        ReleaseUIGlyphFont();
        error = "the widget templates could not be made";
        return false;
    }
    // Without the table the texts show the look-up's failure text.
    CMainStringTable::Load();
    return true;
}

} // namespace

bool Open(const std::string& gameTree, std::string& error) {
    Close();
    std::string root = gameTree.empty() ? MatchRunner_DefaultGameTree() : gameTree;
    if (root.back() != '/') root += '/';
    if (root.size() >= sizeof QvConfig.ApplicationReadPath) {
        error = "the game tree's path is too long: " + root;
        return false;
    }
    // The match sets the read path only when it starts.
    char saved[sizeof QvConfig.ApplicationReadPath];
    std::memcpy(saved, QvConfig.ApplicationReadPath, sizeof saved);
    std::memcpy(QvConfig.ApplicationReadPath, root.c_str(), root.size() + 1);
    const bool made = Make(error);
    std::memcpy(QvConfig.ApplicationReadPath, saved, sizeof saved);
    if (!made) return false;
    InstallHudOverlays();
    InstallScoreboard();
    InstallBanners();
    InstallMatchNotices();
    s_bOpen = true;
    return true;
}

void Close() {
    if (!s_bOpen) return;
    CMainStringTable::Release();
    UIComponentFactory.Destroy();
    ReleaseUIGlyphFont();
    if (s_bOwnSound) {
        QvSound.ReleaseSystem();
        Platform::SetAudioBackend(s_eAudioBackend);
        s_bOwnSound = false;
    }
    s_bOpen = false;
}

} // namespace WindowHud

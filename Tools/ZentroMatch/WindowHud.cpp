/*
 * Brings up what the heads-up display over a drawn match needs and takes it down again. Open first
 * closes an earlier bring-up, points the config's read path at the game tree just while Make loads
 * the parts, and then installs the overlays. The statics record what was made here, so that Close
 * gives back the sound system and the pointer only if they came from this code. Close does nothing
 * until an Open has got through to its end. Swapping the radar's camera is a separate step that
 * replaces the scanner row's render call.
 */
#include "WindowHud.h"

#include <cstring>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Camera/FsCamera.h"
#include "MatchRunner.h"
#include "Overlay/Banners/Banners.h"
#include "Overlay/ChatText/ChatText.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Overlay/MatchNotices/MatchNotices.h"
#include "Overlay/Scanner/Scanner.h"
#include "Overlay/Scoreboard/Scoreboard.h"
#include "Platform/Audio/Audio.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvSound/QvSound.h"

namespace WindowHud {

namespace {

bool s_bOpen = false;
// True once Make has started the sound system itself; a device that was already there is used as
// it is and Close leaves it running.
bool s_bOwnSound = false;
// Made and released here, and lent to QvGUI while the display is open.
QvMouseType* s_pMouse = nullptr;
// The backend in force before the switch to the null one; it has a meaning only while s_bOwnSound
// is true or the start is being undone.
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
    // The pointer a replay's viewer works the panel with; the window moves it.
    if (!QvGUI.m_pMouse && QvMouse.CreateType(s_pMouse, "Mouse")) {
        // A missing texture is only logged: the pointer is still sized and handed to the GUI.
        if (!s_pMouse->LoadTextureType("UI/MousePointer")) QvDebug.Output("[WindowHud] no pointer texture\n");
        s_pMouse->SetSizeAndHotSpot(16.0f, 32.0f, 0.0f, 0.0f);
        QvGUI.m_pMouse = s_pMouse;
    }
    return true;
}

} // namespace

bool Open(const std::string& gameTree, std::string& error) {
    Close();
    std::string root = gameTree.empty() ? MatchRunner_DefaultGameTree() : gameTree;
    if (root.back() != '/') root += '/';
    // The copy below also needs room for the closing zero, hence >= and not >. Were the array 256
    // bytes, a path of 255 characters with its slash would fit and one of 256 would be refused.
    if (root.size() >= sizeof QvConfig.ApplicationReadPath) {
        error = "the game tree's path is too long: " + root;
        return false;
    }
    // The match sets the read path only when it starts.
    char saved[sizeof QvConfig.ApplicationReadPath];
    std::memcpy(saved, QvConfig.ApplicationReadPath, sizeof saved);
    std::memcpy(QvConfig.ApplicationReadPath, root.c_str(), root.size() + 1);
    const bool made = Make(error);
    // Put back before the result is looked at, so a failed Make leaves the caller's path unchanged
    // too.
    std::memcpy(QvConfig.ApplicationReadPath, saved, sizeof saved);
    if (!made) return false;
    InstallHudOverlays();
    InstallScoreboard();
    InstallBanners();
    InstallChatText();
    InstallMatchNotices();
    s_bOpen = true;
    return true;
}

void Close() {
    if (!s_bOpen) return;
    CMainStringTable::Release();
    if (s_pMouse) {
        // Cleared first so the GUI does not keep a released pointer, and only if it is still this
        // one: a pointer set by someone else stays.
        if (QvGUI.m_pMouse == s_pMouse) QvGUI.m_pMouse = nullptr;
        s_pMouse->Release();
        s_pMouse = nullptr;
    }
    UIComponentFactory.Destroy();
    ReleaseUIGlyphFont();
    if (s_bOwnSound) {
        QvSound.ReleaseSystem();
        Platform::SetAudioBackend(s_eAudioBackend);
        s_bOwnSound = false;
    }
    s_bOpen = false;
}

void DrawRadarFromMainCamera() {
    HudOverlayRow(eHud_Scanner).Render = [] {
        // Set and put back without telling the scene: nothing else of the
        // frame sees the borrowed camera.
        QvCameraInst* const current = QvCamera.m_pCurrentInst;
        // With no main game camera the radar simply draws from the current one.
        if (QvCameraInst* main = FsCamera.MainGameCamera()) QvCamera.m_pCurrentInst = main;
        Scanner.Render();
        QvCamera.m_pCurrentInst = current;
    };
}

} // namespace WindowHud

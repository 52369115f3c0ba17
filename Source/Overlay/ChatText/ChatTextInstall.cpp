/*
 * Fills in the function tables through which the chat overlay and the rest of the game reach each
 * other, without either side including the other's code. The first half gives ChatTextNeighbours
 * its answers from the participants, key bindings, log-in and sound objects. The second half
 * points the message, replay, control, camera, match and front-end tables at the global ChatText.
 * The lambdas capture nothing and look up the global objects when called, so installing reads no
 * game state; it has to run before any of these entries is used.
 */
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InactivityMonitor.h"
#include "Control/HumanControl/KeyBindings.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/TextCommand.h"
#include "Network/LogIn/LogIn.h"
#include "Overlay/ChatText/ChatText.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvWindows/QvWindows.h"

void InstallChatText() {
    SChatTextNeighbours& n = ChatTextNeighbours;
    n.IsIgnored = [](const char16_t* name) { return IgnoreList.IsIgnored(name); };
    n.IsSpectating = [] { return ParticipantServices.IsSpectating(); };
    n.IsInSelectedShirt = [] { return MessageServices.IsLocalUserInSelectedShirt(); };
    n.IsGameMenuOpen = [] { return Game.IsInMatchMenuOpen(); };
    n.IsResimulating = [] { return Replay.IsResimulating(); };
    n.LocalTeam = [] { return LocalHumanControl.LocalTeam(); };
    n.LocalPlayer = [] { return LocalHumanControl.LocalPlayer(); };
    n.LastKey = [] { return Game.LastKey(); };
    n.ClearLastKey = [] { Game.ClearLastKey(); };
    n.IsControlDown = [](int32_t control) { return KeyBindings.IsControlDown(control); };
    // Not a chat room's line: no session index.
    n.ProcessText = [](const char16_t* text) { return TextCommand.ProcessText(-1, text); };
    n.LogInPlayerID = [] { return LogIn.GetPlayerID(); };
    n.LogInUserName = [] { return LogIn.GetUserName(); };
    // The pump comes first because the character of a pressed key arrives as a window message of
    // its own. Taking the last character before pumping could leave that one to turn up later as
    // typed text.
    n.DropTypedCharacter = [] {
        QvWindows.ProcessMessage();
        QvWindows.TakeLastCharacter();
    };
    n.ResetInactivity = [] { InactivityMonitor.ClearCounts(); };
    n.PlayNewLineSound = [] { UICommon.PlayUISound(CUICommon::eSound_NewChatText); };
    n.PlayFailSound = [] { UICommon.PlayFailSound(); };
    n.FindText = [](const char16_t* key) { return MainFastFindString(key); };
    n.ScreenOffsetX = [] { return QvConfig.VirtualScreenOffsetX; };

    MessageServices.AddChatText = [](int32_t team, int32_t player, const char16_t* text, bool teamOnly) {
        ChatText.AddChatText(team, player, text, teamOnly);
    };
    MessageServices.SetSpectatorName = [](int32_t id, const char16_t* name) { ChatText.AddSpectatorName(id, name); };
    MessageServices.SetSpectatorText = [](int32_t id, const char16_t* text) { ChatText.AddSpectatorText(id, text); };
    MessageServices.AddPlayerText = [](int32_t team, int32_t player, const char16_t* text) {
        ChatText.AddPlayerText(team, player, text);
    };
    // The replay panel's restart calls this entry too, so lines of the earlier run do not stay on
    // screen when playback begins again.
    ReplayServices.ResetChatText = [] { ChatText.Reset(); };
    ControlNeighbours.IsChatInputOpen = [] { return ChatText.IsInputOpen(); };
    FsCameraNeighbours.IsChatInputOpen = [] { return ChatText.IsInputOpen(); };
    MatchPresentationServices.UpdateChatText = [] { ChatText.Update(); };
    MatchPresentationServices.RenderChatInput = [] { ChatText.RenderInput(); };
    // Hands out a pointer into the live settings, not a copy, so the caller sees later edits of
    // the first phrase.
    UserInterfaceNeighbours.FirstQuickChatPhrase = [] {
        return static_cast<const char16_t*>(ChatTextSettings.m_aPhrases[0].szText);
    };
    UserInterfaceNeighbours.LoadQuickChatPhrases = [] { ChatText.LoadQuickChatPhrases(); };

    // The row carries set-up, release and texts; the per-frame update and the input box go through
    // MatchPresentationServices above.
    SHudOverlayRow& row = HudOverlayRow(eHud_ChatText);
    row.Init = [] { return ChatText.Init(); };
    row.Release = [] { ChatText.Release(); };
    // The spectator chat switch is read from the settings here, so a changed setting reaches the
    // overlay when Localise runs.
    row.Localise = [] {
        ChatText.Localise();
        ChatText.AllowSpectatorChat(UserInterfaceSettings.m_bCanShowSpectatorChat);
    };
}

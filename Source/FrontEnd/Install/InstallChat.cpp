/*
 * Points the chat rooms' error and room events at the dialog and the screen manager, then installs
 * the chat view and the chat screens.
 */
#include "InstallChat.h"

#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/Chat/ChatScreen.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Game.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "Network/Chat/ChatRoom.h"

void InstallChatFrontEnd() {
    ChatRoomNeighbours.QueueError = [](const char16_t* title, const char16_t* text) {
        GeneralDialog.QueueError(title, text);
    };
    ChatRoomNeighbours.OnChatRoomJoined = [] { ScreenManager.OnChatRoomJoined(); };
    ChatRoomNeighbours.OnChatRoomCreated = [] { ScreenManager.OnChatRoomCreated(); };
    UserInterfaceNeighbours.LocaliseChatRoom = [] { ChatRoom.Localise(); };
    InstallChatRoomView();
    InstallChatScreens();
    // A spectator has entered the game too, so entry alone would count someone who only watches as
    // playing.
    ChatRoomViewNeighbours.IsLocalUserPlayingMatch = [] { return Game.IsGameEntered() && !IsLocalUserSpectating(); };
}

#include "InstallChat.h"

#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/Chat/ChatRoom.h"

void InstallChatFrontEnd() {
    ChatRoomNeighbours.QueueError = [](const char16_t* title, const char16_t* text) {
        GeneralDialog.QueueError(title, text);
    };
    ChatRoomNeighbours.OnChatRoomJoined = [] { ScreenManager.OnChatRoomJoined(); };
    ChatRoomNeighbours.OnChatRoomCreated = [] { ScreenManager.OnChatRoomCreated(); };
    UserInterfaceNeighbours.LocaliseChatRoom = [] { ChatRoom.Localise(); };
}

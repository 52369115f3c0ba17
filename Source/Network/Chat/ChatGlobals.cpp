/*
 * Defines the two shared chat objects; ChatClient is constructed before ChatRoom.
 */
#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"

CChatClient ChatClient;
CChatRoom ChatRoom;

#pragma once
// What the chat rooms ask of the front end: the error dialog and the chat
// screen's hooks. InstallFrontEnd calls it.
void InstallChatFrontEnd();

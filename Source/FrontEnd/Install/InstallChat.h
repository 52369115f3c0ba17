#pragma once
// What the chat rooms ask of the front end (the error dialog and the chat
// screen's hooks) and the language change's call of theirs. InstallFrontEnd
// calls it.
void InstallChatFrontEnd();

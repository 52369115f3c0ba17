#pragma once
// The half-time and full-time screens' game chat: the pre-game's chat input
// in their dialogs, their view of the game chat's lines (the participants
// are InstallFrontEnd's) and the chat view's scroll of new lines onto their
// bars. InstallFrontEnd calls it.
void InstallBreakChat();

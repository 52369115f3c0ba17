#pragma once
// Points the seams that wait for the game peer (the lower network pieces,
// the message window, the in-match messages, the replay, the slots and the
// team records) at it, and fills what the game peer asks of the match, the
// settings, the reports, the play log and the debug display. Start-up and
// the match node call it once.
void InstallGamePeer();
// The snapshot's blocks: the slots' transfers receive through the game peer,
// send through its windows and hand the reassembled packet to it (part of
// InstallGamePeer).
void InstallBlockTransfer();

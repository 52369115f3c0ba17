#pragma once
// Points what the game peer asks of the dedicated server's session client
// (its session joined, packet 130) at GSClient, and fills the session
// client's own neighbours: reports through ErrorReporter, the local player's
// id as the game peer knows it. Start-up and the match node call it once.
// The beep stays unfilled: the application has no debug beep.
void InstallGSClient();

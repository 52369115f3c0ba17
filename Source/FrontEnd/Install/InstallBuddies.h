#pragma once
// Fills the instant messages' front-end entries: the general dialog, the
// server-operation queue and the log-in screen.
void InstallBuddiesFrontEnd();

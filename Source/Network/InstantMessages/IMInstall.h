#pragma once
// Points the chat rooms', the master client's and the log-in's seams at the
// buddy lists, the instant messages and the chat commands.
class CMasterClient;

void InstallBuddiesAndMessages(CMasterClient* client);

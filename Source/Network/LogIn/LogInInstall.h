#pragma once
// Points what waits for the log-in record and the session at them, and the
// log-in and the session at the master client.
class CMasterClient;

void InstallLogIn(CMasterClient* client);

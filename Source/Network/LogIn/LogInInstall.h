#pragma once
// Points what waits for the log-in record and the session at them, and the
// log-in and the session at the master client.
class CMasterClient;

void InstallLogIn(CMasterClient* client);

// The player's country code from the log-in record, terminated; the buffer
// holds it until the next call on the same thread.
const char* CountryCode();

#pragma once
// Points the game list's join entries (BeginJoin, the join result) and the
// game peer's join entries (connection-log flags, the host's address, the
// pending log) at the connector. Start-up calls it with the master client.
void InstallPeerConnector();

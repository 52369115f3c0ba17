#pragma once
// Points the game list's join entries (BeginJoin, the join result) and the
// game peer's join entries (connection-log flags, the host's address, the
// pending log) at the connector, and the join's question about the chat
// client at it. Network start-up calls it with the master client's install.
void InstallPeerConnector();

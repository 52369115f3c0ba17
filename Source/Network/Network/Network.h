#pragma once
// The network side of the client as a whole: started once before the front
// end (after the settings), updated once per frame from the front-end loop
// and the match loop, shut down once at exit, after which no network object
// may be used. Main thread only.
#include "Network/MasterClient/MasterClient.h"
#include "Network/PeerFactory/PeerFactory.h"

namespace Network {

// In order: the debug sound queue, the socket-peer factory, the master
// session, the game peer, the instant-message client, the game list, the
// master client, the chat client (false stops here, before the
// dedicated-server session client gets its transport instance), the
// dedicated-server session client. False stops the program's start.
bool Initialize();
// The part of the start-up that links to no server and writes no file: the
// socket-peer factory, the master session and the game peer (false when the
// game peer could not be made). Initialize runs it; a headless match node
// runs it alone.
bool InitializeGamePeer();
// The debug sound queue, the master client, the chat client, the chat room,
// the game peer.
void Update();
// The debug sound queue, the game peer's slots, the chat room, the
// dedicated-server session client, the game list, the chat client, the
// master client.
void Shutdown();

// Each chat step by name as it is about to run ("ChatClient.Initialize",
// "ChatRoom.Update", ...), for tests of the order; null: nobody listens.
using StepObserver = void (*)(const char* step);
void SetStepObserver(StepObserver observer);

} // namespace Network

// The master client that network start-up initialises; it links to the
// server of the settings MasterServerHostName and MasterServerPort.
extern CMasterClient MasterClient;
// The eight spare socket peers, freed at network start-up.
extern CPeerFactory PeerFactory;

// Fills what waits for the master client, the dedicated-server session
// client and the internet simulator (the game list's, the game peer's and
// the play log's seams among them). Start-up calls it once, before
// Network::Initialize.
void InstallNetwork();
// The online match loop's message window and network step (Network::Update);
// InstallNetwork fills them too.
void InstallMatchLoopNetwork();

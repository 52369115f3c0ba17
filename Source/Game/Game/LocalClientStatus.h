#pragma once
// The local user's client state as the other peers of an online match see it:
// the match driver announces it at each milestone (loading, syncing, ready to
// pick a shirt or fetching the running match once the clock is in step,
// playing, back to ready at the end of a match, gone when leaving). Every
// peer keeps the announced states in ClientStatus; the host's frame loop waits
// for the ones still loading.
#include <cstdint>

class CLocalClientStatus {
public:
    // The visit to an online match begins: the user is loading it.
    void OnPrepareGame();
    // A new match: the synced state is to be announced again.
    void ResetForMatch();
    // The frame synchronisation starts over: the state announced once the
    // clock is in step goes out again then.
    void ForgetSyncedAnnounced() { m_bSyncedSent = false; }
    // Once per frame of an online match.
    void Update(bool clockSynced);
    // A late joiner's state record is restored: ready, and everybody asked
    // for their states.
    void OnJoinStateRecordApplied();
    void OnEndGame();
    // The user leaves the session while the game peer is still connected.
    void OnLeaveGame();

private:
    bool m_bSyncingSent = false;
    bool m_bSyncedSent = false;
};

extern CLocalClientStatus LocalClientStatus;

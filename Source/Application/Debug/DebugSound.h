#pragma once
// The debug sound player: the connection code asks it to play a named
// sound at its events ("direct", "reverse", "ice", "join", "joinSuccess",
// "joinTimedOut", "joinFailed", "disconnected", "kickedPeer", "kicked"), and
// it queues nothing. The queue runs as it would, one play at a time.
// Main thread only.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

struct QvSoundType;

struct DebugSoundSystem {
    static constexpr const char* c_szFolder = "Debug/";
    static constexpr int32_t c_iCountdown = 10;

    struct SPending {
        QvSoundType* pSound;
        bool bStarted;
        int32_t iCountdown;
    };

    void Init();
    // Once per network update.
    void Update();
    // Releases every loaded sound and switches off.
    void ReleaseAssets();
    // Plays nothing.
    void Play(const char* eventName);

    bool IsEnabled() const { return m_bEnabled; }
    size_t GetPendingCount() const { return m_Queue.size(); }

    std::map<std::string, QvSoundType*> m_Sounds;
    std::deque<SPending> m_Queue;
    bool m_bEnabled = false;
};

extern DebugSoundSystem DebugSound;

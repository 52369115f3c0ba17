/*
 * Update works on the front entry alone: one call starts its sound, and later calls count it down
 * until it may leave.
 */
#include "Application/Debug/DebugSound.h"

#include "QvSystem/QvSound/QvSound.h"

DebugSoundSystem DebugSound;

void DebugSoundSystem::Init() { m_bEnabled = true; }

void DebugSoundSystem::Play(const char* /*eventName*/) {}

void DebugSoundSystem::Update() {
    if (m_Queue.empty()) return;
    SPending& front = m_Queue.front();
    if (!front.bStarted) {
        if (front.pSound) front.pSound->Play3D({0.0f, 0.0f, 0.0f}, 0, 0, false);
        front.bStarted = true;
        return;
    }
    // From a countdown of 10, the eleventh call after the start gives -1, the earliest the entry
    // can go.
    --front.iCountdown;
    const bool playing = front.pSound && front.pSound->IsAnySlotPlaying();
    if (front.iCountdown < 0 && !playing) m_Queue.pop_front();
}

void DebugSoundSystem::ReleaseAssets() {
    m_Queue.clear();
    for (auto& entry : m_Sounds)
        if (entry.second) entry.second->Release();
    m_Sounds.clear();
    m_bEnabled = false;
}

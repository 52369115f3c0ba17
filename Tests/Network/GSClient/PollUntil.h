#pragma once
// Runs step until done holds or a generous deadline passes (a wait for real
// sockets, never a sleep that decides the result).
#include <chrono>
#include <functional>
#include <thread>

inline bool PollUntil(const std::function<void()>& step, const std::function<bool()>& done, int timeoutSeconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

#pragma once
// The outgoing message window: what this peer sends during one frame is
// collected here (with the game peer's sequence number of each message) and
// leaves, delta-coded and bit-packed, as one reliable batch packet when the
// window is closed at the end of the frame.
#include <cstdint>

#include "Network/Message/MessageCompressor.h"
#include "Network/Message/MessageWindowServices.h"

class IMessageWindow {
public:
    virtual void Reset() = 0;
    virtual void Open() = 0;
    virtual void Close(SGamePeerAddress address, CMessageCompressor* compressor, uint32_t target) = 0;
    virtual bool Insert(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize, const void* data,
                        uint32_t sequence) = 0;

protected:
    ~IMessageWindow() = default;
};

class CMessageWindow : public IMessageWindow {
public:
    static constexpr int32_t c_iMaxEntries = 256;

    CMessageWindow();

    void Reset() override {}
    // Starts collecting. Entries a dedicated-server game's host could not
    // send yet stay for the next batch.
    void Open() override;
    // Sends the collected entries as one batch: 200 to every peer when the
    // address is unassigned, else 201 with target (the receiver's player id)
    // to that address. compressor null: the global compressor.
    void Close(SGamePeerAddress address, CMessageCompressor* compressor, uint32_t target) override;
    // False when the window is full or the arguments are out of range.
    bool Insert(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize, const void* data,
                uint32_t sequence) override;

    bool IsOpen() const { return m_bIsOpen; }
    int32_t Count() const { return m_iCount; }
    const SMessageWindowEntry& Entry(int32_t index) const { return m_aEntries[index]; }

    // Off by default: logs full windows and every batch to the process log.
    static void SetDebug(bool on) { s_bDebug = on; }

private:
    bool IsWaitingForDedicatedServer() const;

    static bool s_bDebug;

    uint32_t m_uiGuard1;
    bool m_bIsOpen;
    bool m_bHeld; // the last close kept the entries for a later batch
    SMessageWindowEntry m_aEntries[c_iMaxEntries];
    int32_t m_iCount;
    uint32_t m_uiGuard2;
};

// Everything this peer sends to all its peers goes through these two.
extern CMessageWindow MessageWindow;
extern CMessageCompressor MessageCompressor;

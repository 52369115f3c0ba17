#pragma once
// The interface of the socket peer layer, in the order of its operations.
#include "Network/NetPeer/NetPeer.h"

#include <cstdint>
#include <string>

class IPeerInterface {
public:
    virtual bool IsActive() = 0;
    // `unused` is taken and ignored.
    virtual bool Initialize(int maxConnections, uint16_t localPort, int unused, int protocol, uint32_t agentId,
                            const char* rendezvousHost, uint16_t rendezvousPort) = 0;
    virtual bool ConnectByAddress(uint32_t address, uint16_t port, uint32_t peerAgentId) = 0;
    virtual bool Connect(const char* host, uint16_t port, uint32_t peerAgentId) = 0;
    virtual bool IsConnected(uint32_t address, uint16_t port) = 0;
    virtual void Shutdown() = 0;
    virtual bool CloseConnection(uint32_t address, uint16_t port) = 0;
    virtual bool Send(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) = 0;
    virtual bool SendUnreliable(const uint8_t* data, uint32_t length, uint32_t address, uint16_t port) = 0;
    virtual SNetPacket* Receive() = 0;
    virtual void DeallocatePacket(SNetPacket* packet) = 0;
    virtual void SetOption(uint8_t pingOption) = 0;
    virtual int GetPing(uint32_t address, uint16_t port) = 0;
    virtual CNetPeer* GetNetPeer() = 0;
    virtual uint32_t GetLocalAddress() = 0;
    virtual uint16_t GetLocalPort() = 0;
    // count: in, the array's room; out, the connections written.
    virtual bool GetConnectionList(SNetAddress* list, int* count) = 0;
    virtual int GetNumberOfConnections() = 0;
    virtual std::string GetErrorText() = 0;
    virtual void SetExceptionNotifier(IExceptionNotifier* notifier) = 0;
    // Address and port at once.
    virtual void GetLocalAddress(uint32_t& address, uint16_t& port) = 0;
    virtual ~IPeerInterface() = default;
};

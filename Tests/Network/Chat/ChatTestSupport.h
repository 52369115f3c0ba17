#pragma once
// A chat client on an in-process transport, linked as the chat server's
// hand-over leaves it (connected), with a session of its own, and the
// records the chat server would send.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Session/Session.h"
#include "TestSupport/ChatLink.h"
#include "TestSupport/RecordingTransportPeer.h"

namespace ChatTest {

using Bytes = std::vector<uint8_t>;

// A record as the wire has it, little-endian.
struct SRecord {
    Bytes b;
    explicit SRecord(uint8_t id) : b{id} {}
    SRecord& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    SRecord& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
    SRecord& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    SRecord& Zero(size_t n) {
        b.insert(b.end(), n, 0);
        return *this;
    }
    // The units, then zeros up to the field's size.
    SRecord& Wide(const std::u16string& s, size_t units) {
        for (size_t i = 0; i < units; ++i) U16(i < s.size() ? s[i] : 0);
        return *this;
    }
    SRecord& WideZ(const std::u16string& s) { return Wide(s, s.size() + 1); }
    SRecord& Narrow(const std::string& s, size_t n) {
        for (size_t i = 0; i < n; ++i) U8(i < s.size() ? uint8_t(s[i]) : 0);
        return *this;
    }
    operator Bytes() const { return b; }
};

class CFakeSession final : public ISessionInterface {
public:
    void Reset() override { m_iID = -1; }
    bool AddObserver(ISessionObserver* observer) override {
        m_pObserver = observer;
        return true;
    }
    void NotifyObservers(int32_t event) override {
        if (m_pObserver) m_pObserver->OnSessionEvent(event);
    }
    bool Start(int32_t id, const char16_t* name, const uint8_t*) override {
        m_iID = m_iLast = id;
        m_Name = name;
        NotifyObservers(Session_c_iStarted);
        return true;
    }
    bool End(bool) override {
        m_iID = -1;
        NotifyObservers(Session_c_iEnded);
        return true;
    }
    int32_t SessionID() const override { return m_iID; }
    const char16_t* GetPlayerName() const override { return m_Name.c_str(); }
    int32_t GetLastSessionID() const override { return m_iLast; }

private:
    int32_t m_iID = -1, m_iLast = -1;
    std::u16string m_Name;
    ISessionObserver* m_pObserver = nullptr;
};

inline const Platform::SystemAddress c_Server = TestSupport::c_ChatServer;

// A connected client of room; the transport stays readable through Peer().
class CLinkedClient {
public:
    CLinkedClient(CChatRoom& room, int32_t sessionId, const std::u16string& name) {
        m_Session.Start(sessionId, name.c_str(), nullptr);
        m_pPeer = TestSupport::LinkChatClient(m_Client, room, m_Session);
        m_pPeer->ClearSent();
    }
    // The record as if the server sent it, handled at once.
    void Deliver(const Bytes& bytes) {
        Bytes copy = bytes;
        Platform::Packet packet{c_Server, uint32_t(copy.size()), copy.data(), 0};
        m_Client.HandlePacket(&packet);
    }
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        for (const auto& s : m_pPeer->Sent()) out.push_back(s.data);
        return out;
    }
    void ClearSent() { m_pPeer->ClearSent(); }
    std::vector<Platform::SystemAddress> Closed() const { return m_pPeer->ClosedConnections(); }
    CChatClient& Client() { return m_Client; }
    CFakeSession& Session() { return m_Session; }

private:
    CFakeSession m_Session;
    CChatClient m_Client;
    CRecordingTransportPeer* m_pPeer = nullptr;
};

} // namespace ChatTest

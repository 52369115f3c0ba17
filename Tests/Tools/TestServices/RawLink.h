#pragma once
// A client of the test services that speaks raw bytes: its own transport
// instance on 127.0.0.1, the hello and hand-over done by hand, and golden
// request images built field by field.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Transport/Transport.h"

using Bytes = std::vector<uint8_t>;

// Request images: little-endian numbers, fixed and terminated UTF-16 texts,
// 8-bit texts.
struct SImage {
    Bytes b;
    explicit SImage(uint8_t id) { b.push_back(id); }
    SImage& U8(uint32_t v) { return b.push_back(uint8_t(v)), *this; }
    SImage& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    SImage& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    SImage& Zero(size_t n) { return b.insert(b.end(), n, 0), *this; }
    SImage& Wide(const std::u16string& t, size_t units) {
        for (size_t i = 0; i < units; ++i) U16(i < t.size() ? t[i] : 0);
        return *this;
    }
    SImage& WideZ(const std::u16string& t) { return Wide(t, t.size() + 1); }
    SImage& Narrow(const std::string& t, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i) U8(i < t.size() ? uint8_t(t[i]) : 0);
        return *this;
    }
    operator Bytes() const { return b; }
};

uint32_t Le32(const Bytes& b, size_t at);
uint16_t Le16(const Bytes& b, size_t at);
// A fixed or terminated UTF-16 text at `at`, up to its terminator or `units`.
std::u16string WideAt(const Bytes& b, size_t at, size_t units = 4096);

// The 792-byte log-in request.
Bytes LogInRequest(const std::u16string& name, const std::string& password, int32_t previous = -1,
                   uint16_t version = 360, const std::string& platformUser = "", const std::string& platformKey = "");
// The 76-byte chat registration.
Bytes RegisterRequest(int32_t session, const std::string& country = "GB", int32_t teamId = -1,
                      const std::u16string& teamName = u"");

class CRawLink {
public:
    CRawLink();
    ~CRawLink();
    // Connects to the port (true once accepted).
    bool Connect(uint16_t port);
    // Connects, says the hello {helloId, 1} and answers the hand-over as the
    // client does: closes and connects to the port it names.
    bool ConnectWithHandOver(uint16_t port, uint8_t helloId);
    void Close();
    void Send(const Bytes& bytes);
    // The next data packet (notifications are skipped), none within the time.
    std::optional<Bytes> Next(int timeoutMs = 5000);
    // The next packet of this id, the others before it skipped.
    std::optional<Bytes> NextOf(uint8_t id, int timeoutMs = 5000);
    // Sends and waits for the answer of the same id.
    std::optional<Bytes> Ask(const Bytes& request, int timeoutMs = 5000);
    // Nothing arrives within the time.
    bool Quiet(int ms = 300);
    // True once the other side closed the link.
    bool WaitForClose(int timeoutMs = 5000);
    // Logs in at the master (after the hand-over); the session, -1 when refused.
    int32_t LogIn(const std::u16string& name, const std::string& password);
    Platform::SystemAddress Server() const { return m_Server; }

private:
    std::unique_ptr<Platform::ITransportPeer> m_pPeer;
    Platform::SystemAddress m_Server;
    bool m_bClosedByServer = false;
};

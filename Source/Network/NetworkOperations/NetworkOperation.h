#pragma once
// Network operations: requests sent at once beside the master client's ring,
// several outstanding, each recognised in the replies by its message id (and
// for id 249 a command byte) and by the instance id the request carries in
// byte 1. The table holds them until their reply or their time-out; the
// persistent listeners stay for good and take every matching push.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Shared/Seams/Seam.h"

// What an operation needs of the master client: one packet sent now.
class IMasterClient {
public:
    virtual ~IMasterClient() = default;
    virtual bool SendPacket(const void* data, uint32_t length) = 0;
};

enum : uint8_t {
    NetOp_c_uMultiplexedId = 249,
    // Result codes of an operation before its reply.
    RESULT_WAITING_TO_BE_SENT_TO_MASTER_SERVER = 20,
    RESULT_WAITING_FOR_RESPONSE_FROM_MASTER_SERVER = 21,
    RESULT_TIMED_OUT_WAITING_FOR_RESPONSE = 23,
    RESULT_SUCCESS = 28,
};

// What the listeners with their own completion hand on.
struct SNetworkOperationNeighbours {
    ZENTRO_SEAM_TABLE(NetworkOperationNeighbours);
    // The team manager's kit takes the 24-byte kit record of a 206 push.
    ZENTRO_SEAM(void(const uint8_t* kit), SetTeamKit);
    // The team inventory takes a 248 push: the value at 8, the item at 3, the byte at 7.
    ZENTRO_SEAM(void(int32_t value, int32_t item, uint8_t flag), TeamItemPurchased);
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
};
extern SNetworkOperationNeighbours NetworkOperationNeighbours;

class CCommandID {};

class CNetworkOperation : public CCommandID {
public:
    explicit CNetworkOperation(uint8_t expectedId);
    virtual ~CNetworkOperation() = default;
    CNetworkOperation(const CNetworkOperation&) = delete;
    CNetworkOperation& operator=(const CNetworkOperation&) = delete;

    virtual bool IsResponse(const uint8_t* data, uint32_t length) const;
    virtual bool SendRequest(IMasterClient& client) = 0;
    virtual void OnComplete(const uint8_t*, uint32_t) {}
    // No caller; every kind answers false.
    virtual bool IsSpare() const { return false; }
    virtual uint8_t GetMessageID() const { return m_uExpectedID; }

    uint8_t GetInstanceID() const { return m_uInstanceID; }
    uint8_t GetResult() const { return m_uResult; }
    void SetResult(uint8_t result) { m_uResult = result; }
    void SetStartTime(uint64_t ms) { m_uStartTime = ms; }
    // True (and the result 23) once more than timeoutMs have passed since the start.
    bool HasTimedOut(uint64_t timeoutMs, uint64_t nowMs);
    bool IsPersistent() const { return m_bPersistent; }
    bool KeepAfterSending() const { return m_bKeep; }

    // The request as it goes on the wire (empty for the listeners).
    const std::vector<uint8_t>& Request() const { return m_Request; }

    // The next instance id the counter gives is `next` (tests).
    static void SetNextInstanceID(uint8_t next);

protected:
    // The request block: id, instance, then `length` - 2 zero bytes.
    void BeginRequest(uint32_t length);
    void PutU8(uint32_t at, uint32_t v) { m_Request[at] = uint8_t(v); }
    void PutI32(uint32_t at, int32_t v);
    void PutU16(uint32_t at, uint32_t v);
    void PutWide(uint32_t at, const char16_t* text, uint32_t units);
    void PutBytes(uint32_t at, const void* data, uint32_t count);
    bool SendBlock(IMasterClient& client) const;

    uint8_t m_uInstanceID;
    uint8_t m_uExpectedID;
    uint64_t m_uStartTime = 0;
    uint8_t m_uResult = RESULT_WAITING_TO_BE_SENT_TO_MASTER_SERVER;
    bool m_bPersistent = false;
    bool m_bKeep = true;
    std::vector<uint8_t> m_Request;
};

// The multiplexed family: id 249, the instance at byte 1, the command at 2
// (the reply's at 3).
class CNetworkOperationEx : public CNetworkOperation {
public:
    explicit CNetworkOperationEx(uint8_t command);
    bool IsResponse(const uint8_t* data, uint32_t length) const override;
    uint8_t GetMessageID() const override { return GetSubID(); }
    uint8_t GetSubID() const { return m_uCommand; }

protected:
    // id 249, instance, command, then zeros to `length`.
    void BeginRequestEx(uint32_t length);

    uint8_t m_uCommand;
};

using NetOpCallBack = std::function<void(const uint8_t* data, uint32_t length)>;

class CNetworkOperationWithCallBack : public CNetworkOperation {
public:
    CNetworkOperationWithCallBack(uint8_t expectedId, NetOpCallBack callBack)
        : CNetworkOperation(expectedId), m_CallBack(std::move(callBack)) {}
    void OnComplete(const uint8_t* data, uint32_t length) override {
        if (m_CallBack) m_CallBack(data, length);
    }

protected:
    NetOpCallBack m_CallBack;
};

class CNetworkOperationWithCallBackEx : public CNetworkOperationEx {
public:
    CNetworkOperationWithCallBackEx(uint8_t command, NetOpCallBack callBack)
        : CNetworkOperationEx(command), m_CallBack(std::move(callBack)) {}
    void OnComplete(const uint8_t* data, uint32_t length) override {
        if (m_CallBack) m_CallBack(data, length);
    }

protected:
    NetOpCallBack m_CallBack;
};

// The master client's outstanding operations, in the order they were added.
class COperationTable {
public:
    static constexpr uint64_t c_uTimeoutMs = 15000;

    // Sends it now; kept when the send went out and the kind keeps its operations.
    void Add(const std::shared_ptr<CNetworkOperation>& operation, IMasterClient& client, uint64_t nowMs);
    // The first operation that takes the packet completes with it; true when one did.
    bool Dispatch(const uint8_t* data, uint32_t length);
    // Drops the timed-out non-persistent operations without calling back.
    void Update(uint64_t nowMs);
    size_t Count(bool skipPersistent) const;
    bool HasNonPersistent() const;
    void Clear() { m_List.clear(); }

private:
    std::vector<std::shared_ptr<CNetworkOperation>> m_List;
};

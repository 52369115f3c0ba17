/*
 * Builds request blocks, recognises replies and runs the table of outstanding operations. A
 * constructor draws an instance id, the block carries it in byte 1, and Dispatch compares it with
 * byte 1 of a reply to tell apart operations that share a message id. The Put helpers write
 * without a bounds check into a block that BeginRequest must have sized first.
 */
#include "Network/NetworkOperations/NetworkOperation.h"

#include <algorithm>
#include <cstring>

#include "Shared/Utilities/LittleEndian.h"

SNetworkOperationNeighbours NetworkOperationNeighbours;

namespace {

// Incremented before use: the first operation of the program gets 1.
uint8_t g_uInstanceCounter = 0;

} // namespace

// For next = 0 the counter becomes 255, and the next constructor's increment wraps it to 0.
void CNetworkOperation::SetNextInstanceID(uint8_t next) { g_uInstanceCounter = uint8_t(next - 1); }

CNetworkOperation::CNetworkOperation(uint8_t expectedId)
    : m_uInstanceID(++g_uInstanceCounter), m_uExpectedID(expectedId) {}

bool CNetworkOperation::IsResponse(const uint8_t* data, uint32_t length) const {
    // Byte 1 (instance) and byte 2 (result) are read by the dispatch.
    return data != nullptr && length >= 3 && data[0] == m_uExpectedID;
}

bool CNetworkOperation::HasTimedOut(uint64_t timeoutMs, uint64_t nowMs) {
    // Strictly more: at the table's limit of 15000 ms an operation still waits, at 15001 it is
    // out.
    if (nowMs - m_uStartTime <= timeoutMs) return false;
    m_uResult = RESULT_TIMED_OUT_WAITING_FOR_RESPONSE;
    return true;
}

void CNetworkOperation::BeginRequest(uint32_t length) {
    m_Request.assign(length, 0);
    m_Request[0] = m_uExpectedID;
    m_Request[1] = m_uInstanceID;
}

void CNetworkOperation::PutI32(uint32_t at, int32_t v) { PutLe32(&m_Request[at], uint32_t(v)); }
void CNetworkOperation::PutU16(uint32_t at, uint32_t v) { PutLe16(&m_Request[at], v); }

// `units` includes the terminator: with 16, at most 15 are copied, and the closing zero is the one
// BeginRequest left. Null text leaves the field zero.
void CNetworkOperation::PutWide(uint32_t at, const char16_t* text, uint32_t units) {
    for (uint32_t i = 0; text != nullptr && i + 1 < units && text[i] != 0; ++i) PutU16(at + 2 * i, text[i]);
}

void CNetworkOperation::PutBytes(uint32_t at, const void* data, uint32_t count) {
    std::memcpy(&m_Request[at], data, count);
}

bool CNetworkOperation::SendBlock(IMasterClient& client) const {
    return client.SendPacket(m_Request.data(), uint32_t(m_Request.size()));
}

CNetworkOperationEx::CNetworkOperationEx(uint8_t command)
    : CNetworkOperation(NetOp_c_uMultiplexedId), m_uCommand(command) {}

// A reply holds its result at byte 2, so its command sits at 3, one further than in the request.
bool CNetworkOperationEx::IsResponse(const uint8_t* data, uint32_t length) const {
    return CNetworkOperation::IsResponse(data, length) && length >= 4 && data[3] == m_uCommand;
}

void CNetworkOperationEx::BeginRequestEx(uint32_t length) {
    BeginRequest(length);
    m_Request[2] = m_uCommand;
}

void COperationTable::Add(const std::shared_ptr<CNetworkOperation>& operation, IMasterClient& client, uint64_t nowMs) {
    if (!operation) return;
    operation->SetStartTime(nowMs);
    operation->SetResult(RESULT_WAITING_FOR_RESPONSE_FROM_MASTER_SERVER);
    if (operation->SendRequest(client) && operation->KeepAfterSending()) m_List.push_back(operation);
}

bool COperationTable::Dispatch(const uint8_t* data, uint32_t length) {
    for (size_t i = 0; i < m_List.size(); ++i) {
        // This copy keeps the operation alive through OnComplete after the erase has dropped the
        // table's own reference.
        const std::shared_ptr<CNetworkOperation> op = m_List[i];
        if (!op->IsResponse(data, length)) continue;
        if (data[1] == op->GetInstanceID())
            op->SetResult(data[2]);
        else if (!op->IsPersistent())
            continue;
        // Removed first: a completion may add operations of its own.
        if (!op->IsPersistent()) m_List.erase(m_List.begin() + std::ptrdiff_t(i));
        // The completion may change m_List, so `i` cannot be trusted afterwards and the loop ends
        // here.
        op->OnComplete(data, length);
        return true;
    }
    return false;
}

// HasTimedOut also sets the result to 23, which is how a holder of the pointer learns of the drop.
void COperationTable::Update(uint64_t nowMs) {
    std::erase_if(m_List, [&](const std::shared_ptr<CNetworkOperation>& op) {
        return !op->IsPersistent() && op->HasTimedOut(c_uTimeoutMs, nowMs);
    });
}

size_t COperationTable::Count(bool skipPersistent) const {
    if (!skipPersistent) return m_List.size();
    return size_t(std::count_if(m_List.begin(), m_List.end(), [](const auto& op) { return !op->IsPersistent(); }));
}

bool COperationTable::HasNonPersistent() const { return Count(true) != 0; }

/*
 * Sends the tournament requests and turns their replies into the records the getters hand out.
 * Each request builds an operation, keeps it so its result can be asked for later, and passes it
 * to the master client; the operation's callback then runs the matching reply handler. A handler
 * empties what it is about to fill before it looks at the reply, so a failed reply leaves nothing
 * stale behind. The payout functions hold no state and apart from logging only calculate, while
 * the earnings parser builds a record from text and marks whether it is complete.
 */
#include "Network/Tournaments/Tournaments.h"

#include <json/json.h>

#include <cstring>

#include "Application/Logging/ProcessLog.h"
#include "Application/Utilities/DataPacketConstructor.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkOperations/NetOps.h"
#include "Platform/Text/Utf.h"

CTournamentClient TournamentClient;

namespace {

constexpr uint8_t c_uResultUnknown = 24;
constexpr uint32_t c_uReplyHead = 4;

uint8_t ResultOf(const std::shared_ptr<CNetworkOperation>& op) { return op ? op->GetResult() : c_uResultUnknown; }

// The payload after the reply's head, read in whole records while any
// remain; a partial last record is refused by the reader and dropped.
template <class Record, class F>
void ReadRecords(CByteBuffer& reader, F&& take) {
    // With 120 bytes remaining and 52-byte participant records, two records are taken and the last
    // 16 bytes end the loop. Records are filled as raw bytes, so a record type's size has to equal
    // its c_uBytes.
    while (reader.GetRemaining() > 0) {
        Record record;
        try {
            reader.ReadBytes(&record, Record::c_uBytes);
        } catch (const CByteBuffer::Error&) {
            return;
        }
        take(record);
    }
}

// The pointer and length are tested before byte 2, the result, is read, so a null or too short
// reply counts as a failure.
bool Succeeded(const uint8_t* data, uint32_t length) { return data && length >= c_uReplyHead && data[2] == 28; }

void Load(CByteBuffer& reader, const uint8_t* data, uint32_t length) { reader.SetData(data, length); }

} // namespace

// All bytes start at zero except the two values at 184 and 236, which start at -1. State() of a
// fresh record is therefore 0, which is not the finished state.
STournamentRecord::STournamentRecord() {
    const int32_t minusOne = -1;
    std::memcpy(ab + 184, &minusOne, 4);
    std::memcpy(ab + 236, &minusOne, 4);
}

int32_t STournamentRecord::State() const {
    int32_t state;
    // Copied out rather than read through a cast pointer, because a byte array promises no
    // alignment for an int32_t. The offset must agree with the one STournamentFields uses for
    // iStatus.
    std::memcpy(&state, ab + 140, 4);
    return state;
}

void CTournamentClient::Add(const std::shared_ptr<CNetworkOperation>& operation) {
    // Without a master client the operation is not queued, yet the caller has already stored it,
    // so the result getter reports on that operation and no longer returns 24.
    if (m_pMaster) m_pMaster->AddOperation(operation);
}

void CTournamentClient::ListUpcomingAndCurrent(int32_t a, int32_t b) {
    // Shares m_pList and m_Tournaments with ListCompleted: the newer request of the two is the one
    // GetListResult speaks for, and either reply replaces the whole list. The callback captures
    // this, so the client has to outlive its operations.
    m_pList = std::make_shared<NetOp_ListUpcomingAndCurrentTournamentsWithCallBack>(
        a, b, [this](const uint8_t* d, uint32_t n) { OnListReply(d, n); });
    Add(m_pList);
}

void CTournamentClient::ListCompleted(int32_t a, int32_t b, uint8_t c) {
    m_pList = std::make_shared<NetOp_ListCompletedTournamentsWithCallBack>(
        a, b, c, [this](const uint8_t* d, uint32_t n) { OnListReply(d, n); });
    Add(m_pList);
}

void CTournamentClient::GetDetails(int32_t tournamentId) {
    m_pDetails = std::make_shared<NetOp_GetTournamentDetailsWithCallBack>(
        tournamentId, [this](const uint8_t* d, uint32_t n) { OnDetailsReply(d, n); });
    Add(m_pDetails);
}

void CTournamentClient::GetParticipants(int32_t tournamentId) {
    m_pParticipants = std::make_shared<NetOp_GetTournamentParticipantsWithCallBack>(
        tournamentId, [this](const uint8_t* d, uint32_t n) { OnParticipantsReply(d, n); });
    Add(m_pParticipants);
}

void CTournamentClient::Join(int32_t a, int32_t b) {
    // No callback is given here or in Leave; the outcome can only be polled through GetJoinResult
    // and GetLeaveResult.
    m_pJoin = std::make_shared<NetOp_JoinTournament>(a, b);
    Add(m_pJoin);
}

void CTournamentClient::Leave(int32_t a, int32_t b) {
    m_pLeave = std::make_shared<NetOp_LeaveTournament>(a, b);
    Add(m_pLeave);
}

uint8_t CTournamentClient::GetListResult() const { return ResultOf(m_pList); }
uint8_t CTournamentClient::GetDetailsResult() const { return ResultOf(m_pDetails); }
uint8_t CTournamentClient::GetParticipantsResult() const { return ResultOf(m_pParticipants); }
uint8_t CTournamentClient::GetJoinResult() const { return ResultOf(m_pJoin); }
uint8_t CTournamentClient::GetLeaveResult() const { return ResultOf(m_pLeave); }

void CTournamentClient::OnListReply(const uint8_t* data, uint32_t length) {
    m_Tournaments.clear();
    if (!Succeeded(data, length)) return;
    CByteBuffer reader(0);
    Load(reader, data, length);
    ReadRecords<STournamentRecord>(reader, [&](const STournamentRecord& r) { m_Tournaments.push_back(r); });
}

void CTournamentClient::OnDetailsReply(const uint8_t* data, uint32_t length) {
    // Everything derived from the former details is reset together, so a failed reply cannot pair
    // old matches or an old winner with the new tournament.
    m_Current = STournamentRecord();
    m_Matches.clear();
    m_iWinnerID = -1;
    std::memset(m_szWinnerName, 0, sizeof m_szWinnerName);
    if (!Succeeded(data, length)) return;
    CByteBuffer reader(0);
    Load(reader, data, length);
    // Read into a local first, so m_Current keeps its defaults when the reply ends before a whole
    // record.
    STournamentRecord head;
    try {
        reader.ReadBytes(head.ab, STournamentRecord::c_uBytes);
    } catch (const CByteBuffer::Error&) {
        return;
    }
    m_Current = head;
    ReadRecords<STournamentMatch>(reader, [&](const STournamentMatch& m) { m_Matches.push_back(m); });
    // A winner is set only for a finished tournament with at least one match. It is taken from the
    // last match in the order the reply lists them, so m_Matches must not be sorted before this
    // point.
    if (m_Current.State() != STournamentRecord::c_iStateFinished || m_Matches.empty()) return;
    const STournamentMatch& last = m_Matches.back();
    const bool teamA = last.iWinner == last.iTeamA;
    m_iWinnerID = teamA ? last.iTeamA : last.iTeamB;
    std::memcpy(m_szWinnerName, teamA ? last.szTeamA : last.szTeamB, sizeof m_szWinnerName);
    // The copied name may fill all 24 units without a terminator, so the last unit is forced to
    // zero.
    m_szWinnerName[23] = 0;
}

void CTournamentClient::OnParticipantsReply(const uint8_t* data, uint32_t length) {
    m_Participants.clear();
    if (!Succeeded(data, length)) return;
    CByteBuffer reader(0);
    Load(reader, data, length);
    ReadRecords<STournamentParticipant>(reader, [&](const STournamentParticipant& p) { m_Participants.push_back(p); });
}

// ---------------------------------------------------------------- payouts

float PayoutPercent(int32_t position, int32_t numTeams) {
    static const float c_aafTable[3][4] = {
        {70.0f, 30.0f, 0.0f, 0.0f}, {60.0f, 25.0f, 7.5f, 0.0f}, {50.0f, 20.0f, 10.0f, 2.5f}};
    // Has to come before the lookup, as it keeps the position inside the four columns. Positions
    // past 3 pay nothing.
    if (numTeams <= 0 || position < 0 || position > 3) return 0.0f;
    // Up to 8 teams use the first row, 9 to 32 the second and more the third. With 16 teams,
    // position 1 gets 25 per cent.
    const int32_t row = numTeams <= 8 ? 0 : numTeams <= 32 ? 1 : 2;
    return c_aafTable[row][position];
}

float CalculatePayout(int32_t position, int32_t numTeams, float entryFee) {
    const float percent = PayoutPercent(position, numTeams);
    // Only 80 per cent of the collected fees are paid out. For 16 teams at a fee of 100 the
    // winner's 60 per cent gives 1600 * 0.6 * 0.8 = 768.
    const float payout = float(numTeams) * entryFee * percent * 0.01f * 80.0f * 0.01f;
    // The fractions are cut for the log only, so 7.5 per cent is logged as 7 while the returned
    // payout keeps its fraction.
    ProcessLogPrintf(" <CalculatePayout>: entryFee: %u, numTeams: %u, position: %u, %%ForPos: %u, Payout: %u",
                     unsigned(entryFee), unsigned(numTeams), unsigned(position), unsigned(percent), unsigned(payout));
    return payout;
}

// Maps the round a team went out in to a table position. With 4 rounds, losing in round 4 gives 1
// and losing in round 3 gives 2; position 0 is left to CalculateWinnerPayout.
int32_t PositionFromRound(int32_t lastRound, int32_t round) { return lastRound - round + 1; }

float CalculatePayoutForRound(int32_t round, int32_t lastRound, int32_t numTeams, float entryFee) {
    // An early exit falls off the table: round 1 of 5 gives position 5, which pays 0.
    return CalculatePayout(PositionFromRound(lastRound, round), numTeams, entryFee);
}

float CalculateWinnerPayout(int32_t numTeams, float entryFee) { return CalculatePayout(0, numTeams, entryFee); }

// ---------------------------------------------------------------- earnings

CEarningsRecord CEarningsRecord::FromJson(const char16_t* text) {
    CEarningsRecord record;
    if (!text) return record;
    // The scan stops at the terminator or at 256 units, so it never reads further than that. An
    // object whose closing brace lies beyond the limit fails to parse.
    size_t units = 0;
    while (units < c_uMaxTextUnits && text[units]) ++units;
    record.strText = Platform::Utf16ToUtf8(std::u16string(text, units));
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    Json::Value root;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const char* begin = record.strText.data();
    // The object test must precede the lookups below, since JsonCpp does not allow a key lookup on
    // an array or a plain value. On failure strText still holds the text and bValid stays false.
    if (!reader->parse(begin, begin + record.strText.size(), &root, &errors) || !root.isObject()) return record;
    int32_t count = 0;
    // A value that does not convert to its key's type counts as absent.
    auto take = [&](const char* key, auto&& convertible, auto&& store) {
        const Json::Value& v = root[key];
        // A missing key and an explicit null both arrive here as null. The type test keeps asUInt
        // and asInt from throwing: an id of -3 is not unsigned, so it is skipped and not counted.
        if (v.isNull() || !convertible(v)) return;
        store(v);
        ++count;
    };
    take(
        "id", [](const Json::Value& v) { return v.isUInt(); }, [&](const Json::Value& v) { record.uID = v.asUInt(); });
    take(
        "time", [](const Json::Value& v) { return v.isUInt(); },
        [&](const Json::Value& v) { record.uTime = v.asUInt(); });
    take(
        "period", [](const Json::Value& v) { return v.isInt(); },
        [&](const Json::Value& v) { record.iPeriod = v.asInt(); });
    take(
        "earnings", [](const Json::Value& v) { return v.isInt(); },
        [&](const Json::Value& v) { record.iEarnings = v.asInt(); });
    take(
        "nextTime", [](const Json::Value& v) { return v.isInt(); },
        [&](const Json::Value& v) { record.iNextTime = v.asInt(); });
    // Fields that did convert stay set even when the count is wrong, so bValid has to be checked
    // before they are relied on.
    record.bValid = count == 4;
    return record;
}

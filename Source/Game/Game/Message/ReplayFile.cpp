// Replay files, goal markers, per-frame checks, names and the upload.
#include "Game/Game/Message/Replay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Message/MessageTypes.h"
#include "Platform/Paths/Paths.h"
#include "Platform/Text/Utf.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "Shared/Utilities/LittleEndian.h"
#include "Team/Team.h"

namespace {

// Each chunk is a tag byte followed directly by its data, with no length of its own. A reader
// therefore has to know a tag's layout to get past it and cannot skip one it does not know.
enum EChunk : uint8_t {
    eChunk_PeriodFrames = 0x10,
    eChunk_Markers = 0x20,
    eChunk_Rules = 0x30,
    eChunk_Teams = 0x40,
    eChunk_PlayerNames = 0x50,
    eChunk_StartState = 0x60,
    eChunk_Instances = 0xA0,
    eChunk_CheckBytes = 0xE0,
    eChunk_End = 0xF0,
};

constexpr int32_t c_iNumPlayers = 10;
constexpr uint32_t c_uDueFrameMask = 0x3FFFF; // 18 bits: due frames are stored modulo 262144
// The three packed bytes hold 18 bits of due frame with 6 bits of object id above them. The
// highest slot id, team 1 player 4, is 0x14, or 20, which fits below 64.
constexpr int32_t c_iObjectIDShift = 18;
// The top bit of a marker names the team; the other 31 hold the frame.
constexpr uint32_t c_uMarkerTeam1 = 0x80000000u;
constexpr int32_t c_iOutOfSyncFrames = 1800;
constexpr int32_t c_iMaxLogInsForUpload = 5;
constexpr int32_t c_iSavedGameDialog = 6;
constexpr int32_t c_iHostStatusFirstHalf = 3, c_iHostStatusPenalties = 6;

// Appends little-endian values to the caller's vector. It holds only a reference, so the vector
// must outlive the writer.
class CFileWriter {
public:
    explicit CFileWriter(std::vector<uint8_t>& out) : m_Out(out) {}
    void U8(uint8_t v) { m_Out.push_back(v); }
    void U16(uint16_t v) {
        uint8_t b[2];
        PutLe16(b, v);
        Bytes(b, 2);
    }
    void U32(uint32_t v) {
        uint8_t b[4];
        PutLe32(b, v);
        Bytes(b, 4);
    }
    void Bytes(const void* data, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        m_Out.insert(m_Out.end(), b, b + n);
    }

private:
    std::vector<uint8_t>& m_Out;
};

// Every read is bounded by the bytes that are left; a short read fails.
class CFileReader {
public:
    CFileReader(const uint8_t* data, size_t size) : m_pData(data), m_uSize(size) {}
    // The position never passes the size, so this unsigned subtraction cannot wrap.
    size_t Left() const { return m_uSize - m_uAt; }
    bool AtEnd() const { return m_uAt == m_uSize; }
    bool U8(uint8_t& v) {
        if (Left() < 1) return false;
        v = m_pData[m_uAt++];
        return true;
    }
    bool U16(uint16_t& v) {
        if (Left() < 2) return false;
        v = GetLe16(m_pData + m_uAt);
        m_uAt += 2;
        return true;
    }
    bool U32(uint32_t& v) {
        if (Left() < 4) return false;
        v = GetLe32(m_pData + m_uAt);
        m_uAt += 4;
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u;
        if (!U32(u)) return false;
        v = (int32_t)u;
        return true;
    }
    bool Bytes(void* out, size_t n) {
        // Comparing with what is left, not adding n to the position, keeps a huge n from
        // overflowing the test.
        if (Left() < n) return false;
        // With n at 0 either pointer may be null, as an empty vector's data can be, and memcpy
        // does not allow null even for no bytes.
        if (n > 0) std::memcpy(out, m_pData + m_uAt, n);
        m_uAt += n;
        return true;
    }

private:
    const uint8_t* m_pData;
    size_t m_uSize;
    size_t m_uAt = 0;
};

// What a file holds, read whole before any of it is taken.
struct SReplayFileImage {
    // A chunk the file leaves out keeps these defaults. The bHas flags tell an absent chunk from
    // one filled with zeros, so ReadReplayFileBytes knows whether to replace the live rules and
    // teams.
    uint32_t uVersion = 0, uGameID = 0, uMatchID = 0;
    int32_t iStartFrame = 0, iEndFrame = 0;
    int32_t aiPeriodFrames[6] = {};
    int32_t iNumMarkers = 0;
    uint32_t auMarkers[CReplay::c_iMaxMarkers] = {};
    bool bHasRules = false;
    uint8_t aRules[CGameRules::c_iRecordSize] = {};
    uint8_t bBallHog = 0;
    bool bHasTeams = false;
    uint8_t aTeams[2][CTeam::c_iRecordSize] = {};
    char16_t aszNames[c_iNumPlayers][CReplay::c_iNameLength] = {};
    bool bHasStartState = false;
    std::unique_ptr<SSnapShot> pStartState = std::make_unique<SSnapShot>();
    std::vector<CMessage::SInst> insts;
    std::vector<uint8_t> checkBytes;
};

// The instance as the file stores it is checked before it can ever be
// dispatched: a type that is stored (1 to 60), an object id naming a slot (or
// 0) and the type's own data size.
const char* CheckStoredInst(int32_t objectId, int32_t type, int32_t dataSize) {
    // Must come first, because the type indexes the table of message sizes below.
    if (type <= CMessage::eType_Null || type >= CMessage::eType_BlockTransfer) return "instance type outside 1 to 60";
    if (!IsSlotObjectID(objectId)) return "instance object id names no slot";
    const int32_t size = c_aMessageTypeInfo[type].m_iSize;
    // The file stores the size in one byte, so it can claim up to 255 while the buffer holds 80.
    // The parser calls this before it copies the data.
    if (dataSize > Message_c_iMaxDataBufferSize) return "instance data size above 80";
    // Types of variable size only have to fit the buffer; the others must match their table entry
    // exactly.
    if (size != MessageType_c_iVariableSize && dataSize != size) return "instance data size is not its type's";
    return nullptr;
}

// Null when the bytes are a whole replay within the limits, else why not.
const char* ParseReplayFile(const uint8_t* data, size_t size, SReplayFileImage& f) {
    CFileReader r(data, size);
    // Stored in the image before it is compared, so the caller can still report the version of a
    // refused file.
    if (!r.U32(f.uVersion)) return "no version word";
    if (f.uVersion != CReplay::c_uFileVersion) return "version is not 16";
    uint32_t start = 0, end = 0;
    if (!r.U32(f.uGameID) || !r.U32(f.uMatchID) || !r.U32(start) || !r.U32(end)) return "header cut short";
    f.iStartFrame = (int32_t)start;
    f.iEndFrame = (int32_t)end;
    if (!IsFrameNumberSound(f.iStartFrame) || !IsFrameNumberSound(f.iEndFrame))
        return "start or end frame outside 0 to 2^30";
    // The check-byte chunk relies on this order, since it measures its length against end minus
    // start.
    if (f.iEndFrame < f.iStartFrame) return "end frame before start frame";
    // Chunks are accepted in any order, and a repeated one replaces the earlier. Leaving one out
    // is no error here; CheckStartState later insists on the start state.
    for (;;) {
        uint8_t tag = 0;
        if (!r.U8(tag)) return "ends before its end tag";
        switch (tag) {
        case eChunk_PeriodFrames:
            for (int32_t& frame : f.aiPeriodFrames)
                if (!r.I32(frame)) return "period frames cut short";
            break;
        case eChunk_Markers: {
            uint32_t n = 0;
            if (!r.U32(n)) return "marker count cut short";
            // Tested before the loop, because the markers go into an array of fixed length.
            if (n > (uint32_t)CReplay::c_iMaxMarkers) return "more than 128 markers";
            for (uint32_t i = 0; i < n; ++i)
                if (!r.U32(f.auMarkers[i])) return "markers cut short";
            f.iNumMarkers = (int32_t)n;
            break;
        }
        case eChunk_Rules:
            if (!r.Bytes(f.aRules, sizeof f.aRules) || !r.U8(f.bBallHog)) return "rules cut short";
            // Reads the record into throwaway rules, so one that is out of range is found without
            // touching the live GameRules.
            if (CGameRules probe; !probe.ReadRecord(f.aRules)) return "rules out of range";
            f.bHasRules = true;
            break;
        case eChunk_Teams:
            if (!r.Bytes(f.aTeams, sizeof f.aTeams)) return "team records cut short";
            f.bHasTeams = true;
            break;
        case eChunk_PlayerNames:
            for (auto& name : f.aszNames)
                for (char16_t& unit : name) {
                    uint16_t u = 0;
                    if (!r.U16(u)) return "player names cut short";
                    unit = (char16_t)u;
                }
            break;
        case eChunk_StartState:
            // Only the length is tested here. CheckStartState judges the contents once the whole
            // file is parsed, when the file's rules are known wherever their chunk stood.
            if (!r.Bytes(f.pStartState.get(), sizeof(SSnapShot))) return "start state cut short";
            f.bHasStartState = true;
            break;
        case eChunk_Instances: {
            uint32_t n = 0;
            if (!r.U32(n)) return "instance count cut short";
            if (n > (uint32_t)CReplay::c_iMaxRecordInsts) return "more than 262144 instances";
            // Each takes 5 bytes at least: a count the file cannot hold
            // reserves nothing.
            if ((size_t)n * 5 > r.Left()) return "instances cut short";
            f.insts.clear();
            f.insts.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                uint8_t packed[3], type = 0, dataSize = 0;
                if (!r.Bytes(packed, 3) || !r.U8(type) || !r.U8(dataSize)) return "instances cut short";
                // Puts the three bytes together, lowest first. Bytes 64 00 4C in hex give
                // 0x4C0064: the part above bit 18 is 0x13, team 1 player 3, and the low 18 bits
                // are frame 100.
                const uint32_t word = (uint32_t)packed[0] | (uint32_t)packed[1] << 8 | (uint32_t)packed[2] << 16;
                CMessage::SInst inst{};
                inst.m_iObjectID = (int32_t)(word >> c_iObjectIDShift);
                inst.m_iDueFrameNumber = (int32_t)(word & c_uDueFrameMask);
                inst.m_eType = type;
                inst.m_iDataSize = dataSize;
                // Has to run before the data is read, as dataSize is still whatever the file says.
                if (const char* why = CheckStoredInst(inst.m_iObjectID, type, dataSize)) return why;
                if (!r.Bytes(inst.m_aData, dataSize)) return "instances cut short";
                f.insts.push_back(inst);
            }
            break;
        }
        case eChunk_CheckBytes: {
            uint32_t n = 0;
            if (!r.U32(n)) return "check-byte length cut short";
            if (n > (uint32_t)CReplay::c_iMaxCheckBytes) return "more than 98304 check bytes";
            // There is one check byte per frame from the start frame on, so a file from frame 1000
            // to 1200 may hold at most 200. The subtraction is done in 64 bits.
            if ((int64_t)n > (int64_t)f.iEndFrame - f.iStartFrame) return "more check bytes than frames";
            f.checkBytes.resize(n);
            if (!r.Bytes(f.checkBytes.data(), n)) return "check bytes cut short";
            break;
        }
        // An unknown tag ends the file as the end tag does.
        default: return nullptr;
        }
    }
}

// The start state is restored into the match as it stands: it is checked as
// any record from outside is, under the rules the file brings along. A file
// without one would play from an empty record.
const char* CheckStartState(const SReplayFileImage& f) {
    if (!f.bHasStartState) return "the file has none";
    // Works on a copy. If the file brings no rules, the live ones decide how the start state is
    // checked.
    CGameRules rules = GameRules;
    if (f.bHasRules) rules.ReadRecord(f.aRules);
    return CheckSnapShotFromOutside(*f.pStartState, rules.IPU != 0);
}

// A null text becomes an empty string.
std::string Utf8(const char16_t* text) { return Platform::Utf16ToUtf8(std::u16string(text ? text : u"")); }

std::u16string Widen(const char* text) {
    std::u16string out;
    // Going through unsigned char keeps a byte above 127 from being sign-extended. Each byte
    // becomes one unit, so this suits plain ASCII and does not decode UTF-8.
    for (; *text; ++text) out += (char16_t)(unsigned char)*text;
    return out;
}

// An empty file counts as read and gives an empty vector. After a failed read, out may hold part
// of the file, so it is of use only on true.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The integrity file's base path is the replay's without its extension.
std::string IntegrityBasePath(const std::string& path) {
    const std::string ext = CReplay::c_szFileExtension;
    // The length is tested first, or the subtraction would wrap for a short path. "a/b.rpl" gives
    // "a/b"; a path without the extension comes back unchanged.
    if (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size());
    return path;
}

} // namespace

void CReplay::RecordGoalMarker(int32_t teamWithBall) {
    // Playback and re-simulation run through goals already marked, which would otherwise be
    // entered twice. Once the array is full, further goals go unmarked.
    if (GameMode == eGameMode_ReplayPlayback || IsResimulating() || m_iNumMarkers >= c_iMaxMarkers) return;
    // A goal by team 1 at frame 500 is stored as 0x800001F4, one by team 0 as 0x000001F4.
    m_auMarkers[m_iNumMarkers++] =
        ((uint32_t)FrameNumber & ~c_uMarkerTeam1) | (teamWithBall == 1 ? c_uMarkerTeam1 : 0u);
}

void CReplay::RecordFrameCheck() {
    // Indexed from the start of the recording: with a start at frame 1000, frame 1005 writes byte
    // 5. Frames before the start or beyond the array are left out.
    const int32_t i = FrameNumber - StartFrameNumber;
    if (i >= 0 && i < c_iMaxCheckBytes && (size_t)i < m_CheckBytes.size())
        m_CheckBytes[(size_t)i] = ComputeFrameCheck();
}

// Adds up the raw bytes of the active players' positions, modulo 256. Equal positions give equal
// sums, so a differing byte proves that playback has drifted, while a matching one does not prove
// the states equal.
uint8_t CReplay::ComputeFrameCheck() {
    uint8_t sum = 0;
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t player = 0; player < Team_c_iMaxPlayers; ++player) {
            if (!IsPlayerActive(team, player)) continue;
            uint8_t raw[12];
            // Stops the build if the vector's size changes, as the copy below would then miss
            // bytes or read past it.
            static_assert(sizeof(QvVec3) == sizeof raw);
            std::memcpy(raw, &PlayerAnim.Pos(team, player), sizeof raw);
            for (uint8_t b : raw) sum = (uint8_t)(sum + b);
        }
    return sum;
}

void CReplay::CopyPlayerNames() {
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t player = 0; player < Team_c_iMaxPlayers; ++player) {
            const SPlayerAttribsRecord* record = PlayerAttribs.Record(team, player);
            // The names lie in one row, team after team: with five to a team, team 1 player 2 is
            // entry 7.
            char16_t* name = m_aszPlayerNames[team * Team_c_iMaxPlayers + player];
            // Copies the full width without looking for a terminator. A slot without a record gets
            // an empty name, so none is left from an earlier match.
            for (int32_t i = 0; i < c_iNameLength; ++i) name[i] = record ? record->Name[i] : u'\0';
        }
}

// Builds a line such as "[dd-mm-yyyy hh.mm ss] Name [Home 2 - 1 Away] v16". EndOfOnlineMatch also
// uses it as the file name, so text added here must be fit for a path.
void CReplay::BuildDescription() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the struct passed in, unlike localtime, which hands back a shared static one.
    localtime_r(&now, &local);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%02u-%02u-%04u %02u.%02u %02u] ", (unsigned)local.tm_mday,
                  (unsigned)(local.tm_mon + 1), (unsigned)(local.tm_year + 1900), (unsigned)local.tm_hour,
                  (unsigned)local.tm_min, (unsigned)local.tm_sec);
    // The names come from other people: only their safe form reaches a path.
    auto safe = [](std::u16string_view name) { return Platform::MakeSafeFileName(name); };
    char score[48];
    std::snprintf(score, sizeof score, " %d - %d ", MatchScore.m_Teams[0].m_iGoals, MatchScore.m_Teams[1].m_iGoals);
    char version[16];
    std::snprintf(version, sizeof version, "] v%u", c_uFileVersion);
    const std::u16string text = Widen(stamp) + safe(ReplayServices.LocalPlayerName()) + u" [" + safe(Team.Name(0)) +
                                Widen(score) + safe(Team.Name(1)) + Widen(version);
    // At most 255 units are copied, which leaves the last of the 256 for the terminator.
    const size_t n = std::min(text.size(), (size_t)c_iDescriptionLength - 1);
    std::copy(text.begin(), text.begin() + (std::ptrdiff_t)n, m_szDescription);
    m_szDescription[n] = u'\0';
}

std::string CReplay::BasePathOf(const char16_t* name) {
    const std::string folder = ReplayServices.GameReplaysFolder();
    // Callers that add the extension test for this first, or they would be left with a bare
    // ".rpl".
    if (folder.empty()) return std::string();
    return folder + "/" + Utf8(name);
}

void CReplay::BuildReplayFileBytes(std::vector<uint8_t>& out) const {
    out.clear();
    // The 20 covers the five header words. The rest is an estimate: instances with more data
    // simply make the vector grow.
    out.reserve(20 + 64 + 4 * c_iMaxMarkers + sizeof(SSnapShot) + m_Insts.size() * 21 + c_iMaxCheckBytes);
    CFileWriter w(out);
    w.U32(c_uFileVersion);
    w.U32(GameID);
    w.U32(MatchID);
    w.U32((uint32_t)StartFrameNumber);
    w.U32((uint32_t)EndFrameNumber);

    w.U8(eChunk_PeriodFrames);
    // ReadReplayFileBytes assigns the six frames by position, so its list of fields has to keep
    // this order.
    for (int32_t frame : {EnterFirstHalfFrameNumber, ExitFirstHalfFrameNumber, EnterSecondHalfFrameNumber,
                          ExitSecondHalfFrameNumber, EnterPenaltiesHalfFrameNumber, ExitPenaltiesHalfFrameNumber})
        w.U32((uint32_t)frame);

    w.U8(eChunk_Markers);
    w.U32((uint32_t)m_iNumMarkers);
    for (int32_t i = 0; i < m_iNumMarkers; ++i) w.U32(m_auMarkers[i]);

    // The rules as a replay plays them: every restart given, the keepers at
    // the level the match used. The live rules are left as they are.
    w.U8(eChunk_Rules);
    CGameRules rules = GameRules;
    rules.TIE = rules.CE = rules.GKE = rules.GE = 1;
    // The keepers' level travels inside the rules; the reader hands it back to GoalkeeperLevels.
    rules.KDT = GoalkeeperLevels.GetLevel();
    uint8_t record[CGameRules::c_iRecordSize];
    rules.WriteRecord(record);
    w.Bytes(record, sizeof record);
    w.U8(BallHog.m_bIsEnabled ? 1 : 0);

    w.U8(eChunk_Teams);
    for (int32_t team = 0; team < 2; ++team) {
        uint8_t teamRecord[CTeam::c_iRecordSize];
        Team.WriteRecord(team, teamRecord);
        w.Bytes(teamRecord, sizeof teamRecord);
    }

    w.U8(eChunk_PlayerNames);
    for (const auto& name : m_aszPlayerNames)
        for (char16_t unit : name) w.U16((uint16_t)unit);

    w.U8(eChunk_StartState);
    // The reader takes a fixed number of bytes after this tag, so a full-size empty state is
    // written when none is held.
    if (m_pStartState) {
        w.Bytes(m_pStartState->Bytes(), sizeof(SSnapShot));
    } else {
        const SSnapShot empty;
        w.Bytes(empty.Bytes(), sizeof(SSnapShot));
    }

    w.U8(eChunk_Instances);
    w.U32((uint32_t)m_Insts.size());
    for (const CMessage::SInst& inst : m_Insts) {
        // The mask keeps higher frame bits from spilling into the object id: frame 262244 is
        // stored as 100.
        const uint32_t word =
            ((uint32_t)inst.m_iObjectID << c_iObjectIDShift) | ((uint32_t)inst.m_iDueFrameNumber & c_uDueFrameMask);
        w.U8((uint8_t)word);
        w.U8((uint8_t)(word >> 8));
        w.U8((uint8_t)(word >> 16));
        // Clamped to the buffer, and the same clamped size is written ahead of the data, so the
        // reader's count agrees with the bytes that follow.
        const int32_t size = std::max(0, std::min(inst.m_iDataSize, Message_c_iMaxDataBufferSize));
        w.U8((uint8_t)inst.m_eType);
        w.U8((uint8_t)size);
        w.Bytes(inst.m_aData, (size_t)size);
    }

    w.U8(eChunk_CheckBytes);
    // The count is the least of the frames recorded, the file's limit and the bytes held, and 0 if
    // the end lies before the start. From frame 1000 to 4000 it is 3000. The reader refuses more
    // bytes than frames.
    const int64_t frames = (int64_t)EndFrameNumber - StartFrameNumber;
    const uint32_t n = (uint32_t)std::max<int64_t>(
        0, std::min<int64_t>({frames, (int64_t)c_iMaxCheckBytes, (int64_t)m_CheckBytes.size()}));
    w.U32(n);
    w.Bytes(m_CheckBytes.data(), n);

    w.U8(eChunk_End);
}

bool CReplay::WriteReplayFileAt(const std::string& path, bool skipIntegrityFile) {
    std::vector<uint8_t> bytes;
    BuildReplayFileBytes(bytes);
    // Under a temporary name first: a crash never leaves half a replay.
    const bool written = Platform::WriteFileAtomically(path, bytes.data(), bytes.size(), 0644);
    if (!written) QvDebug.Message("[Replay] (WriteReplayFile) Could not write \"%s\"\n", path.c_str());
    if (!skipIntegrityFile) ReplayServices.WriteIntegrityFile(IntegrityBasePath(path));
    return written;
}

bool CReplay::WriteReplayFile(const char16_t* name, bool skipIntegrityFile) {
    const std::string base = BasePathOf(name);
    if (base.empty()) {
        QvDebug.Message("[Replay] (WriteReplayFile) No replay folder\n");
        return false;
    }
    return WriteReplayFileAt(base + c_szFileExtension, skipIntegrityFile);
}

// Returns false every time, so a caller can keep the reason, log it and fail in one statement.
bool CReplay::FailRead(const std::string& source, const char* why) {
    m_strFileError = why;
    QvDebug.Message("[Replay] (ReadReplayFile) \"%s\" refused: %s\n", source.c_str(), why);
    return false;
}

// Works in two stages: the file is parsed and checked in a local image, then copied into the
// replay and the live match. A new check belongs in the first stage, because a refusal during the
// second would leave the two mixed.
bool CReplay::ReadReplayFileBytes(const uint8_t* data, size_t size) {
    m_strFileError.clear();
    // Both come from Init and are needed below: the start state is written through the pointer,
    // and the check bytes go into a block of full length.
    if (!m_pStartState || m_CheckBytes.size() < (size_t)c_iMaxCheckBytes) {
        m_strFileError = "replay not initialised";
        return false;
    }
    SReplayFileImage f;
    if (const char* why = ParseReplayFile(data, size, f)) {
        // The replay screens read the version word of a file they refuse.
        if (f.uVersion != c_uFileVersion && size >= 4) m_uVersion = f.uVersion;
        m_strFileError = why;
        return false;
    }
    if (const char* why = CheckStartState(f)) {
        m_strFileError = std::string("start state refused: ") + why;
        return false;
    }
    // The whole file passed: only now is anything taken.
    m_uVersion = f.uVersion;
    GameID = f.uGameID;
    MatchID = f.uMatchID;
    StartFrameNumber = f.iStartFrame;
    EndFrameNumber = f.iEndFrame;
    // Listed in the order in which BuildReplayFileBytes writes them.
    int32_t* const periods[6] = {&EnterFirstHalfFrameNumber,     &ExitFirstHalfFrameNumber,
                                 &EnterSecondHalfFrameNumber,    &ExitSecondHalfFrameNumber,
                                 &EnterPenaltiesHalfFrameNumber, &ExitPenaltiesHalfFrameNumber};
    for (int i = 0; i < 6; ++i) *periods[i] = f.aiPeriodFrames[i];
    m_iNumMarkers = f.iNumMarkers;
    std::memcpy(m_auMarkers, f.auMarkers, sizeof m_auMarkers);
    std::memcpy(m_aszPlayerNames, f.aszNames, sizeof m_aszPlayerNames);
    *m_pStartState = *f.pStartState;
    // Into the reserved block: recording after a playback still allocates nothing.
    m_Insts.assign(f.insts.begin(), f.insts.end());
    // The block keeps its full length, so zeroing it first removes what a longer recording would
    // leave behind the new bytes.
    std::fill(m_CheckBytes.begin(), m_CheckBytes.end(), 0);
    std::copy(f.checkBytes.begin(), f.checkBytes.end(), m_CheckBytes.begin());
    // Playback starts again at the first instance, since the old index belonged to the replaced
    // record.
    m_iPlaybackIndex = 0;
    if (f.bHasRules) {
        // Has to precede SetLevel, which takes the level from the rules just read.
        GameRules.ReadRecord(f.aRules);
        GoalkeeperLevels.SetLevel(GameRules.KDT);
        BallHog.m_bIsEnabled = f.bBallHog != 0;
    }
    if (f.bHasTeams)
        for (int32_t team = 0; team < 2; ++team) Team.ReadRecord(team, f.aTeams[team]);
    return true;
}

bool CReplay::ReadReplayFileAt(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return FailRead(path, "cannot be opened");
    if (!ReadReplayFileBytes(bytes.data(), bytes.size())) {
        // A copy is needed: FailRead assigns to m_strFileError, and a pointer into that same
        // string would be overwritten while in use.
        const std::string why = m_strFileError;
        return FailRead(path, why.c_str());
    }
    return true;
}

bool CReplay::ReadReplayFile(const char16_t* name) {
    const std::string base = BasePathOf(name);
    if (base.empty()) return FailRead(Utf8(name), "no replay folder");
    return ReadReplayFileAt(base + c_szFileExtension);
}

bool CReplay::DeleteReplayFile(const char16_t* name) {
    const std::string base = BasePathOf(name);
    // std::remove gives 0 on success, so a missing file or folder yields false.
    return !base.empty() && std::remove((base + c_szFileExtension).c_str()) == 0;
}

// Settles the upload first and the player's own saved file after it. The two are independent: a
// match that is not saved may still be uploaded.
void CReplay::EndOfOnlineMatch(uint32_t matchId) {
    MatchID = matchId;
    // Set before a file is written, because it goes into the header and decides how many check
    // bytes are stored.
    EndFrameNumber = FrameNumber;

    // Exactly 1800 differing frames still count as in sync.
    const bool outOfSync = ReplayServices.IntegrityMismatchFrames() > c_iOutOfSyncFrames;
    const int32_t hostStatus = ReplayServices.HostStatus();
    const bool hostInPlay = hostStatus >= c_iHostStatusFirstHalf && hostStatus <= c_iHostStatusPenalties;
    // The host is asked about the upload, and so is anyone out of sync while the session is
    // between the first half and the penalties. Others upload without being asked, unless they are
    // spectating, have logged in more than 5 times or have uploads turned off.
    if (g_bWasHost || (outOfSync && hostInPlay)) {
        ReplayServices.QueueAskingUploadReplayFile(GameID, (uint16_t)MatchID, g_bWasHost ? 1 : 0, outOfSync ? 1 : 0);
    } else if (!ReplayServices.IsSpectating() && ReplayServices.LogInCount() <= c_iMaxLogInsForUpload &&
               ReplayServices.IsReplayUploadEnabled()) {
        UploadToServer(GameID, MatchID, g_bWasHost, outOfSync);
    }

    // IsFilled tells a setting nobody supplies, which counts as on, from one that is turned off.
    const bool onlyComplete =
        ReplayServices.OnlySaveCompleteGames.IsFilled() ? ReplayServices.OnlySaveCompleteGames() : true;
    // Complete means that the first half was entered and the second half left; penalties are not
    // required. Either frame still at 0 ends the step without a saved file.
    if (onlyComplete && (EnterFirstHalfFrameNumber < 1 || ExitSecondHalfFrameNumber < 1)) return;
    const int32_t mode = ReplayServices.FileSaveMode.IsFilled() ? ReplayServices.FileSaveMode() : 1;
    // Modes 0 and 1 both save, and 1 also shows the dialog. Any other value saves nothing.
    if (mode != 0 && mode != 1) return;
    BuildDescription();
    WriteReplayFile(m_szDescription, false);
    if (mode == 1) ReplayServices.QueueGeneralDialog(c_iSavedGameDialog);
}

// Writes the replay to a temporary file, reads it back into m_UploadBuffer and queues those bytes.
void CReplay::UploadToServer(uint32_t gameId, uint32_t matchId, bool wasHost, bool outOfSync) {
    if (!WriteReplayFile(c_szTempUploadName, true)) return;
    const std::string path = BasePathOf(c_szTempUploadName) + c_szFileExtension;
    FreeUploadBuffer();
    // An empty file is treated like a failed read. The temporary file is deleted on this way out
    // as well.
    if (!ReadWholeFile(path, m_UploadBuffer) || m_UploadBuffer.empty()) {
        FreeUploadBuffer();
        std::remove(path.c_str());
        return;
    }
    BuildDescription();
    SReplayUpload upload;
    upload.uPlayerID = ReplayServices.LocalPlayerID();
    upload.uGameID = gameId;
    upload.uMatchID = (uint16_t)matchId;
    upload.bIsHost = wasHost ? 1 : 0;
    upload.bIsOutOfSync = outOfSync ? 1 : 0;
    upload.strDescription = Utf8(m_szDescription);
    // Cut on a character boundary, the terminator within the field.
    size_t cut = std::min(upload.strDescription.size(), SReplayUpload::c_uMaxDescriptionBytes - 1);
    while (cut > 0 && cut < upload.strDescription.size() && ((uint8_t)upload.strDescription[cut] & 0xC0) == 0x80) --cut;
    // A 300-byte text is first cut at 255. If byte 255 continues a character begun at 254, the cut
    // moves back to 254 and that character is dropped whole.
    upload.strDescription.resize(cut);
    // Points into the member buffer, which must stay unchanged until the operation calls
    // FreeUploadBuffer.
    upload.pData = m_UploadBuffer.data();
    upload.uDataSize = (uint32_t)m_UploadBuffer.size();
    // Refused (not connected): nobody will free the bytes but us.
    if (!ReplayServices.QueueUploadingReplayFile(upload)) FreeUploadBuffer();
    // The upload runs from memory, so the file can go whether or not it was queued.
    std::remove(path.c_str());
}

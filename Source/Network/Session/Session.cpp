/*
 * Holds the one running session and tells its observers when it starts, ends or gets a name. Start
 * takes the id and name, fills PlayerDataCache and writes the session file; End undoes this,
 * saving the player data if asked. SetPlayerName and GetPlayerName apply the same masks, so the
 * name is stored scrambled. Failures are returned or reported through SessionNeighbours.
 */
#include "Network/Session/Session.h"

#include <cstdio>
#include <cstring>

#include "Application/Utilities/Utf8.h"
#include "Network/Session/PlayerDataCache.h"
#include "Platform/Paths/Paths.h"

SSessionNeighbours SessionNeighbours;

namespace {
// Never destroyed: the game list and the game peer, globals of other
// libraries, leave its observers while they are destroyed at exit, in an
// order no file decides.
union USessionStorage {
    // As a union member the session is constructed by hand here, and its destructor is not run
    // with the union's.
    CSession session;
    USessionStorage() : session() {}
    ~USessionStorage() {}
};
USessionStorage s_SessionStorage;
} // namespace

CSession& Session = s_SessionStorage.session;

namespace {

constexpr const char* c_szCacheFolder = "Cache";
constexpr char16_t c_szNameKey[16] = u"q7Lm2Vx9Rt4Kp8W";

// One mask per key character and one for its terminator; none is 0, so no
// unit of the name is ever held as it is.
struct SNameMasks {
    uint16_t a[Session_c_iNameUnits];
    constexpr SNameMasks() : a() {
        for (int i = 0; i < Session_c_iNameUnits; ++i) {
            const uint32_t k = c_szNameKey[i];
            const uint16_t m = uint16_t((k << 8) ^ (k * 31u) ^ (uint32_t(i) * 0x3B5u) ^ 0xA5C3u);
            a[i] = m != 0 ? m : 0xA5C3u;
        }
    }
};
// Computed at compile time, so the masks are ready when the session's constructor sets the empty
// name during start-up.
constexpr SNameMasks c_NameMasks;

void Report(const char* category, const char* text, int32_t value = 0) {
    SessionNeighbours.ReportEvent(category, text, value);
}

std::string SessionFileName() { return SessionCacheFileName(SessionNeighbours.CacheUserName(), "_session.dat"); }

} // namespace

std::string SessionCacheFileName(const char16_t* userName, const char* suffix) {
    const std::u16string safe = Platform::MakeSafeFileName(userName != nullptr ? userName : u"");
    return std::string(c_szCacheFolder) + "/" + WStringToUTF8(safe.c_str()) + suffix;
}

// The observers are dropped before the name is cleared, so none of them hears the name event that
// SetPlayerName raises. The cache files are not touched.
void CSession::Reset() {
    m_iSessionID = -1;
    m_iLastSessionID = -1;
    std::memset(m_apObservers, 0, sizeof m_apObservers);
    m_iNumObservers = 0;
    SetPlayerName(u"");
}

// Adding an observer twice succeeds but keeps one entry, so it gets each event once and one
// removal is enough. The table doesn't own observers; each must leave before it is destroyed.
bool CSession::AddObserver(ISessionObserver* observer) {
    for (int32_t i = 0; i < m_iNumObservers; ++i)
        if (m_apObservers[i] == observer) return true;
    if (m_iNumObservers >= Session_c_iMaxObservers) {
        Report("Assert", "Source\\Network\\Session CSession::AddObserver m_iNumObservers < Session_c_iMaxObservers");
        return false;
    }
    m_apObservers[m_iNumObservers++] = observer;
    return true;
}

void CSession::RemoveObserver(ISessionObserver* observer) {
    int32_t kept = 0;
    for (int32_t i = 0; i < m_iNumObservers; ++i)
        if (m_apObservers[i] != observer) m_apObservers[kept++] = m_apObservers[i];
    for (int32_t i = kept; i < m_iNumObservers; ++i) m_apObservers[i] = nullptr;
    m_iNumObservers = kept;
}

void CSession::NotifyObservers(int32_t event) {
    // The count is read on each pass, so an observer added by a callback still gets the current
    // event.
    for (int32_t i = 0; i < m_iNumObservers; ++i)
        if (m_apObservers[i] != nullptr) m_apObservers[i]->OnSessionEvent(event);
}

void CSession::SetPlayerName(const char16_t* name) {
    char16_t plain[Session_c_iNameUnits] = {};
    // Keeps at most 15 units and leaves the rest 0; a null name becomes an empty one.
    for (int i = 0; name != nullptr && i + 1 < Session_c_iNameUnits && name[i] != 0; ++i) plain[i] = name[i];
    // All 16 units are masked, padding included, so zeros don't give away the name's length.
    for (int i = 0; i < Session_c_iNameUnits; ++i) m_szPlayerName[i] = char16_t(plain[i] ^ c_NameMasks.a[i]);
    NotifyObservers(Session_c_iNameSet);
}

const char16_t* CSession::GetPlayerName() const {
    static char16_t s_szName[Session_c_iNameUnits];
    for (int i = 0; i < Session_c_iNameUnits; ++i) s_szName[i] = char16_t(m_szPlayerName[i] ^ c_NameMasks.a[i]);
    s_szName[Session_c_iNameUnits - 1] = 0;
    return s_szName;
}

bool CSession::Start(int32_t sessionId, const char16_t* playerName, const uint8_t* playerData) {
    // A running session must be ended first, and -1 is refused because it marks the absence of a
    // session.
    if (m_iSessionID != -1 || sessionId == -1) {
        Report("Assert", "Source\\Network\\Session CSession::Start m_iSessionID == -1 && iSessionID != -1");
        Report("LogIn", "Session.Start failed");
        return false;
    }
    // Set before the name, so observers of the name event already find the session running.
    m_iSessionID = sessionId;
    m_iLastSessionID = sessionId;
    SetPlayerName(playerName);
    // A data file left by an earlier End wins over the reply's record. When used, playerData must
    // hold 16 bytes.
    if (!PlayerDataCache.Load() && playerData != nullptr) PlayerDataCache.Decode(playerData);
    uint8_t bytes[4];
    // Low byte first: id 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(uint32_t(sessionId) >> (8 * i));
    Platform::MakeDirectory(c_szCacheFolder, 0700);
    // A failed write is only reported; the session runs on without its file.
    if (!Platform::WriteFileAtomically(SessionFileName(), bytes, sizeof bytes, 0600))
        Report("LogIn", "session file not written");
    NotifyObservers(Session_c_iStarted);
    return true;
}

bool CSession::End(bool saveData) {
    // Ending when nothing runs succeeds without an event.
    if (m_iSessionID == -1) return true;
    // Observers of the end event therefore read -1, while GetLastSessionID still gives the ended
    // id.
    m_iSessionID = -1;
    // Load deleted the old data file, so if nothing is saved here the next Start falls back to the
    // reply's record.
    if (saveData) PlayerDataCache.Save();
    std::remove(SessionFileName().c_str());
    NotifyObservers(Session_c_iEnded);
    Report("Login", "Session::End");
    return true;
}

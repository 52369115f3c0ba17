/*
 * Gathers formatted lines in one fixed buffer and writes them to disk when the log is destroyed or
 * Write is called. Print appends at m_uLength without a terminator, so the text must be read
 * together with its length. Separately, a helper builds a file name that fits the log's name
 * field.
 */
#include "Network/DebugLog/DebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/time.h>

#include "MatchCore/MatchState/GameMode.h"
#include "Platform/Paths/Paths.h"
#include "Platform/Text/Utf.h"

CDebugLog::CDebugLog(const char* fileName) : m_pText(new char[c_uTextBytes]) {
    std::snprintf(m_szFileName, sizeof m_szFileName, "%s", fileName != nullptr ? fileName : "");
}

CDebugLog::~CDebugLog() { Write(); }

void CDebugLog::Print(const char* format, ...) {
    // The mark lies 256 bytes before the buffer's end, so a line that starts has at least 257
    // bytes of room. A longer one is cut at the end, which leaves the length past the mark and
    // stops further lines.
    if (m_uLength >= c_uMark) return;
    char message[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    timeval now{};
    gettimeofday(&now, nullptr);
    const time_t seconds = now.tv_sec;
    tm local{};
    localtime_r(&seconds, &local);
    char date[16], clock[16];
    std::strftime(date, sizeof date, "%m/%d/%y", &local);
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    char line[4200];
    // Milliseconds are padded to four digits: 42000 microseconds print as 0042.
    const int n = std::snprintf(line, sizeof line, "[%s %s %.4d %d] %s\r\n", date, clock,
                                static_cast<int>(now.tv_usec / 1000), FrameNumber, message);
    if (n <= 0) return;
    const uint32_t room = c_uTextBytes - m_uLength;
    const uint32_t take = static_cast<uint32_t>(n) < room ? static_cast<uint32_t>(n) : room;
    std::memcpy(m_pText.get() + m_uLength, line, take);
    m_uLength += take;
}

// A damaged guard is reported but does not stop the writing. Mode "w" replaces the file, so a
// repeated call writes the whole text again, not just the new lines. An empty name, which a null
// one becomes, writes nothing.
void CDebugLog::Write() {
    if (m_uGuard1 != 0xFDFDFDFD || m_uGuard2 != 0xFDFDFDFD)
        std::fprintf(stderr, "CDebugLog m_uiGuard1=%x m_uiGuard2=%x\n", m_uGuard1, m_uGuard2);
    if (!m_pText || m_szFileName[0] == 0) return;
    FILE* file = std::fopen(m_szFileName, "w");
    if (file == nullptr) return;
    std::fwrite(m_pText.get(), 1, m_uLength, file);
    std::fclose(file);
}

std::string NetworkGameLogFileName(const char16_t* playerName) {
    const std::u16string name(playerName != nullptr ? playerName : u"");
    static const std::string suffix = "_NetworkGame.txt";
    // The whole name must fit the log's 63 bytes; a name of wide characters
    // loses its last ones.
    for (size_t units = 16;; --units) {
        std::string safe = Platform::Utf16ToUtf8(Platform::MakeSafeFileName(name, units));
        // The suffix takes 16 bytes, leaving 47 for the name. Sixteen characters of three bytes
        // make 48 + 16 = 64, which is too long; fifteen make 61 and fit. Stopping at one unit
        // keeps the count from reaching zero.
        if (safe.size() + suffix.size() < CDebugLog::c_uFileNameSize || units == 1) return safe + suffix;
    }
}

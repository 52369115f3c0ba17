#pragma once
// An in-memory text log of the network code, written to its file in one go
// when it is destroyed. Lines past the 16 MB mark are dropped.
#include <cstdint>
#include <memory>
#include <string>

class CDebugLog {
public:
    static constexpr uint32_t c_uTextBytes = 16777216;
    static constexpr uint32_t c_uMark = 0xFFFF00; // no line starts past this
    static constexpr size_t c_uFileNameSize = 64;  // 63 characters + terminator

    // fileName: a path of at most 63 bytes (longer ones are cut).
    explicit CDebugLog(const char* fileName);
    ~CDebugLog();
    CDebugLog(const CDebugLog&) = delete;
    CDebugLog& operator=(const CDebugLog&) = delete;

    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes the used text; nothing when the file cannot be opened.
    void Write();

    const char* FileName() const { return m_szFileName; }
    uint32_t Length() const { return m_uLength; }
    const char* Text() const { return m_pText.get(); }
    // Tests start from a nearly full log without writing 16 MB of lines.
    void SetLengthForTest(uint32_t length) { m_uLength = length; }

private:
    uint32_t m_uGuard1 = 0xFDFDFDFD;
    char m_szFileName[c_uFileNameSize] = {};
    std::unique_ptr<char[]> m_pText;
    uint32_t m_uLength = 0;
    uint32_t m_uGuard2 = 0xFDFDFDFD;
};

// The game list's log file: "<name>_NetworkGame.txt", the player's name made
// safe for a path first (no '/', '..' or control character gets through).
std::string NetworkGameLogFileName(const char16_t* playerName);

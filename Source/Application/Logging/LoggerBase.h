#pragma once
// A buffered line log to one file in the current folder: lines wait in memory
// and reach the file when the log is destroyed. The match-diagnostics logs
// below each open their own file on first use of their accessor.
#include <fstream>
#include <list>
#include <string>

class LoggerBase {
public:
    // Opens (truncates) the file.
    explicit LoggerBase(const std::string& fileName);
    virtual ~LoggerBase();
    LoggerBase(const LoggerBase&) = delete;
    LoggerBase& operator=(const LoggerBase&) = delete;

    void AddLine(const std::string& line);
    bool IsOpen() const { return m_File.is_open(); }

private:
    std::list<std::string> m_PendingLines;
    bool m_bClosing;
    bool m_bEnabled;
    std::ofstream m_File;
    bool m_bStarted;
};

#define ZENTRO_DECLARE_DIAGNOSTICS_LOG(name)  \
    class name : public LoggerBase {          \
    public:                                   \
        static name& GetInstance();           \
                                              \
    private:                                  \
        name();                               \
    };

ZENTRO_DECLARE_DIAGNOSTICS_LOG(CSkillLog)
ZENTRO_DECLARE_DIAGNOSTICS_LOG(CTeamAILog)
ZENTRO_DECLARE_DIAGNOSTICS_LOG(CGoalkeeperAILog)
ZENTRO_DECLARE_DIAGNOSTICS_LOG(CBallInfoLog)
ZENTRO_DECLARE_DIAGNOSTICS_LOG(CSnapshotInfoLog)
ZENTRO_DECLARE_DIAGNOSTICS_LOG(CAISysInfo)
ZENTRO_DECLARE_DIAGNOSTICS_LOG(CAISyncData)
ZENTRO_DECLARE_DIAGNOSTICS_LOG(CGameStates)
ZENTRO_DECLARE_DIAGNOSTICS_LOG(CSystem)

#undef ZENTRO_DECLARE_DIAGNOSTICS_LOG

// "Log_ControllerInfo__<player>_<build date>.txt"; the player name is reduced
// to letters, digits, '-' and '_' before it becomes part of the file name.
class CControllerInfoLog : public LoggerBase {
public:
    // The first call fixes the player name for the life of the process.
    static CControllerInfoLog& GetInstance(const std::u16string& playerName);
    static std::string MakeFileName(const std::u16string& playerName, const char* buildDate);

private:
    explicit CControllerInfoLog(const std::u16string& playerName);
};

#include "Application/Logging/LoggerBase.h"

LoggerBase::LoggerBase(const std::string& fileName)
    : m_bClosing(true), m_bEnabled(true), m_File(fileName, std::ios::out | std::ios::trunc), m_bStarted(true) {}

LoggerBase::~LoggerBase() {
    m_bClosing = true;
    for (const std::string& line : m_PendingLines) {
        m_File << line << '\n';
        m_File.flush();
    }
    m_PendingLines.clear();
    m_File.close();
}

void LoggerBase::AddLine(const std::string& line) {
    if (m_bEnabled) m_PendingLines.push_back(line);
}

#define ZENTRO_DEFINE_DIAGNOSTICS_LOG(name, file) \
    name::name() : LoggerBase(file) {}            \
    name& name::GetInstance() {                   \
        static name s_Log;                        \
        return s_Log;                             \
    }

ZENTRO_DEFINE_DIAGNOSTICS_LOG(CSkillLog, "Log_SkillInfo.txt")
ZENTRO_DEFINE_DIAGNOSTICS_LOG(CTeamAILog, "Log_TeamAIInfo.txt")
ZENTRO_DEFINE_DIAGNOSTICS_LOG(CGoalkeeperAILog, "Log_GoalkeeperAIInfo.txt")
ZENTRO_DEFINE_DIAGNOSTICS_LOG(CBallInfoLog, "Log_BallInfo.txt")
ZENTRO_DEFINE_DIAGNOSTICS_LOG(CSnapshotInfoLog, "Log_SnapshotInfo.txt")
ZENTRO_DEFINE_DIAGNOSTICS_LOG(CAISysInfo, "log_AISys.txt")
ZENTRO_DEFINE_DIAGNOSTICS_LOG(CAISyncData, "log_AISyncData.txt")
ZENTRO_DEFINE_DIAGNOSTICS_LOG(CGameStates, "log_GameStates.txt")
ZENTRO_DEFINE_DIAGNOSTICS_LOG(CSystem, "log_System.txt")

#undef ZENTRO_DEFINE_DIAGNOSTICS_LOG

std::string CControllerInfoLog::MakeFileName(const std::u16string& playerName, const char* buildDate) {
    std::string name = "Log_ControllerInfo__";
    for (char16_t unit : playerName) {
        const bool safe = (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') ||
                          (unit >= u'A' && unit <= u'Z') || unit == u'-' || unit == u'_';
        name += safe ? (char)unit : '_';
    }
    name += '_';
    name += buildDate ? buildDate : "";
    name += ".txt";
    return name;
}

CControllerInfoLog::CControllerInfoLog(const std::u16string& playerName)
    : LoggerBase(MakeFileName(playerName, __DATE__)) {}

CControllerInfoLog& CControllerInfoLog::GetInstance(const std::u16string& playerName) {
    static CControllerInfoLog s_Log(playerName);
    return s_Log;
}

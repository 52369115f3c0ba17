#include "Application/Logging/DebugLog.h"

CDebugLog& GetDebugLog() {
    static CDebugLog s_Log;
    return s_Log;
}

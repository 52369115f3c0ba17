#pragma once
// The debug log sink: code writes diagnostics to it and they go nowhere.
#include <ostream>

class CDebugLog {
public:
    template <typename T>
    CDebugLog& operator<<(const T&) { return *this; }
    CDebugLog& operator<<(std::ostream& (*)(std::ostream&)) { return *this; }
    void Printf(const char*, ...) __attribute__((format(printf, 2, 3))) {}
    void Write(const char*) {}
};

// The process-wide sink.
CDebugLog& GetDebugLog();

#pragma once
// A logger that keeps every line written to it, for tests that read a log
// channel (point the channel's owner at it, e.g. CBlockTransfer::SetLog).
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Application/LockFreeLogger/LockFreeLogger.h"

class CCaptureLog final : public ILoggerInterface {
public:
    void Write(const char* format, va_list args) override {
        char line[512];
        std::vsnprintf(line, sizeof(line), format, args);
        m_Lines.emplace_back(line);
    }
    bool Has(const std::string& text) const {
        for (const std::string& l : m_Lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> m_Lines;
};

#pragma once
// Numbers in engine texts and files always use the C locale ('.' as decimal
// point), whatever locale the process or the user set.
#include <locale.h>

// The "C" locale object, created once; 0 if it could not be created.
locale_t QvCLocale();

// Switches the calling thread to the C locale for the scope's life.
class QvScopedCLocale {
public:
    QvScopedCLocale() : m_Previous(QvCLocale() ? uselocale(QvCLocale()) : (locale_t)0) {}
    ~QvScopedCLocale() {
        if (m_Previous) uselocale(m_Previous);
    }
    QvScopedCLocale(const QvScopedCLocale&) = delete;
    QvScopedCLocale& operator=(const QvScopedCLocale&) = delete;

private:
    locale_t m_Previous;
};

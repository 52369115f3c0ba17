#pragma once
#include "QvSystem/QvConfig/QvConfig.h"

// While it lives, virtual-screen units are the pixels of what is drawn into
// (offsets 0, scales 1); the four values come back at its end.
class QvPlainPixelScope {
public:
    QvPlainPixelScope()
        : m_afSaved{QvConfig.VirtualScreenOffsetX, QvConfig.VirtualScreenOffsetY, QvConfig.VirtualScreenScaleX,
                    QvConfig.VirtualScreenScaleY} {
        QvConfig.VirtualScreenOffsetX = QvConfig.VirtualScreenOffsetY = 0.0f;
        QvConfig.VirtualScreenScaleX = QvConfig.VirtualScreenScaleY = 1.0f;
    }
    ~QvPlainPixelScope() {
        QvConfig.VirtualScreenOffsetX = m_afSaved[0];
        QvConfig.VirtualScreenOffsetY = m_afSaved[1];
        QvConfig.VirtualScreenScaleX = m_afSaved[2];
        QvConfig.VirtualScreenScaleY = m_afSaved[3];
    }
    QvPlainPixelScope(const QvPlainPixelScope&) = delete;
    QvPlainPixelScope& operator=(const QvPlainPixelScope&) = delete;

private:
    float m_afSaved[4];
};

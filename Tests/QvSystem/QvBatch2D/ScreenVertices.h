#pragma once
// Shared by the tests of the 2D kinds and their users: what a 2D kind's
// vertex buffer holds on the null device, and a design screen of half the
// back buffer's size.
#include <cstring>

#include "QvSystem/QvBatch2D/QvBatch2D.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

// Vertex i of a pre-transformed vertex buffer.
inline QvScreenVertex2D ScreenVertexAt(const QvVertBufInst* buffer, int i) {
    QvScreenVertex2D v;
    std::memcpy(&v, buffer->m_pVertBuf->m_Data.data() + sizeof v * (size_t)i, sizeof v);
    return v;
}

// An 800 x 600 design screen on a 1600 x 1200 back buffer: scale 2, no offset.
inline void UseHalfSizeDesignScreen() {
    QvConfig.VirtualScreenWidth = 800;
    QvConfig.VirtualScreenHeight = 600;
    QvConfig.ScreenWidth = 1600;
    QvConfig.ScreenHeight = 1200;
    QvConfig.CalcVirtualScreenConstants();
}

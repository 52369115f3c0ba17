/*
 * Creates, names and frees the particle and billboard Types that the match particles fill.
 * CreateType() allocates a Type with its buffers and appends it to the system's list with one
 * reference; Release() drops a reference and, at the last one, unlinks and deletes it. Both kinds
 * follow the same pattern, but boards also carry a centre each.
 */
#include "Game/MatchParticles/ParticleKinds.h"

#include <new>

#include "QvSystem/QvDebug/QvDebug.h"

QvParticleSystem QvParticle;
QvBillBoardSystem QvBillBoard;

namespace {

unsigned long long AddressOf(const void* p) { return (unsigned long long)(uintptr_t)p; }

} // namespace

bool QvParticleSystem::CreateType(QvParticleType*& out, const char* name, int32_t maxParticles) {
    // The nothrow form yields null on failure, so running out of memory ends in the message and
    // false below.
    out = new (std::nothrow) QvParticleType();
    // A count of zero or less still makes a valid Type, with no vertex buffer and a maximum of 0.
    if (out && maxParticles > 0) {
        out->m_pVerts = new (std::nothrow) QvParticleVertex[(size_t)maxParticles]();
        if (!out->m_pVerts) {
            delete out;
            out = nullptr;
        }
    }
    if (!out) {
        QvDebug.Message("[QvParticle] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_iMaxParticles = maxParticles > 0 ? maxParticles : 0;
    QvMat4Identity(out->m_LastRenderMatrix);
    out->m_bLoaded = true;
    m_Types.Append(out);
    return true;
}

// Records the name without loading anything, so it cannot fail.
bool QvParticleType::LoadEffectType(const char* name) {
    QvSeamCopyName(m_szEffect, name);
    return true;
}

bool QvParticleType::LoadTextureType(const char* name) {
    QvSeamCopyName(m_szTexture, name);
    return true;
}

bool QvParticleType::Release() {
    // True here means one reference was dropped while others still hold the Type.
    if (--m_iRefs > 0) return true;
    // Unlinking comes before deletion, or the list would keep a pointer to freed memory. A Type
    // not found in the list is reported and not deleted.
    if (!QvParticle.m_Types.Unlink(this)) {
        QvDebug.Message("[QvParticle] (Type Release) Release failed (with address 0x%08llX)!", AddressOf(this));
        return false;
    }
    delete[] m_pVerts;
    delete this;
    return true;
}

bool QvBillBoardSystem::CreateType(QvBillBoardType*& out, const char* name, int32_t maxBoards) {
    out = new (std::nothrow) QvBillBoardType();
    if (out && maxBoards > 0) {
        // Ten boards need 40 vertices and 10 centres. The cast to size_t comes before the
        // multiplication, so the product is not formed in 32-bit signed arithmetic.
        out->m_pVerts = new (std::nothrow) QvBillBoardVertex[(size_t)maxBoards * QvBillBoardType::c_iVertsPerBoard]();
        out->m_pCentres = new (std::nothrow) QvVec3[(size_t)maxBoards]();
        if (!out->m_pVerts || !out->m_pCentres) {
            // One of the two buffers may have been allocated; delete[] on the null one does
            // nothing.
            delete[] out->m_pVerts;
            delete[] out->m_pCentres;
            delete out;
            out = nullptr;
        }
    }
    if (!out) {
        QvDebug.Message("[QvBillBoard] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_iMaxBoards = maxBoards > 0 ? maxBoards : 0;
    QvMat4Identity(out->m_LastRenderMatrix);
    out->m_bLoaded = true;
    m_Types.Append(out);
    return true;
}

bool QvBillBoardType::LoadEffectType(const char* name) {
    QvSeamCopyName(m_szEffect, name);
    return true;
}

bool QvBillBoardType::LoadTextureType(const char* name) {
    QvSeamCopyName(m_szTexture, name);
    return true;
}

bool QvBillBoardType::Release() {
    if (--m_iRefs > 0) return true;
    if (!QvBillBoard.m_Types.Unlink(this)) {
        QvDebug.Message("[QvBillBoard] (Type Release) Release failed (with address 0x%08llX)!", AddressOf(this));
        return false;
    }
    delete[] m_pVerts;
    delete[] m_pCentres;
    delete this;
    return true;
}

#pragma once
// STAND-IN: the least scene kinds the ball and the power-ups need (skeleton,
// animation, line), under the engine kinds' names until those are
// built.
// Shared plumbing of the scene kinds below: fixed-size names compared without
// ASCII case, and one singly linked record list per kind. Main thread only.
#include <cstdint>
#include <cstring>

inline constexpr int c_iQvSeamNameSize = 256; // 255 characters and a terminator

inline bool QvSeamNamesEqual(const char* a, const char* b) {
    for (int i = 0; i < c_iQvSeamNameSize - 1; ++i) {
        unsigned char ca = (unsigned char)a[i], cb = (unsigned char)b[i];
        if (ca >= 'A' && ca <= 'Z') ca = (unsigned char)(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = (unsigned char)(cb - 'A' + 'a');
        if (ca != cb) return false;
        if (ca == 0) return true;
    }
    return true;
}

inline void QvSeamCopyName(char (&out)[c_iQvSeamNameSize], const char* name) {
    if (!name) name = "";
    size_t n = std::strlen(name);
    if (n > (size_t)c_iQvSeamNameSize - 1) n = (size_t)c_iQvSeamNameSize - 1;
    std::memcpy(out, name, n);
    out[n] = 0;
}

// Records carry m_szName and m_pNext.
template <class T>
struct QvSeamList {
    int32_t m_iCount = 0;
    T* m_pHead = nullptr;
    T* m_pTail = nullptr;

    void Append(T* r) {
        r->m_pNext = nullptr;
        if (m_pTail)
            m_pTail->m_pNext = r;
        else
            m_pHead = r;
        m_pTail = r;
        ++m_iCount;
    }
    // False when the record is not listed.
    bool Unlink(T* r) {
        T* prev = nullptr;
        for (T* p = m_pHead; p; prev = p, p = p->m_pNext) {
            if (p != r) continue;
            (prev ? prev->m_pNext : m_pHead) = p->m_pNext;
            if (m_pTail == p) m_pTail = prev;
            --m_iCount;
            return true;
        }
        return false;
    }
    T* Find(const char* name) const {
        for (T* p = m_pHead; p; p = p->m_pNext)
            if (QvSeamNamesEqual(p->m_szName, name)) return p;
        return nullptr;
    }
};

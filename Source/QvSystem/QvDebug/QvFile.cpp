/*
 * Tracks open streams in a singly linked list, handling the links directly in CreateInst and
 * ReleaseInst. The tail pointer only speeds up appending: releasing the last record clears it, and
 * the next append finds the end again by walking from the head. Streams are neither opened nor
 * closed here.
 */
#include "QvSystem/QvDebug/QvDebug.h"

#include <cinttypes>
#include <new>

// Constant initialisation makes the empty list ready before any static constructor runs.
constinit QvFileSystem QvFile{0, nullptr, nullptr};

namespace {
const char* Text(const char* s) { return s ? s : ""; }
} // namespace

bool QvFileSystem::CreateInst(const char* pointerName, FILE* file, const char* path, const char* mode,
                              const char* name) {
    // The result of a failed open can be passed straight in; it is reported with its path and
    // mode, and nothing is recorded.
    if (!file) {
        QvDebug.Message("[QvFile] (CreateInst) File \"%s\" could not be opened!", Text(path));
        QvDebug.Message("[QvFile] (CreateInst) Inst \"%s\" (PointerName \"%s\", Path \"%s\", Mode \"%s\") creation failed!",
                        Text(name), Text(pointerName), Text(path), Text(mode));
        return false;
    }
    QvFileInst* inst = new (std::nothrow) QvFileInst{};
    if (!inst) {
        QvDebug.Message("[QvFile] (CreateInst) Inst \"%s\" creation failed!", Text(name));
        return false;
    }
    std::snprintf(inst->m_szName, sizeof(inst->m_szName), "%s", Text(name));
    std::snprintf(inst->m_szPointerName, sizeof(inst->m_szPointerName), "%s", Text(pointerName));
    std::snprintf(inst->m_szPath, sizeof(inst->m_szPath), "%s", Text(path));
    std::snprintf(inst->m_szMode, sizeof(inst->m_szMode), "%s", Text(mode));
    inst->m_bLoaded = false;
    inst->m_pFile = file;
    inst->m_uReserved = 0;
    inst->m_pNext = nullptr;
    if (!m_pInstHead) {
        m_pInstHead = inst;
    } else {
        // A null tail with a non-empty list means the last record was released, so the end is
        // searched from the head.
        QvFileInst* last = m_pInstTail;
        if (!last)
            for (last = m_pInstHead; last->m_pNext; last = last->m_pNext) {}
        last->m_pNext = inst;
    }
    m_pInstTail = inst;
    ++m_iInstCount;
    return true;
}

bool QvFileSystem::ReleaseInst(FILE* file) {
    if (!file) return true;
    // Trails one record behind the search; it stays null when the match is the head, and the head
    // pointer is then the link to change.
    QvFileInst* previous = nullptr;
    QvFileInst* inst = m_pInstHead;
    for (; inst && inst->m_pFile != file; inst = inst->m_pNext) previous = inst;
    if (!inst) {
        QvDebug.Message("[QvFile] (ReleaseInst) failed!");
        return false;
    }
    // The tail must not keep pointing at a record about to be deleted, or the next append would
    // write into freed memory.
    if (m_pInstTail == inst) m_pInstTail = nullptr;
    (previous ? previous->m_pNext : m_pInstHead) = inst->m_pNext;
    delete inst;
    --m_iInstCount;
    return true;
}

void QvFileSystem::ReportLeaks() {
    // The list is only read, so reporting leaves the records in place.
    for (QvFileInst* inst = m_pInstHead; inst; inst = inst->m_pNext)
        QvDebug.Message("QvFile Inst \"%s\" (with address 0x%08" PRIXPTR ")", inst->m_szName, (uintptr_t)inst);
}

/*
 * Records open streams in a linked list so that those never released can be named in the leak
 * report. CreateInst takes the result of opening a file, reports a null stream and otherwise
 * appends a record; ReleaseInst finds the record by its stream and deletes it. The stream itself
 * is neither opened nor closed here.
 */
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvConfig/QvDebug/QvRecordList.h"

#include <cinttypes>
#include <new>

// Initialised at compile time, so constructors of other static objects can already register files.
constinit QvFileSystem QvFile{0, nullptr, nullptr};

namespace {
// Passing null to %s is undefined, so null texts become empty ones.
const char* Text(const char* s) { return s ? s : ""; }
} // namespace

bool QvFileSystem::CreateInst(const char* pointerName, FILE* file, const char* path, const char* mode,
                              const char* name) {
    if (!file) {
        QvDebug.Message("[QvFile] (CreateInst) File \"%s\" could not be opened!", Text(path));
        QvDebug.Message(
            "[QvFile] (CreateInst) Inst \"%s\" (PointerName \"%s\", Path \"%s\", Mode \"%s\") creation failed!",
            Text(name), Text(pointerName), Text(path), Text(mode));
        return false;
    }
    QvFileInst* inst = new (std::nothrow) QvFileInst{};
    if (!inst) {
        QvDebug.Message("[QvFile] (CreateInst) Inst \"%s\" creation failed!", Text(name));
        return false;
    }
    // Texts are copied and cut to their arrays, so the caller's strings need not outlive the call.
    std::snprintf(inst->m_szName, sizeof(inst->m_szName), "%s", Text(name));
    std::snprintf(inst->m_szPointerName, sizeof(inst->m_szPointerName), "%s", Text(pointerName));
    std::snprintf(inst->m_szPath, sizeof(inst->m_szPath), "%s", Text(path));
    std::snprintf(inst->m_szMode, sizeof(inst->m_szMode), "%s", Text(mode));
    inst->m_bLoaded = false;
    inst->m_pFile = file;
    inst->m_uReserved = 0;
    QvRecordList<QvFileInst>::Append(m_pInstHead, m_pInstTail, inst);
    ++m_iInstCount;
    return true;
}

bool QvFileSystem::ReleaseInst(FILE* file) {
    if (!file) return true;
    QvFileInst* inst = m_pInstHead;
    while (inst && inst->m_pFile != file) inst = inst->m_pNext;
    if (!inst) {
        QvDebug.Message("[QvFile] (ReleaseInst) failed!");
        return false;
    }
    // Unlinking reads the record's next pointer, so it must come before the delete.
    QvRecordList<QvFileInst>::Unlink(m_pInstHead, m_pInstTail, inst);
    delete inst;
    --m_iInstCount;
    return true;
}

void QvFileSystem::ReportLeaks() {
    // The address printed is that of the record, not of the stream.
    for (QvFileInst* inst = m_pInstHead; inst; inst = inst->m_pNext)
        QvDebug.Message("QvFile Inst \"%s\" (with address 0x%08" PRIXPTR ")", inst->m_szName, (uintptr_t)inst);
}

/*
 * Records allocations made elsewhere so that those never released can be listed with their type
 * and size. CreateInst checks the description and appends a record, ReleaseInst looks it up by
 * address and deletes it, and ReportLeaks prints what is left. The memory described is never read,
 * allocated or freed here.
 */
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvConfig/QvDebug/QvRecordList.h"

#include <cinttypes>
#include <new>

// Needs no constructor at run time, so allocations made during static initialisation can be
// recorded.
constinit QvMemorySystem QvMemory{0, nullptr, nullptr};

namespace {
const char* Text(const char* s) { return s ? s : ""; }

// Shared by the failure message and the leak report. Its arguments must follow in this order, with
// the total size as a long long.
#define QV_MEMORY_RECORD "Inst \"%s\" (PointerName \"%s\", Type \"%s\", ElementSize %d, Elements %d, TotalSize %lld)"
} // namespace

bool QvMemorySystem::CreateInst(const char* pointerName, const void* pointer, const char* typeName, int32_t elementSize,
                                int32_t elements, bool isArray, const char* name) {
    // Widened before multiplying: 65536 elements of 65536 bytes give 4294967296, which does not
    // fit in 32 bits.
    long long totalSize = (long long)elementSize * (long long)elements;
    const char* failure = nullptr;
    // The first failed check supplies the reason, and a record is allocated only if none failed.
    if (!pointer)
        failure = "pointer is null!";
    else if (elementSize == 0)
        failure = "element size is zero!";
    else if (elements == 0)
        failure = "elements is zero!";
    QvMemoryInst* inst = nullptr;
    if (!failure) {
        inst = new (std::nothrow) QvMemoryInst{};
        if (!inst) failure = "creation failed!";
    }
    // Rejected arguments and a failed allocation both end here, before the list or the count has
    // changed.
    if (failure) {
        QvDebug.Message("[QvMemory] (CreateInst) " QV_MEMORY_RECORD " %s", Text(name), Text(pointerName),
                        Text(typeName), elementSize, elements, totalSize, failure);
        return false;
    }
    std::snprintf(inst->m_szName, sizeof(inst->m_szName), "%s", Text(name));
    std::snprintf(inst->m_szPointerName, sizeof(inst->m_szPointerName), "%s", Text(pointerName));
    std::snprintf(inst->m_szTypeName, sizeof(inst->m_szTypeName), "%s", Text(typeName));
    inst->m_bLoaded = false;
    inst->m_pPointer = pointer;
    inst->m_iElementSize = elementSize;
    inst->m_iElements = elements;
    inst->IsArray = isArray;
    inst->m_uReserved = 0;
    QvRecordList<QvMemoryInst>::Append(m_pInstHead, m_pInstTail, inst);
    ++m_iInstCount;
    return true;
}

bool QvMemorySystem::ReleaseInst(const void* pointer, bool isArray) {
    if (!pointer) return true;
    // Records are appended, so if an address was registered twice the older record is found first.
    QvMemoryInst* inst = m_pInstHead;
    while (inst && inst->m_pPointer != pointer) inst = inst->m_pNext;
    if (!inst) {
        QvDebug.Message("[QvMemory] (ReleaseInst) Release failed (with address 0x%08" PRIXPTR ")!", (uintptr_t)pointer);
        return false;
    }
    // A mismatch between array and single release is only reported; the record is still removed
    // and the call returns true. The message reads the record, so it has to come before the
    // delete.
    if (inst->IsArray != isArray)
        QvDebug.Message("[QvMemory] (ReleaseInst) 'IsArray' inconsistency for \"%s\" (PointerName \"%s\", Type \"%s\", "
                        "ElementSize %d, Elements %d, TotalSize %lld) (with address 0x%08" PRIXPTR ")!",
                        inst->m_szName, inst->m_szPointerName, inst->m_szTypeName, inst->m_iElementSize,
                        inst->m_iElements, (long long)inst->TotalSize(), (uintptr_t)pointer);
    QvRecordList<QvMemoryInst>::Unlink(m_pInstHead, m_pInstTail, inst);
    delete inst;
    --m_iInstCount;
    return true;
}

// Prints the recorded allocation's address, not that of the record.
void QvMemorySystem::ReportLeaks() {
    for (QvMemoryInst* inst = m_pInstHead; inst; inst = inst->m_pNext)
        QvDebug.Message("[QvMemory] " QV_MEMORY_RECORD " (with address 0x%08" PRIXPTR ")", inst->m_szName,
                        inst->m_szPointerName, inst->m_szTypeName, inst->m_iElementSize, inst->m_iElements,
                        (long long)inst->TotalSize(), (uintptr_t)inst->m_pPointer);
}

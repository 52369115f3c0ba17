/*
 * Keeps the global table of collision materials and answers what two of them give together. The
 * table is filled either by Allocate followed by SetRecord, or by LoadTable, and both replace the
 * old records. Other code refers to a material by its index, which the two Find methods look up by
 * name or application id. Application ids are not stored in the file, so they have to be set again
 * with SetApplicationID after a load.
 */
#include "QvSystem/QvCollMesh/QvCollMaterial.h"

#include <cstring>
#include <memory>
#include <new>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

QvCollMaterialSystem QvCollMaterial;

namespace {

// Clearing the whole buffer and copying at most 63 characters keeps the name terminated however
// long the source is. A null name gives an empty one.
void CopyName(char (&out)[QvCollMaterialSystem::c_iNameSize], const char* name) {
    std::memset(out, 0, sizeof out);
    if (name) std::strncpy(out, name, sizeof out - 1);
}

float Larger(float a, float b) { return a > b ? a : b; }
float Smaller(float a, float b) { return a < b ? a : b; }

} // namespace

bool QvCollMaterialSystem::Allocate(int32_t count) {
    // The old table goes first, so a failed or negative request leaves an empty table and not the
    // previous one.
    Free();
    // A count of zero succeeds with no array; a negative one fails.
    if (count <= 0) return count == 0;
    m_pRecords = new (std::nothrow) QvCollMaterialRecord[count]();
    if (!m_pRecords) return false;
    m_iNumRecords = count;
    return true;
}

void QvCollMaterialSystem::Free() {
    delete[] m_pRecords;
    m_pRecords = nullptr;
    m_iNumRecords = 0;
}

bool QvCollMaterialSystem::SetRecord(int32_t index, int32_t applicationID, const char* name, float restitution,
                                     float staticFriction, float dynamicFriction, float fourthValue) {
    if (index < 0 || index >= m_iNumRecords) return false;
    QvCollMaterialRecord& r = m_pRecords[index];
    r.m_iApplicationID = applicationID;
    CopyName(r.m_szName, name);
    r.m_fRestitution = restitution;
    r.m_fStaticFriction = staticFriction;
    r.m_fDynamicFriction = dynamicFriction;
    r.m_fFourthValue = fourthValue;
    return true;
}

// The member pointer picks the field, so the four pair rules share one index check. With dynamic
// frictions 0.2 and 0.6 and larger false the result is 0.2.
float QvCollMaterialSystem::Combine(int32_t a, int32_t b, float QvCollMaterialRecord::*field, bool larger) const {
    const QvCollMaterialRecord *ra = Record(a), *rb = Record(b);
    if (!ra || !rb) return 0.0f;
    return larger ? Larger(ra->*field, rb->*field) : Smaller(ra->*field, rb->*field);
}

float QvCollMaterialSystem::CombineRestitution(int32_t a, int32_t b) const {
    return Combine(a, b, &QvCollMaterialRecord::m_fRestitution, true);
}
float QvCollMaterialSystem::CombineStaticFriction(int32_t a, int32_t b) const {
    return Combine(a, b, &QvCollMaterialRecord::m_fStaticFriction, true);
}
float QvCollMaterialSystem::CombineDynamicFriction(int32_t a, int32_t b) const {
    return Combine(a, b, &QvCollMaterialRecord::m_fDynamicFriction, false);
}
float QvCollMaterialSystem::CombineFourthValue(int32_t a, int32_t b) const {
    return Combine(a, b, &QvCollMaterialRecord::m_fFourthValue, true);
}

bool QvCollMaterialSystem::LoadTable(const char* name) {
    // Freed before the file is opened, so a missing file empties the table too.
    Free();
    QvAssetData.SetReadPath(QvConfig.CollMaterialTypeDir, name, QvConfig.CollMaterialTypeExt);
    bool ok = QvAssetData.OpenReadFile("QvCollMaterial Table File");
    if (ok) {
        int32_t count = 0;
        ok = QvAssetData.ReadInt(count) && count >= 0;
        std::unique_ptr<QvCollMaterialRecord[]> records;
        if (ok && count > 0) {
            // Every record takes at least five bytes of the file.
            ok = (size_t)count <= QvAssetData.ReadFileSize() / 5;
            if (ok) records.reset(new (std::nothrow) QvCollMaterialRecord[count]());
            ok = ok && records;
        }
        for (int32_t i = 0; ok && i < count; ++i) {
            QvCollMaterialRecord& r = records[i];
            // The application id is not read and keeps the 0 it got when the array was
            // value-initialised.
            ok = QvAssetData.ReadString(r.m_szName, c_iNameSize) && QvAssetData.ReadFloat(r.m_fRestitution) &&
                 QvAssetData.ReadFloat(r.m_fStaticFriction) && QvAssetData.ReadFloat(r.m_fDynamicFriction) &&
                 QvAssetData.ReadFloat(r.m_fFourthValue);
        }
        // Closed after a failed parse as well as a good one, because the file was opened either
        // way.
        QvAssetData.CloseReadFile();
        if (ok) {
            // The table takes the array over only once every record has been read; on failure the
            // unique_ptr deletes it.
            m_pRecords = records.release();
            m_iNumRecords = count;
        }
    }
    if (!ok) QvDebug.Message("[QvCollMaterial] (LoadTable) Table \"%s\" load failed!", name);
    return ok;
}

bool QvCollMaterialSystem::SaveTable(const char* name) const {
    QvAssetData.SetWritePath(QvConfig.CollMaterialTypeDir, name, QvConfig.CollMaterialTypeExt);
    bool ok = QvAssetData.OpenWriteFile("QvCollMaterial Type File");
    if (ok) {
        ok = QvAssetData.WriteInt(m_iNumRecords) && QvAssetData.WriteNewLine();
        for (int32_t i = 0; i < m_iNumRecords; ++i) {
            const QvCollMaterialRecord& r = m_pRecords[i];
            // With ok tested last, the remaining records are still written after one fails, and
            // the failure is remembered.
            ok = QvAssetData.WriteString(r.m_szName, c_iNameSize) && QvAssetData.WriteSpace() &&
                 QvAssetData.WriteFloat(r.m_fRestitution, 6, 4) && QvAssetData.WriteSpace() &&
                 QvAssetData.WriteFloat(r.m_fStaticFriction, 6, 4) && QvAssetData.WriteSpace() &&
                 QvAssetData.WriteFloat(r.m_fDynamicFriction, 6, 4) && QvAssetData.WriteSpace() &&
                 QvAssetData.WriteFloat(r.m_fFourthValue, 6, 4) && QvAssetData.WriteNewLine() && ok;
        }
        ok = QvAssetData.CloseWriteFile() && ok;
    }
    if (!ok) QvDebug.Message("[QvCollMaterial] (Type Save) Table \"%s\" save failed!", name);
    return ok;
}

int32_t QvCollMaterialSystem::FindTypeIndexFromName(const char* name) const {
    // A null name skips the loop and ends in the "not found" line. Of several records with the
    // same name the first is returned.
    for (int32_t i = 0; i < m_iNumRecords && name; ++i)
        if (std::strcmp(m_pRecords[i].m_szName, name) == 0) return i;
    QvDebug.Message("[QvCollMaterial] (FindTypeIndexFromName) Material name \"%s\" not found!", name ? name : "");
    return -1;
}

// The lowest matching index is returned. Straight after LoadTable all ids are 0, so a search for 0
// in a table with records finds record 0.
int32_t QvCollMaterialSystem::FindTypeIndexFromApplicationID(int32_t id) const {
    for (int32_t i = 0; i < m_iNumRecords; ++i)
        if (m_pRecords[i].m_iApplicationID == id) return i;
    QvDebug.Message("[QvCollMaterial] (FindTypeIndexFromApplicationID) ApplicationID %d not found!", id);
    return -1;
}

bool QvCollMaterialSystem::SetApplicationID(int32_t id, const char* name) {
    const int32_t index = FindTypeIndexFromName(name);
    // The lookup has already logged the missing name.
    if (index < 0) return false;
    m_pRecords[index].m_iApplicationID = id;
    return true;
}

#pragma once
// Collision models: a Type is a set of collision mesh Types read from one
// file (an entry may be empty, "NULL" in the file); an Inst makes one
// collision mesh Inst and one collision volume holding it per filled entry,
// ready for its owner to list in a physics scene. Empty entries have neither,
// and every walk over an Inst's arrays passes them by.
//
// The Inst's matrix is stored and loaded only: nothing moves the meshes
// with it. Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvCollModelSystem;
extern QvCollModelSystem QvCollModel;
struct QvCollModelInst;
struct QvCollMeshType;
struct QvCollMeshInst;
struct QvCollVolInst;

struct QvCollModelType : QvTypeRecord<QvCollModelType, QvCollModelInst, QvCollModelSystem, QvCollModel> {
    int32_t m_iNumMeshes = 0;
    QvCollMeshType** m_ppMeshTypes = nullptr; // owned array, each Type held; null for an empty entry
    int32_t m_iReserved = 0;

    QvCollModelType() = default;
    QvCollModelType(const QvCollModelType&) = delete;
    QvCollModelType& operator=(const QvCollModelType&) = delete;
    ~QvCollModelType();

    // Empty entries for CreateType with a mesh count.
    bool Allocate(int32_t numMeshes);
    // The ".cmdl" file: every named entry a fresh mesh Type read from it.
    bool Load();
    bool Save() const;

private:
    void FreeMeshes();
};

struct QvCollModelInst : QvInstRecord<QvCollModelInst, QvCollModelType, QvCollModelSystem, QvCollModel> {
    int32_t m_iNumMeshes = 0;
    QvCollMeshInst** m_ppMeshInsts = nullptr; // null for an empty entry
    QvCollVolInst** m_ppCollVolInsts = nullptr;
    QvMat4 m_Matrix = Identity();
    bool m_bEnabled = true; // stored only
    int32_t m_iReserved = 0;

    QvCollModelInst() = default;
    QvCollModelInst(const QvCollModelInst&) = delete;
    QvCollModelInst& operator=(const QvCollModelInst&) = delete;
    ~QvCollModelInst() { ReleaseParts(); }

    bool Init() { return CreateParts(); }
    // The ".cmdli" file: the matrix and the enabled flag.
    bool Load();
    bool Save() const;

    // Moves the Inst to the Type: its meshes and volumes are released and made anew.
    bool SetType(QvCollModelType* type);

private:
    static QvMat4 Identity() {
        QvMat4 m;
        QvMat4Identity(m);
        return m;
    }
    bool CreateParts();
    void ReleaseParts();
};

struct QvCollModelSystem : QvKindSystem<QvCollModelSystem, QvCollModelType, QvCollModelInst> {
    static constexpr const char* c_szKind = "QvCollModel";
    static constexpr auto c_pTypeDir = &QvConfigSystem::CollModelTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::CollModelTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::CollModelInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::CollModelInstExt;
};

#pragma once
// Ragdolls: containers only. A Type ties a strand Type (the body's nodes and
// struts), an array of sphere Types (its parts, filled by the owner) and a
// skin Type (the drawn figure) into one; an Inst holds the matching strand
// Inst, sphere Insts (filled by the owner) and skin Inst. The kind has no
// step of its own: the owner steps and poses the parts.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvRagdollSystem;
extern QvRagdollSystem QvRagdoll;
struct QvRagdollInst;
struct QvStrandType;
struct QvStrandInst;
struct QvSphereType;
struct QvSphereInst;
struct QvSkinType;
struct QvSkinInst;

struct QvRagdollType : QvTypeRecord<QvRagdollType, QvRagdollInst, QvRagdollSystem, QvRagdoll> {
    int32_t m_iNumNodes = 0, m_iNumStruts = 0; // as given at creation; 0 for a loaded Type
    int32_t m_iNumSpheres = 0; // entries of the sphere Type array
    QvStrandType* m_pStrandType = nullptr; // held
    QvSphereType** m_ppSphereTypes = nullptr; // owned array; the Types are the owner's
    QvSkinType* m_pSkinType = nullptr; // held
    int32_t m_iReserved = 0;

    QvRagdollType() = default;
    QvRagdollType(const QvRagdollType&) = delete;
    QvRagdollType& operator=(const QvRagdollType&) = delete;
    ~QvRagdollType();

    // The ".rag" file: a strand block, then a skin block, each as in its own
    // kind's file (whose loads refuse negative or overflowing counts).
    bool Load();
    bool Save() const;

    // The strand (skin) Type into its slot, the old one released: made with
    // those capacities (that many meshes), or loaded from its own file.
    bool CreateStrandType(const char* name, int32_t nodes, int32_t struts);
    bool LoadStrandType(const char* name);
    bool CreateSkinType(const char* name, int32_t count);
    bool LoadSkinType(const char* name);

    // A zeroed sphere Type array of that many entries.
    bool AllocateSpheres(int32_t count);

private:
    void SetStrandType(QvStrandType* type);
    void SetSkinType(QvSkinType* type);
};

struct QvRagdollInst : QvInstRecord<QvRagdollInst, QvRagdollType, QvRagdollSystem, QvRagdoll> {
    bool m_bFlag = true; // no behaviour
    QvStrandInst* m_pStrandInst = nullptr; // owned
    int32_t m_iNumSpheres = 0;
    QvSphereInst** m_ppSphereInsts = nullptr; // owned array; the Insts are the owner's
    QvSkinInst* m_pSkinInst = nullptr; // owned
    int32_t m_iReserved = 0;

    QvRagdollInst() = default;
    QvRagdollInst(const QvRagdollInst&) = delete;
    QvRagdollInst& operator=(const QvRagdollInst&) = delete;
    ~QvRagdollInst() { ReleaseParts(); }

    bool Init() { return CreateParts(); }
    // The ".ragi" file holds nothing: Load opens and closes it, Save makes it empty.
    bool Load();
    bool Save() const;

    // Moves the Inst to the Type: its parts are released and made anew.
    bool SetType(QvRagdollType* type);

private:
    bool CreateParts();
    void ReleaseParts();
};

struct QvRagdollSystem : QvKindSystem<QvRagdollSystem, QvRagdollType, QvRagdollInst> {
    static constexpr const char* c_szKind = "QvRagdoll";
    static constexpr auto c_pTypeDir = &QvConfigSystem::RagdollTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::RagdollTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::RagdollInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::RagdollInstExt;

    using QvKindSystem::CreateType;
    // With a positive node count also the strand Type of those capacities,
    // the sphere Type array and the skin Type of the strut count; negative
    // counts are refused.
    bool CreateType(QvRagdollType*& out, const char* name, int32_t nodes, int32_t struts, int32_t spheres);
};

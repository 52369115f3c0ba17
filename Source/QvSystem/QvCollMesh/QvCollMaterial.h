#pragma once
// The collision material table: one global list of named records whose four
// values the physics combines pairwise when two materials meet. Faces, point
// masses, spheres and rigid bodies carry indices into it.
//
// Main thread only.
#include <cstdint>

struct QvCollMaterialRecord {
    int32_t m_iApplicationID;
    char m_szName[64];
    float m_fRestitution;
    float m_fStaticFriction;
    float m_fDynamicFriction;
    float m_fFourthValue; // combined by the larger; read by no physics step
};

struct QvCollMaterialSystem {
    static constexpr int c_iNameSize = 64;

    QvCollMaterialRecord* m_pRecords = nullptr;
    int32_t m_iNumRecords = 0;

    ~QvCollMaterialSystem() { Free(); }

    // A zeroed table of that many records in place of the old one.
    bool Allocate(int32_t count);
    void Free();
    // False for an index outside the table.
    bool SetRecord(int32_t index, int32_t applicationID, const char* name, float restitution, float staticFriction,
                   float dynamicFriction, float fourthValue);

    // The pair rules: the larger restitution, static friction and fourth
    // value, the smaller dynamic friction; 0 when either index is outside
    // the table.
    float CombineRestitution(int32_t a, int32_t b) const;
    float CombineStaticFriction(int32_t a, int32_t b) const;
    float CombineDynamicFriction(int32_t a, int32_t b) const;
    float CombineFourthValue(int32_t a, int32_t b) const;

    // The ".cmt" file; application ids are not in it and load as 0. A failed
    // load leaves the table empty.
    bool LoadTable(const char* name);
    bool SaveTable(const char* name) const;

    // -1 (and a line) when absent. Names are compared exactly.
    int32_t FindTypeIndexFromName(const char* name) const;
    int32_t FindTypeIndexFromApplicationID(int32_t id) const;
    // False when the name is not in the table.
    bool SetApplicationID(int32_t id, const char* name);

private:
    float Combine(int32_t a, int32_t b, float QvCollMaterialRecord::*field, bool larger) const;
    const QvCollMaterialRecord* Record(int32_t index) const {
        return index >= 0 && index < m_iNumRecords ? &m_pRecords[index] : nullptr;
    }
};

extern QvCollMaterialSystem QvCollMaterial;

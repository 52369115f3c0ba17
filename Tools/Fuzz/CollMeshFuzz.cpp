// Collision mesh files (an Inst placed and queried when one loads) and the
// collision material table. Byte 0: bit 0 the binary form, bit 1 the table.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvConfig/QvConfig.h"

// Stores the input after its first byte as either a material table or a collision mesh, loads it
// by name and queries the result. The table path frees its table and returns early; the mesh path
// goes on to a segment and a sphere query, then empties the mesh system even if the load failed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    if (data[0] & 2) {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.CollMaterialTypeDir, "Fuzz", QvConfig.CollMaterialTypeExt),
                         data + 1, size - 1);
        if (QvCollMaterial.LoadTable("Fuzz")) {
            QvCollMaterial.CombineRestitution(0, QvCollMaterial.m_iNumRecords - 1);
            QvCollMaterial.FindTypeIndexFromName("Grass");
        }
        QvCollMaterial.Free();
        return 0;
    }
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.CollMeshTypeDir, "Fuzz", QvConfig.CollMeshTypeExt), data + 1,
                     size - 1);
    QvCollMeshType* type = nullptr;
    QvCollMeshInst* inst = nullptr;
    if (QvCollMesh.LoadType(type, "Fuzz") && type->CreateInst(inst, "Fuzz")) {
        QvCollMeshSegmentHit hit;
        // The segment runs straight down the z axis through the origin, from 100 to -100.
        inst->IntersectSegmentNearest(hit, {0.0f, 0.0f, 100.0f}, {0.0f, 0.0f, -100.0f});
        QvCollMeshContact contacts[8];
        int32_t count = 0;
        // The 8 is the length of contacts; change both together.
        inst->CollectSphereContacts(contacts, count, 8, {0.0f, 0.0f, 0.0f}, 50.0f);
    }
    QvCollMesh.ReleaseAllInsts();
    QvCollMesh.ReleaseAllTypes();
    return 0;
}

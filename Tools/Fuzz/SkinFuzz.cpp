// Skinned mesh, skin, skinned mesh Inst and skin Inst files, and the
// skinning and passes a frame runs on what they give. The first byte picks
// the form (bit 0: binary) and the file (bits 1 and 2); the other files are
// the small ones below, and the skeleton is read before any of them.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"

namespace {

// Writes five small text assets, lays the input over one of the last four, and loads them in order
// of dependence: skeleton, mesh Type and Inst, then skin Type and Inst. The file under test thus
// meets fixed partners. Mesh Insts that come out of the loads go through Frame. QvConfig is shared
// by all of it: it gives the paths, and its binary flag is switched between loads.
const char c_szSkeleton[] = "2\nRoot -1 0 0 90 0 0 0 1\nHead 0 0 0 80 0 0 0 1\n";
// A macro, because adjacent string literals join at compile time: the same material text can be
// spliced into the mesh body and both Inst files.
#define QV_FUZZ_MATERIAL "True\nFalse False\nFalse False 0\n\n1 0 0 0\n1 1 1 1\n1 1 1 1\n1 0 0 0 0\n\n0\n\n0\n\nNULL\n"
#define QV_FUZZ_BODY                                                                                               \
    QV_FUZZ_MATERIAL "3 4 1\n0 0 1 0 0 0 0 0 1 0xFF102030 0 0\n1 1 1 10 0 10 0 0 1 0xFF405060 1 0\n"                \
                     "2 0 0.25 0 10 10 0 0 1 0xFF000000 0.5 0.5\n2 1 0.75 0 10 10 0 0 1 0xFF708090 0 1\n1\n0 1 2\n"
const char c_szMesh[] = QV_FUZZ_BODY;
const char c_szSkin[] = "Body\n2\nFuzz\n" QV_FUZZ_BODY "NULL\n";
const char c_szMeshInst[] = "2\n10\n20\n\n" QV_FUZZ_MATERIAL;
const char c_szSkinInst[] = "1\n5\n\n" QV_FUZZ_MATERIAL "True\n";

void Put(char (QvConfigSystem::*dir)[128], char (QvConfigSystem::*ext)[16], const uint8_t* data, size_t size) {
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.*dir, "Fuzz", QvConfig.*ext), data, size);
}
void PutText(char (QvConfigSystem::*dir)[128], char (QvConfigSystem::*ext)[16], const char* text, size_t size) {
    // The callers pass sizeof of a char array, which counts the closing zero; one less keeps that
    // zero out of the file.
    Put(dir, ext, (const uint8_t*)text, size - 1);
}

void Frame(QvSkinMeshInst& m) {
    std::fill(std::begin(m.m_aRenderFlags), std::end(m.m_aRenderFlags), 1);
    m.SelectLOD();
    m.SkinVertices();
    m.Render();
    m.RenderStencilShadow();
    m.RenderProjection();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    // For example, a first byte of 5 (binary 101) asks for the binary form of file 2, the mesh
    // Inst.
    const int file = (data[0] >> 1) & 3;
    // All five texts are written anew for each input, since the one before replaced one of them.
    // This must come before the switch, or the input would be overwritten.
    PutText(&QvConfigSystem::SkelTypeDir, &QvConfigSystem::SkelTypeExt, c_szSkeleton, sizeof c_szSkeleton);
    PutText(&QvConfigSystem::SkinMeshTypeDir, &QvConfigSystem::SkinMeshTypeExt, c_szMesh, sizeof c_szMesh);
    PutText(&QvConfigSystem::SkinTypeDir, &QvConfigSystem::SkinTypeExt, c_szSkin, sizeof c_szSkin);
    PutText(&QvConfigSystem::SkinMeshInstDir, &QvConfigSystem::SkinMeshInstExt, c_szMeshInst, sizeof c_szMeshInst);
    PutText(&QvConfigSystem::SkinInstDir, &QvConfigSystem::SkinInstExt, c_szSkinInst, sizeof c_szSkinInst);
    switch (file) {
    case 0: Put(&QvConfigSystem::SkinMeshTypeDir, &QvConfigSystem::SkinMeshTypeExt, data + 1, size - 1); break;
    case 1: Put(&QvConfigSystem::SkinTypeDir, &QvConfigSystem::SkinTypeExt, data + 1, size - 1); break;
    case 2: Put(&QvConfigSystem::SkinMeshInstDir, &QvConfigSystem::SkinMeshInstExt, data + 1, size - 1); break;
    default: Put(&QvConfigSystem::SkinInstDir, &QvConfigSystem::SkinInstExt, data + 1, size - 1); break;
    }

    QvSkelType* skel = nullptr;
    if (QvSkel.LoadType(skel, "Body")) {
        // Only the fuzzed file is read in the binary form the first byte asks for.
        QvConfig.ReadBinaryAssetData = file == 0 && (data[0] & 1);
        QvSkinMeshType* mesh = nullptr;
        QvSkelInst* skelInst = nullptr;
        QvSkinMeshInst* meshInst = nullptr;
        if (QvSkinMesh.LoadType(mesh, "Fuzz", skel) && skel->CreateInst(skelInst, "Fuzz")) {
            QvConfig.ReadBinaryAssetData = file == 2 && (data[0] & 1);
            // A failed load may still hand back an Inst. Its level count is zeroed, and it goes
            // through the frame like a good one.
            if (!QvSkinMesh.LoadInst(mesh, meshInst, "Fuzz") && meshInst) meshInst->m_iNumLevels = 0;
            if (meshInst) {
                meshInst->m_pSkelInst = skelInst;
                // The same mesh fills every level slot, so no slot is without a Type whatever
                // level count the file gave.
                for (int i = 0; i < c_iQvMeshMaxLevels; ++i) meshInst->m_apLevelTypes[i] = mesh;
                Frame(*meshInst);
            }
        }
        QvConfig.ReadBinaryAssetData = file == 1 && (data[0] & 1);
        QvSkinType* skin = nullptr;
        if (QvSkin.LoadType(skin, "Fuzz")) {
            QvConfig.ReadBinaryAssetData = file == 3 && (data[0] & 1);
            QvSkinInst* inst = nullptr;
            // The result is ignored on purpose of the test below: an Inst left by a failed load is
            // drawn too.
            skin->LoadInst(inst, "Fuzz");
            if (inst) inst->ForEachMeshInst([](QvSkinMeshInst& m) { Frame(m); });
        }
    }
    // Back to text, because the next input reads its skeleton before the flag is set again.
    QvConfig.ReadBinaryAssetData = false;
    // Skin and mesh Insts go before their Types, and the skeletons after both, since the mesh
    // Insts point at a skeleton Inst.
    QvSkin.ReleaseAllInsts();
    QvSkinMesh.ReleaseAllInsts();
    QvSkin.ReleaseAllTypes();
    QvSkinMesh.ReleaseAllTypes();
    QvSkel.ReleaseAllInsts();
    QvSkel.ReleaseAllTypes();
    QvMaterial.ReleaseAllInsts();
    return 0;
}

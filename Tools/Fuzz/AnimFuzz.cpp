// Skeleton, clip, auxiliary and animation Inst files, and the pose steps a
// match runs on what they give. The first byte picks the form (bit 0: binary)
// and the file (bits 1 and 2); the other files are the small ones below.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"

namespace {

// The small files have to fit each other: the clip's six rows are three frames for each of the two
// bones here.
const char c_szSkeleton[] = "2\nRoot -1 0 0 90 0 0 0 1\nHead 0 0 0 80 0 0 0 1\n";
const char c_szClip[] = "25\n2 3\n0 0 90 0 0 0 1\n10 0 91 0 0 0 1\n20 0 90 0 0 0 1\n"
                        "0 0 80 0 0 0 1\n0 0 80 0 0 0 1\n0 0 80 0 0 0 1\n";
const char c_szAux[] = "1\n0.5 NULL\n\n1\n1 0 0 50\n";
const char c_szInst[] = "1\n0.5\n0 0 0\n0 0 0\n0 0 0 1\n1 1 1\n4 2\n";

// The members are passed as pointers so that one helper serves all four kinds of file. The name
// "Fuzz" must stay the one the load calls below ask for.
void Put(char (QvConfigSystem::*dir)[128], char (QvConfigSystem::*ext)[16], const uint8_t* data, size_t size) {
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.*dir, "Fuzz", QvConfig.*ext), data, size);
}
// size is the sizeof of the array, which counts the closing zero; that byte is kept out of the
// file.
void PutText(char (QvConfigSystem::*dir)[128], char (QvConfigSystem::*ext)[16], const char* text, size_t size) {
    Put(dir, ext, (const uint8_t*)text, size - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    // A first byte of 5 (binary 101) gives file 2, the auxiliary file, in binary form.
    const int file = (data[0] >> 1) & 3;
    // All four are written anew for every input, then one is overwritten. Otherwise the file
    // fuzzed by an earlier input could still be in place of a good one.
    PutText(&QvConfigSystem::SkelTypeDir, &QvConfigSystem::SkelTypeExt, c_szSkeleton, sizeof c_szSkeleton);
    PutText(&QvConfigSystem::AnimTypeDir, &QvConfigSystem::AnimTypeExt, c_szClip, sizeof c_szClip);
    PutText(&QvConfigSystem::AnimTypeDir, &QvConfigSystem::AnimAuxExt, c_szAux, sizeof c_szAux);
    PutText(&QvConfigSystem::AnimInstDir, &QvConfigSystem::AnimInstExt, c_szInst, sizeof c_szInst);
    switch (file) {
    case 0: Put(&QvConfigSystem::SkelTypeDir, &QvConfigSystem::SkelTypeExt, data + 1, size - 1); break;
    case 1: Put(&QvConfigSystem::AnimTypeDir, &QvConfigSystem::AnimTypeExt, data + 1, size - 1); break;
    case 2: Put(&QvConfigSystem::AnimTypeDir, &QvConfigSystem::AnimAuxExt, data + 1, size - 1); break;
    default: Put(&QvConfigSystem::AnimInstDir, &QvConfigSystem::AnimInstExt, data + 1, size - 1); break;
    }

    QvSkelType* skel = nullptr;
    QvAnimType* clip = nullptr;
    QvSkelInst* skelInst = nullptr;
    QvAnimInst* inst = nullptr;
    // Only the fuzzed file is read in the binary form the first byte asks for.
    QvConfig.ReadBinaryAssetData = file == 0 && (data[0] & 1);
    if (QvSkel.LoadType(skel, "Fuzz") && skel->CreateInst(skelInst, "Fuzz")) {
        // The flag is global and is set again before each load, as the built-in files are text and
        // would be misread with it on.
        QvConfig.ReadBinaryAssetData = file == 1 && (data[0] & 1);
        if (QvAnim.LoadType(clip, "Fuzz", skel) && clip->CreateInst(inst, "Fuzz", skelInst)) {
            QvConfig.ReadBinaryAssetData = file == 2 && (data[0] & 1);
            clip->LoadAuxiliary();
            QvConfig.ReadBinaryAssetData = file == 3 && (data[0] & 1);
            QvAnimInst* loaded = nullptr;
            // LoadInst takes no skeleton Inst, so the loaded one is tied to skelInst by hand
            // before any pose step. If it fails, the Inst made by CreateInst is stepped instead.
            if (clip->LoadInst(loaded, "Fuzz")) {
                loaded->m_pSkelInst = skelInst;
                inst = loaded;
            }
            for (int frame = 0; frame < 8; ++frame) {
                inst->Advance();
                inst->UpdateRootHeight();
                inst->UpdateBones();
                inst->UpdateBoneMatrices();
                inst->UpdateSkelMatrix();
                QvVec3 point;
                inst->GetAuxiliaryWorldPos(point, 0);
                inst->PlaySounds();
            }
        }
    }
    // Reached after failed loads as well. The systems are globals that outlive the call, so what
    // this input loaded is dropped before the next; Insts go before the Types they were made from,
    // and the clips before the skeleton they were loaded against.
    QvAnim.ReleaseAllInsts();
    QvAnim.ReleaseAllTypes();
    QvSkel.ReleaseAllInsts();
    QvSkel.ReleaseAllTypes();
    QvSound.ReleaseAllTypes();
    return 0;
}

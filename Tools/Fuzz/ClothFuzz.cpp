// Cloth Type files (an Inst made and stepped when one loads) and Inst files
// of a small code-made Type. Byte 0: bit 0 the binary form, bit 1 an Inst file.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "QvSystem/QvCloth/QvCloth.h"
#include "QvSystem/QvConfig/QvConfig.h"

// Writes the input after its first byte to a cloth file and has the cloth system load it by name.
// Depending on the first byte, either a Type is loaded and an Inst made from it, or the Type is
// built in code and the Inst loaded. Both ways end in constraints and integration if the load
// succeeds, and the releases run either way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    QvClothType* type = nullptr;
    QvClothInst* inst = nullptr;
    if (data[0] & 2) {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.ClothInstDir, "Fuzz", QvConfig.ClothInstExt), data + 1, size - 1);
        if (QvCloth.CreateType(type, "Fuzz", 6)) {
            // The grid must agree with the node count given to CreateType: 3 * 2 = 6.
            type->m_iWidth = 3;
            type->m_iHeight = 2;
            type->m_iNumNodes = 6;
            type->m_fStiffness = 0.5f;
            type->m_fDamping = 0.9f;
            if (type->LoadInst(inst, "Fuzz")) {
                inst->ApplyConstraints();
                inst->Integrate();
            }
        }
    } else {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.ClothTypeDir, "Fuzz", QvConfig.ClothTypeExt), data + 1, size - 1);
        if (QvCloth.LoadType(type, "Fuzz") && type->CreateInst(inst, "Fuzz")) {
            type->SetConstraintLengths(0.0f, 1.1f);
            QvMat4 identity;
            QvMat4Identity(identity);
            inst->PlaceNodes(identity);
            inst->ApplyConstraints();
            inst->Integrate();
        }
    }
    QvCloth.ReleaseAllInsts();
    QvCloth.ReleaseAllTypes();
    return 0;
}

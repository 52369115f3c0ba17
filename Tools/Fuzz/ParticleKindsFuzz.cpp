// Point mass, strand and water grid files: Type files (an Inst made and
// stepped when one loads) and Inst files of small code-made Types. Byte 0:
// bit 0 the binary form, bit 1 an Inst file, bits 2-3 the kind (0 point
// masses, 1 strands, 2 and 3 water grids).
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvPointMass/QvPointMass.h"
#include "QvSystem/QvStrand/QvStrand.h"
#include "QvSystem/QvWater/QvWater.h"

namespace {

QvMat4 Identity() {
    QvMat4 m;
    QvMat4Identity(m);
    return m;
}

// The file is written under the name that is then loaded. For an Inst file the Type is made in
// code, so only the Inst's bytes come from the input; for a Type file the Inst is made from
// whatever Type was read.
void PointMassFiles(bool inst, const uint8_t* data, size_t size) {
    QvPointMassType* type = nullptr;
    QvPointMassInst* p = nullptr;
    if (inst) {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.PointMassInstDir, "Fuzz", QvConfig.PointMassInstExt), data, size);
        if (QvPointMass.CreateType(type, "Fuzz")) {
            type->m_fMass = 1.0f;
            if (type->LoadInst(p, "Fuzz")) p->Integrate();
        }
    } else {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.PointMassTypeDir, "Fuzz", QvConfig.PointMassTypeExt), data, size);
        if (QvPointMass.LoadType(type, "Fuzz") && type->CreateInst(p, "Fuzz")) {
            p->AddGravity();
            p->Integrate();
        }
    }
    // Reached on every path, including failed loads, so nothing named "Fuzz" stays for the next
    // input. Instances go before the Types they were made from.
    QvPointMass.ReleaseAllInsts();
    QvPointMass.ReleaseAllTypes();
}

void StrandFiles(bool inst, const uint8_t* data, size_t size) {
    QvStrandType* type = nullptr;
    QvStrandInst* s = nullptr;
    if (inst) {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.StrandInstDir, "Fuzz", QvConfig.StrandInstExt), data, size);
        // The 3 and 2 given here must agree with the node and strut counts set below, and the two
        // strut entries written are the whole of that array.
        if (QvStrand.CreateType(type, "Fuzz", 3, 2)) {
            type->m_iNumNodes = 3;
            type->m_iNumStruts = 2;
            // The struts name nodes 0, 1 and 2 only, all below the node count of 3, and share node
            // 1.
            type->m_pStruts[0] = {0, 1, 0.0f, 1.0f};
            type->m_pStruts[1] = {2, 1, 0.5f, 1.0f};
            type->m_fStiffness = 0.5f;
            type->m_fDamping = 0.9f;
            if (type->LoadInst(s, "Fuzz")) {
                s->ApplyStruts();
                s->Integrate();
            }
        }
    } else {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.StrandTypeDir, "Fuzz", QvConfig.StrandTypeExt), data, size);
        if (QvStrand.LoadType(type, "Fuzz") && type->CreateInst(s, "Fuzz")) {
            type->SetStrutLengths(0.9f, 1.1f);
            // An Inst made from a Type has no file to give it positions, so its nodes are placed
            // before the struts act on them; the Inst branch above skips this because its state
            // was loaded.
            s->PlaceNodes(Identity());
            s->ApplyStruts();
            s->Integrate();
        }
    }
    QvStrand.ReleaseAllInsts();
    QvStrand.ReleaseAllTypes();
}

void WaterFiles(bool inst, const uint8_t* data, size_t size) {
    QvWaterType* type = nullptr;
    QvWaterInst* w = nullptr;
    if (inst) {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.WaterInstDir, "Fuzz", QvConfig.WaterInstExt), data, size);
        // The 6 nodes are the 3 by 2 grid set below, so width, height and both node counts have to
        // change together.
        if (QvWater.CreateType(type, "Fuzz", 6)) {
            type->m_iWidth = 3;
            type->m_iHeight = 2;
            type->m_iNumNodes = 6;
            type->m_fStiffness = 0.5f;
            type->m_fDamping = 0.9f;
            type->m_bDiagonal = true;
            if (type->LoadInst(w, "Fuzz")) {
                w->ApplySprings();
                w->Integrate();
            }
        }
    } else {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.WaterTypeDir, "Fuzz", QvConfig.WaterTypeExt), data, size);
        if (QvWater.LoadType(type, "Fuzz") && type->CreateInst(w, "Fuzz")) {
            // Set on the Type before the springs are applied, so the step runs with a known rest
            // length whatever else the file held.
            type->SetRestLengths(1.0f);
            w->PlaceNodes(Identity());
            w->ApplySprings();
            w->Integrate();
        }
    }
    QvWater.ReleaseAllInsts();
    QvWater.ReleaseAllTypes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    const bool inst = data[0] & 2;
    // Byte 7, for example, is a binary Inst file of kind 1, a strand; byte 10 has bit 0 clear and
    // is an Inst file of kind 2, a water grid. Kinds 2 and 3 both fall to the default, so all four
    // values lead to a loader.
    switch ((data[0] >> 2) & 3) {
    // With a one-byte input the size passed is 0, so the loaders also meet an empty file.
    case 0: PointMassFiles(inst, data + 1, size - 1); break;
    case 1: StrandFiles(inst, data + 1, size - 1); break;
    default: WaterFiles(inst, data + 1, size - 1); break;
    }
    return 0;
}

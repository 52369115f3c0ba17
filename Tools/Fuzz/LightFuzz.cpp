// Light glare and light beam files (byte 0: bit 0 the binary form, bits 1
// and 2 the file: glare Type, glare Inst, beam Type, beam Inst), then a frame
// of what was loaded.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvLightBeam/QvLightBeam.h"
#include "QvSystem/QvLightGlare/QvLightGlare.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "QvSystem/QvQuery/QvQuery.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

void Frame(QvLightGlareInst& glare) {
    glare.Cull();
    glare.m_bVisible = true;
    glare.m_fMaxAlpha = 255.0f;
    glare.MeasureUnoccluded();
    glare.MeasureVisible();
    glare.UpdateGlare();
    glare.Render();
}

void Frame(QvLightBeamInst& beam) {
    beam.m_fStartAlpha = beam.m_fEndAlpha = 255.0f;
    beam.UpdateBeam();
    beam.Cull();
    beam.m_bVisible = true;
    beam.Render();
}

// The Type file read, or an Inst file read for a Type made in code; a frame
// of an Inst of whatever loaded.
template <class TSystem, class TType, class TInst>
void LoadAndDraw(TSystem& system, bool inst, char (QvConfigSystem::*dir)[128], char (QvConfigSystem::*ext)[16],
                 const uint8_t* data, size_t size) {
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.*dir, "Fuzz", QvConfig.*ext), data, size);
    TType* type = nullptr;
    TInst* instance = nullptr;
    if (inst) {
        if (system.CreateType(type, "Made") && type->LoadInst(instance, "Fuzz")) Frame(*instance);
    } else if (system.LoadType(type, "Fuzz") && type->CreateInst(instance, "Drawn")) {
        Frame(*instance);
    }
    system.ReleaseAllInsts();
    system.ReleaseAllTypes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    const bool inst = data[0] & 2, beam = data[0] & 4;
    if (beam)
        LoadAndDraw<QvLightBeamSystem, QvLightBeamType, QvLightBeamInst>(
            QvLightBeam, inst, inst ? &QvConfigSystem::LightBeamInstDir : &QvConfigSystem::LightBeamTypeDir,
            inst ? &QvConfigSystem::LightBeamInstExt : &QvConfigSystem::LightBeamTypeExt, data + 1, size - 1);
    else
        LoadAndDraw<QvLightGlareSystem, QvLightGlareType, QvLightGlareInst>(
            QvLightGlare, inst, inst ? &QvConfigSystem::LightGlareInstDir : &QvConfigSystem::LightGlareTypeDir,
            inst ? &QvConfigSystem::LightGlareInstExt : &QvConfigSystem::LightGlareTypeExt, data + 1, size - 1);
    QvDynMesh.ReleaseAllTypes();
    QvBillBoard.ReleaseAllTypes();
    QvQuery.ReleaseAllTypes();
    QvMesh.ReleaseAllInsts();
    QvMesh.ReleaseAllTypes();
    QvMaterial.ReleaseAllInsts();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    return 0;
}

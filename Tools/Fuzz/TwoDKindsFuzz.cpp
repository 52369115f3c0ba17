// The 2D kinds' files (the input's first byte picks the form and the kind:
// sprites, 2D lines, 2D particles, 2D meshes, sprite animations and their
// auxiliary files, 2D skeletons), then what an owner does with a loaded Type:
// bounds, uploads, draws, an Inst and, for the animations, a few updates.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvLine2D/QvLine2D.h"
#include "QvSystem/QvParticle2D/QvParticle2D.h"
#include "QvSystem/QvSkel2D/QvSkel2D.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvSpriteAnim/QvSpriteAnim.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

// Stores the input as the file of one 2D kind, loads it and uses the result. The four batch kinds
// share LoadAndDraw and differ in the upload step they pass to it; animations, auxiliary files and
// skeletons have cases of their own. QvConfig gives the paths and carries the binary flag, which
// is set anew for each input. Releases at the end of each run keep one input's Types from being
// found by the next.
void Input(char (QvConfigSystem::*dir)[128], const char* ext, const uint8_t* data, size_t size) {
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.*dir, "Fuzz", ext), data, size);
}

// A loaded batch Type's bounds, upload and draw, then an Inst's draw.
template <class TSystem, class TType, class TInst, class FUse>
void LoadAndDraw(TSystem& system, FUse&& use) {
    TType* type = nullptr;
    if (system.LoadType(type, "Fuzz")) {
        type->CalcBoundingBox();
        type->CalcBoundingRadius();
        // The caller's upload runs before the first draw, so the draw follows freshly filled
        // buffers.
        use(*type);
        type->Render(c_QvBatch2DIdentity);
        TInst* inst = nullptr;
        if (type->CreateInst(inst, "Fuzz")) inst->Render();
    }
    // Outside the condition, so a failed load is cleaned up as well. Insts go before the Types
    // that created them.
    system.ReleaseAllInsts();
    system.ReleaseAllTypes();
}

void Animate(QvSpriteAnimType& type) {
    QvSpriteAnimInst* inst = nullptr;
    if (!type.CreateInst(inst, "Fuzz")) return;
    // One Inst takes all three speeds, so each starts where the last one left it: forward,
    // backward by a fraction, then a huge step. Near 1.0e9 neighbouring floats are 64 apart, so
    // fractions of a frame vanish there.
    for (float speed : {1.0f, -3.5f, 1.0e9f}) {
        inst->m_fSpeed = speed;
        inst->Update();
        inst->UpdateSprite();
        inst->m_pSprite->Render(c_QvBatch2DIdentity);
        inst->ApplyFrameHeight();
        inst->IsFrameCrossed(1.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    const uint8_t* file = data + 1;
    const size_t bytes = size - 1;
    // Bit 0 is already used for the form, so the kind comes from the other seven bits. A first
    // byte of 11 means binary and 5, the auxiliary file; 14 gives 7, which wraps to 0, the
    // sprites.
    switch ((data[0] >> 1) % 7) {
    case 0:
        Input(&QvConfigSystem::SpriteTypeDir, QvConfig.SpriteTypeExt, file, bytes);
        LoadAndDraw<QvSpriteSystem, QvSpriteType, QvSpriteInst>(QvSprite, [](QvSpriteType& t) { t.UpdateVertBuf(); });
        break;
    case 1:
        Input(&QvConfigSystem::Line2DTypeDir, QvConfig.Line2DTypeExt, file, bytes);
        LoadAndDraw<QvLine2DSystem, QvLine2DType, QvLine2DInst>(QvLine2D, [](QvLine2DType& t) { t.UpdateVertBuf(); });
        break;
    case 2:
        Input(&QvConfigSystem::Particle2DTypeDir, QvConfig.Particle2DTypeExt, file, bytes);
        LoadAndDraw<QvParticle2DSystem, QvParticle2DType, QvParticle2DInst>(QvParticle2D, [](QvParticle2DType& t) { t.UpdateVertBuf(); });
        break;
    case 3:
        Input(&QvConfigSystem::DynMesh2DTypeDir, QvConfig.DynMesh2DTypeExt, file, bytes);
        // This kind has indices besides its vertices, so both are filled before anything is drawn.
        LoadAndDraw<QvDynMesh2DSystem, QvDynMesh2DType, QvDynMesh2DInst>(QvDynMesh2D, [](QvDynMesh2DType& t) {
            t.UpdateVertBuf();
            t.FillIndBuf();
            t.RenderWireframe(c_QvBatch2DIdentity);
        });
        break;
    case 4: {
        Input(&QvConfigSystem::SpriteAnimTypeDir, QvConfig.SpriteAnimTypeExt, file, bytes);
        QvSpriteAnimType* type = nullptr;
        if (QvSpriteAnim.LoadType(type, "Fuzz")) Animate(*type);
        break;
    }
    case 5: {
        Input(&QvConfigSystem::SpriteAnimTypeDir, QvConfig.AnimAuxExt, file, bytes);
        QvSpriteAnimType* type = nullptr;
        // The Type is created, not loaded: the input is the auxiliary file, and its reader is
        // reached without an animation file having to parse first.
        if (QvSpriteAnim.CreateType(type, "Fuzz")) type->LoadAuxiliary();
        break;
    }
    default: {
        Input(&QvConfigSystem::Skel2DTypeDir, QvConfig.Skel2DTypeExt, file, bytes);
        // Set before InitSystem, so the system starts with this limit. Start and exit bracket the
        // case, with the releases between them.
        QvConfig.MaxViewerSkel2DBones = 8;
        QvSkel2D.InitSystem();
        QvSkel2DType* type = nullptr;
        QvSkel2DInst* inst = nullptr;
        if (QvSkel2D.LoadType(type, "Fuzz") && type->CreateInst(inst, "Fuzz")) type->Render(inst->m_Matrix);
        QvSkel2D.ReleaseAllInsts();
        QvSkel2D.ReleaseAllTypes();
        QvSkel2D.ExitSystem();
        break;
    }
    }
    // Reached by every kind. The animation cases release nothing themselves, so their Insts and
    // Types go here, ahead of the sprites, textures, effects and sounds they may refer to.
    QvSpriteAnim.ReleaseAllInsts();
    QvSpriteAnim.ReleaseAllTypes();
    QvSprite.ReleaseAllTypes();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    QvSound.ReleaseAllTypes();
    return 0;
}

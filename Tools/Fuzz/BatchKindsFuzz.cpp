// Particle, line and billboard Type files (the input's first byte picks the
// form and the kind), then what an owner does with a loaded Type: the box,
// a refill, the boards turned and a draw.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvParticle/QvParticle.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

// TType appears in no parameter, so callers have to name it. The use callback holds the steps that
// differ by kind and runs between the box and the draw, only on a Type that loaded.
template <class TSystem, class TType, class FUse>
void LoadAndUse(TSystem& system, char (QvConfigSystem::*dir)[128], char (QvConfigSystem::*ext)[16],
                const uint8_t* data, size_t size, FUse&& use) {
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.*dir, "Fuzz", QvConfig.*ext), data, size);
    TType* type = nullptr;
    if (system.LoadType(type, "Fuzz")) {
        type->CalcBox();
        use(*type);
        type->Render(c_QvBatchIdentity);
    }
    // Runs after a failed load too, so nothing of this input stays in the system.
    system.ReleaseAllTypes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The device has to be there before a Type is loaded, since the steps below refill vertex
    // buffers and draw.
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    // Two bits give four values for three kinds, so 2 and 3 both mean a billboard. A first byte of
    // 3 is a line Type in binary form.
    switch ((data[0] >> 1) & 3) {
    case 0:
        LoadAndUse<QvParticleSystem, QvParticleType>(QvParticle, &QvConfigSystem::ParticleTypeDir,
                                                     &QvConfigSystem::ParticleTypeExt, data + 1, size - 1,
                                                     [](QvParticleType& t) { t.UpdateVertBuf(); });
        break;
    case 1:
        LoadAndUse<QvLineSystem, QvLineType>(QvLine, &QvConfigSystem::LineTypeDir, &QvConfigSystem::LineTypeExt,
                                             data + 1, size - 1, [](QvLineType& t) { t.UpdateVertBuf(); });
        break;
    default:
        LoadAndUse<QvBillBoardSystem, QvBillBoardType>(QvBillBoard, &QvConfigSystem::BillBoardTypeDir,
                                                       &QvConfigSystem::BillBoardTypeExt, data + 1, size - 1,
                                                       [](QvBillBoardType& t) {
                                                           // The board is turned before both draws, the
                                                           // reflection here and the plain Render that
                                                           // LoadAndUse makes afterwards.
                                                           t.FaceMatrix(c_QvBatchIdentity);
                                                           t.RenderReflection(c_QvBatchIdentity);
                                                       });
        break;
    }
    // LoadAndUse releases only its own kind; textures and effects live in systems of their own and
    // are dropped once the Types are gone.
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    return 0;
}

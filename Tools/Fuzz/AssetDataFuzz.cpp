// The asset file reader in its text form (ZENTRO_FUZZ_BINARY unset) or its
// binary form. The input's first byte picks the size of the string buffers;
// the rest is the file, read through every primitive in turn until it ends.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvConfig/QvConfig.h"

#ifndef ZENTRO_FUZZ_BINARY
#define ZENTRO_FUZZ_BINARY 0
#endif

namespace {

// One round of every read; false once a round reads nothing more.
bool ReadRound(int bufferSize) {
    const size_t before = QvAssetData.TellRead();
    bool b = false;
    int32_t i = 0;
    float f = 0.0f;
    uint32_t c = 0;
    QvVec2 v2;
    QvVec3 v3;
    QvQuat q;
    QvMat4 m;
    char text[300];
    char16_t wide[300];
    int32_t label = 0;
    QvAssetData.ReadBool(b);
    QvAssetData.ReadInt(i);
    QvAssetData.ReadIntX(i);
    QvAssetData.ReadFloat(f);
    QvAssetData.ReadCol(c);
    QvAssetData.ReadVec2(v2);
    QvAssetData.ReadVec3(v3);
    QvAssetData.ReadQuat(q);
    QvAssetData.ReadMat4(m);
    QvAssetData.ReadString(text, bufferSize);
    QvAssetData.ReadStringX(wide, bufferSize);
    QvAssetData.ReadQuotedString(text, bufferSize);
    QvAssetData.ReadQuotedStringX(wide, bufferSize);
    QvAssetData.ReadAlphaBlendModeLabel(label);
    QvAssetData.ReadTextureAddressModeLabel(label);
    uint8_t raw[7];
    QvAssetData.ReadRaw(raw, sizeof raw);
    return QvAssetData.TellRead() != before;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = ZENTRO_FUZZ_BINARY;
    const int bufferSize = 1 + data[0] % 300;
    Fuzz::WriteInput(Fuzz::AssetPath("Data/", "Fuzz", ".dat"), data + 1, size - 1);
    QvAssetData.SetReadPath("Data/", "Fuzz", ".dat");
    if (!QvAssetData.OpenReadFile("Fuzz File")) return 0;
    QvAssetData.CountLines(QvAssetData.ReadStream());
    for (int round = 0; round < 1000 && ReadRound(bufferSize); ++round) {
    }
    QvAssetData.CloseReadFile();
    return 0;
}

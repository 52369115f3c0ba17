/*
 * Loads effect files into shared Types and passes parameter values from drawing code to the device
 * effect. Load reads the text, has the device compile it and stores a handle for each known
 * parameter name; the setters then use those handles and do nothing while the effect or the handle
 * is missing. LoadType also registers two walkers with QvGraph9, which take the loaded Types
 * through a device loss and reset. The asset reader at the end resolves effect names through the
 * same LoadType.
 */
#include "QvSystem/QvEffect/QvEffect.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvGraph9/QvGraph9.h"

using namespace Platform::Graphics;

QvEffectSystem QvEffect;
QV_REGISTER_LEAK_DUMP(QvEffect, QvLeakOrder_Device + 16);

namespace {

// The matrix setters copy raw elements from a QvMat4 into a Matrix, so the build must stop if the
// two sizes ever differ.
static_assert(sizeof(QvMat4) == sizeof(Matrix));

bool ValidLight(int light) { return light >= 0 && light < QvEffectType::c_iMaxLights; }

// The whole file, or false when it cannot be read or is larger than any effect may be.
bool ReadText(const char* path, std::string& text) {
    FILE* file = Platform::OpenFileNoCase(path, "rb");
    if (!file) return false;
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
        text.append(buffer.data(), n);
        // The size is tested after each chunk, so the text passes the limit by at most one 64 KiB
        // chunk and a huge file is not read to its end.
        if (text.size() > c_uMaxEffectTextSize) break; // the parser refuses it with its own message
        // A short read means either the end of the file or an error, and ferror tells which. A
        // file of 100000 bytes arrives as 65536 and then 34464; one of exactly 65536 needs a
        // second read, which returns 0. An empty file succeeds with empty text.
        if (n < buffer.size()) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    return ok;
}

} // namespace

// Every Type in list order; the first failure stops the walk.
bool QvEffect_InvalidateTypes() { return QvEffect.InvalidateTypes(); }
// The walkers are free functions because SetResetWalkers is given plain function addresses, which
// cannot carry the system object.
bool QvEffect_RestoreTypes() { return QvEffect.RestoreTypes(); }

bool QvEffectSystem::LoadType(QvEffectType*& out, const char* name) {
    // Registered before the load itself, so the walkers are in place by the time any effect exists
    // to be reset. Repeated loads hand over the same two functions.
    QvGraph9.SetResetWalkers(QvGraph9Reset_Effect, &QvEffect_InvalidateTypes, &QvEffect_RestoreTypes);
    return QvKindSystem::LoadType(out, name);
}

QvEffectType::~QvEffectType() {
    if (m_pEffect) m_pEffect->Release();
}

bool QvEffectType::Load() {
    QvAssetData.SetReadPath(QvConfig.EffectTypeDir, m_szName, QvConfig.EffectTypeExt);
    std::string text, errors;
    Device* device = QvGraph9.m_pD3DDevice;
    Effect* effect = nullptr;
    // The tests run in order: without a device the file is not opened, and without text nothing is
    // compiled. In both cases errors stays empty and the general message is used.
    if (!device || !ReadText(QvAssetData.m_szReadPath, text) ||
        Failed(device->CreateEffect(text.data(), text.size(), &effect, &errors))) {
        // The compiler's text is the whole message when there is one.
        while (!errors.empty() && errors.back() == '\n') errors.pop_back();
        // The text goes through "%s" because compiler output may contain percent signs, which
        // would be taken as format directives.
        if (!errors.empty()) QvDebug.Message("%s", errors.c_str());
        else QvDebug.Message("[QvEffect] (Type Load) Type \"%s\" load failed!", m_szName);
        return false;
    }
    m_pEffect = effect;
    // The 0 asks for a top-level parameter, one with no parent. A name the effect lacks gives
    // handle 0 and does not fail the load.
    auto find = [&](const char* parameter) { return effect->GetParameterByName(0, parameter); };
    char name[64];
    m_hWorldAmbientCol = find("g_vWorldAmbientCol");
    for (int i = 0; i < c_iMaxLights; ++i) {
        // The light index becomes the last character of the name, so i = 1 looks up
        // "g_mLightViewProj1". Raising c_iMaxLights extends both the arrays and the names
        // searched.
        std::snprintf(name, sizeof name, "g_mLightViewProj%d", i);
        m_hLightViewProj[i] = find(name);
        std::snprintf(name, sizeof name, "g_vLightWorldPos%d", i);
        m_hLightWorldPos[i] = find(name);
        std::snprintf(name, sizeof name, "g_vLightWorldDir%d", i);
        m_hLightWorldDir[i] = find(name);
        std::snprintf(name, sizeof name, "g_vLightCol%d", i);
        m_hLightCol[i] = find(name);
        std::snprintf(name, sizeof name, "g_fLightCosTheta%d", i);
        m_hLightCosTheta[i] = find(name);
        std::snprintf(name, sizeof name, "g_fLightRange%d", i);
        m_hLightRange[i] = find(name);
    }
    m_hCameraWorldPos = find("g_vCameraWorldPos");
    m_hCameraViewProj = find("g_mCameraViewProj");
    m_hObjectWorld = find("g_mObjectWorld");
    m_hMaterialEmissiveCol = find("g_vMaterialEmissiveCol");
    m_hMaterialAmbientCol = find("g_vMaterialAmbientCol");
    m_hMaterialDiffuseCol = find("g_vMaterialDiffuseCol");
    m_hMaterialSpecularCol = find("g_vMaterialSpecularCol");
    m_hMaterialSpecularPower = find("g_fMaterialSpecularPower");
    m_hMaterialAlphaValue = find("g_fMaterialAlphaValue");
    m_hReflectionPlaneConst = find("g_vReflectionPlaneConst");
    m_hRefractionPlaneConst = find("g_vRefractionPlaneConst");
    m_hMurkyCol = find("g_vMurkyCol");
    m_hDataValues = find("g_vDataValues");
    m_hScreenSize = find("g_vScreenSize");
    for (int i = 0; i < c_iMaxTextures; ++i) {
        std::snprintf(name, sizeof name, "g_Texture%d", i);
        m_hTexture[i] = find(name);
    }
    // Set last, so a Type whose file or compilation failed is not marked as loaded.
    m_bLoaded = true;
    return true;
}

bool QvEffectType::Invalidate() {
    // A Type without an effect counts as success; otherwise one failed load would stop the walk
    // before the Types after it.
    if (m_pEffect && Failed(m_pEffect->OnLostDevice())) {
        QvDebug.Message("[QvEffect] (Type Invalidate) OnLostDevice \"%s\" failed!", m_szName);
        return false;
    }
    return true;
}

bool QvEffectType::Restore() {
    // The counterpart of Invalidate, with the same rule for a Type that has no effect.
    if (m_pEffect && Failed(m_pEffect->OnResetDevice())) {
        QvDebug.Message("[QvEffect] (Type Restore) OnResetDevice \"%s\" failed!", m_szName);
        return false;
    }
    return true;
}

// Each use defines one setter bound to one handle member. The components are copied into an array
// in x, y, z, w order because SetVector is given four consecutive floats.
#define QV_EFFECT_VECTOR(Setter, handle)                                        \
    void QvEffectType::Setter(const QvVec4& v) {                               \
        const float f[4] = {v.x, v.y, v.z, v.w};                              \
        if (m_pEffect && handle) m_pEffect->SetVector(handle, f);              \
    }
// The elements are copied in their stored order, with no transpose, so the effect must expect the
// layout QvMat4 uses.
#define QV_EFFECT_MATRIX(Setter, handle)                                        \
    void QvEffectType::Setter(const QvMat4& m) {                               \
        Matrix matrix;                                                          \
        std::memcpy(matrix.m, m.m, sizeof matrix.m);                           \
        if (m_pEffect && handle) m_pEffect->SetMatrix(handle, &matrix);        \
    }
#define QV_EFFECT_FLOAT(Setter, handle)                                         \
    void QvEffectType::Setter(float value) {                                   \
        if (m_pEffect && handle) m_pEffect->SetFloat(handle, value);           \
    }

QV_EFFECT_VECTOR(SetWorldAmbientCol, m_hWorldAmbientCol)
QV_EFFECT_VECTOR(SetCameraWorldPos, m_hCameraWorldPos)
QV_EFFECT_VECTOR(SetScreenSize, m_hScreenSize)
QV_EFFECT_MATRIX(SetCameraViewProj, m_hCameraViewProj)
QV_EFFECT_MATRIX(SetObjectWorld, m_hObjectWorld)
QV_EFFECT_VECTOR(SetMaterialEmissiveCol, m_hMaterialEmissiveCol)
QV_EFFECT_VECTOR(SetMaterialAmbientCol, m_hMaterialAmbientCol)
QV_EFFECT_VECTOR(SetMaterialDiffuseCol, m_hMaterialDiffuseCol)
QV_EFFECT_VECTOR(SetMaterialSpecularCol, m_hMaterialSpecularCol)
QV_EFFECT_FLOAT(SetMaterialSpecularPower, m_hMaterialSpecularPower)
QV_EFFECT_FLOAT(SetMaterialAlphaValue, m_hMaterialAlphaValue)
QV_EFFECT_VECTOR(SetReflectionPlaneConst, m_hReflectionPlaneConst)
QV_EFFECT_VECTOR(SetRefractionPlaneConst, m_hRefractionPlaneConst)
QV_EFFECT_VECTOR(SetMurkyCol, m_hMurkyCol)
QV_EFFECT_VECTOR(SetDataValues, m_hDataValues)

void QvEffectType::SetLightViewProj(int light, const QvMat4& m) {
    // The range test has to come first, as it guards the array index in the last test: with two
    // lights, 0 and 1 pass while -1 and 2 return here.
    if (!ValidLight(light) || !m_pEffect || !m_hLightViewProj[light]) return;
    Matrix matrix;
    std::memcpy(matrix.m, m.m, sizeof matrix.m);
    m_pEffect->SetMatrix(m_hLightViewProj[light], &matrix);
}

void QvEffectType::SetLightWorldPos(int light, const QvVec4& v) {
    const float f[4] = {v.x, v.y, v.z, v.w};
    if (ValidLight(light) && m_pEffect && m_hLightWorldPos[light]) m_pEffect->SetVector(m_hLightWorldPos[light], f);
}

void QvEffectType::SetLightWorldDir(int light, const QvVec4& v) {
    const float f[4] = {v.x, v.y, v.z, v.w};
    if (ValidLight(light) && m_pEffect && m_hLightWorldDir[light]) m_pEffect->SetVector(m_hLightWorldDir[light], f);
}

void QvEffectType::SetLightCol(int light, const QvVec4& v) {
    const float f[4] = {v.x, v.y, v.z, v.w};
    if (ValidLight(light) && m_pEffect && m_hLightCol[light]) m_pEffect->SetVector(m_hLightCol[light], f);
}

void QvEffectType::SetLightCosTheta(int light, float value) {
    if (ValidLight(light) && m_pEffect && m_hLightCosTheta[light]) m_pEffect->SetFloat(m_hLightCosTheta[light], value);
}

void QvEffectType::SetLightRange(int light, float value) {
    if (ValidLight(light) && m_pEffect && m_hLightRange[light]) m_pEffect->SetFloat(m_hLightRange[light], value);
}

void QvEffectType::SetTexture(int index, Texture* texture) {
    // A null texture is not filtered out; it is passed on to the effect like any other value.
    if (index >= 0 && index < c_iMaxTextures && m_pEffect && m_hTexture[index])
        m_pEffect->SetTexture(m_hTexture[index], texture);
}

// ---------------------------------------------------------------------------
// Effect references in asset files.

bool QvAssetDataSystem::ReadEffectType(QvEffectType*& slot) {
    // Going through QvEffect.LoadType means an effect named only in an asset file still gets the
    // reset walkers registered.
    return ReadTypeReference("ReadEffectType", slot,
                             [](QvEffectType*& out, const char* name) { return QvEffect.LoadType(out, name); });
}

bool QvAssetDataSystem::WriteEffectType(const QvEffectType* type) { return WriteTypeReference("WriteEffectType", type); }

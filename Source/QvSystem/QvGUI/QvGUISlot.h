#pragma once
// A widget Type's texture or sound slot, holding one reference: the create,
// load and set operations every slot of every input widget kind has, and
// its reading and writing inside the Type's file.
//
// Main thread only.
#include <type_traits>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

template <class TType>
struct QvGUISlot {
    static_assert(std::is_same_v<TType, QvTextureType> || std::is_same_v<TType, QvSoundType>);
    static constexpr bool c_bTexture = std::is_same_v<TType, QvTextureType>;

    TType* m_pType = nullptr;

    QvGUISlot() = default;
    QvGUISlot(const QvGUISlot&) = delete;
    QvGUISlot& operator=(const QvGUISlot&) = delete;
    ~QvGUISlot() { Drop(); }

    // A new Type of that name that loads no file (a texture with MIP-map
    // request 1, an empty sound), in place of the held one.
    bool Create(const char* name) {
        Drop();
        if constexpr (c_bTexture) return QvTexture.CreateUnloadedType(m_pType, name, true);
        else return QvSound.CreateType(m_pType, name);
    }
    // The Type found or loaded by name, in place of the held one; nothing
    // for a null name.
    bool Load(const char* name) {
        if (!name) return true;
        Drop();
        if constexpr (c_bTexture) return QvTexture.LoadType(m_pType, name, true);
        else return QvSound.LoadType(m_pType, name);
    }
    // The held one's Refs - 1 (not released), the given one's + 1; the given
    // one is the answer.
    TType* Set(TType* type) {
        QvSetTypeRef(m_pType, type);
        return type;
    }
    // Every sprite forEach(visit(sprite)) visits that shows the texture loses
    // it; then the texture is released and the slot cleared.
    template <class FForEach>
    void Release(FForEach&& forEach) requires c_bTexture {
        forEach([this](QvSpriteType* sprite) {
            if (sprite && m_pType && sprite->m_pTexture == m_pType) sprite->SetTextureType(nullptr);
        });
        Drop();
    }
    void Drop() {
        if (m_pType) m_pType->Release();
        m_pType = nullptr;
    }

    // The name in the open asset file ("NULL" for none), and its text form
    // on a line of its own.
    bool Read() {
        Drop();
        if constexpr (c_bTexture) return QvAssetData.ReadTextureType(m_pType);
        else return QvAssetData.ReadSoundType(m_pType);
    }
    bool Write() const {
        bool ok;
        if constexpr (c_bTexture) ok = QvAssetData.WriteTextureType(m_pType);
        else ok = QvAssetData.WriteSoundType(m_pType);
        return ok && QvAssetData.WriteNewLine();
    }

    // Sounds at the GUI's volume; an empty slot plays nothing.
    void Play(int32_t volume) const requires(!c_bTexture) {
        if (m_pType) m_pType->Play(volume, 0, false);
    }
};

using QvGUITexture = QvGUISlot<QvTextureType>;
using QvGUISound = QvGUISlot<QvSoundType>;

// Loads a row of optional names into a row of slots; every slot is tried,
// the answer is false when any load failed.
template <class TSlot, size_t N>
bool QvGUILoadSlots(TSlot (&slots)[N], const char* const (&names)[N]) {
    bool ok = true;
    for (size_t i = 0; i < N; ++i) ok = slots[i].Load(names[i]) && ok;
    return ok;
}
template <class TSlot, size_t N>
bool QvGUIReadSlots(TSlot (&slots)[N]) {
    for (TSlot& s : slots)
        if (!s.Read()) return false;
    return true;
}
template <class TSlot, size_t N>
bool QvGUIWriteSlots(const TSlot (&slots)[N]) {
    for (const TSlot& s : slots)
        if (!s.Write()) return false;
    return true;
}

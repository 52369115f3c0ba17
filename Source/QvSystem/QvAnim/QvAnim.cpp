/*
 * Plays keyframed skeleton clips. A Type holds the keys of every bone, plus sound and auxiliary
 * points from a second file; an Inst holds a frame, a place in the world and a blend. Advance
 * moves the Inst by the root bone's motion and steps the frame, UpdateRootHeight sets the height,
 * UpdateBones writes the pose into the skeleton and counts the blend down, and the matrix
 * functions turn the result into world space. Clones share their source's bone keys through a
 * shared pointer and borrow its sound Types.
 */
#include "QvSystem/QvAnim/QvAnim.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>
#include <new>
#include <utility>
#include <xmmintrin.h>

#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"

constinit QvAnimSystem QvAnim;
QV_REGISTER_LEAK_DUMP(QvAnim, QvLeakOrder_Scene + 11);

namespace {

// Smallest stored records of the files, binary and text.
constexpr size_t c_uKeyBinaryBytes = 12 + 16, c_uKeyTextBytes = 7 * 2;
// These sizes test a count before memory is taken for it: ten sound keys need at least 50 bytes in
// a binary file or 40 in a text one.
constexpr size_t c_uSoundKeyBinaryBytes = 4 + 1, c_uSoundKeyTextBytes = 2 * 2;
constexpr size_t c_uAuxKeyBinaryBytes = 4 + 12, c_uAuxKeyTextBytes = 4 * 2;

// Clip frames per game frame at speed 1: a clip of 25 frames a second in a game at 50 steps by
// 0.5. The fallback keeps a zero setting from dividing.
float FrameStep(float frameRate) {
    const int32_t fps = QvConfig.DesiredFPS > 0 ? QvConfig.DesiredFPS : 50;
    return frameRate / (float)fps;
}

// Two frames are the least that make an interval, and the readers always take key i together with
// key i + 1.
bool HasKeys(const QvAnimType* t) { return t && t->m_pBoneKeys && t->m_iNumFrames >= 2; }

// Key i of the interval a frame lies in. Frames outside the clip are held to
// its first and last interval so that no key outside the array is read.
int32_t KeyIndex(const QvAnimType* t, float frame) {
    // The last interval starts one key before the last key: with 30 frames that is key 28, and
    // frame 29 reads as key 28 plus a fraction of 1.
    const int32_t last = t->m_iNumFrames - 2;
    if (!(frame >= 0.0f)) return 0; // also NaN
    // Tested before the truncation: a frame beyond any int has no conversion.
    if (frame >= (float)last) return last;
    return (int32_t)frame;
}

// v by QvMat4RotationQuat's matrix of q, as QvVec3TransformNormal turns it,
// from the elements themselves: the matrix never passes through memory.
inline void TurnByRotation(QvVec3& v, const QvQuat& q) {
    float r[3][3];
    QvQuatRotationElements(r, q);
    // All three sums read the old v, so they go to locals before v is written. The vector is a row
    // on the left of the matrix, hence the column-wise indices.
    const float x = (v.x * r[0][0] + v.y * r[1][0]) + v.z * r[2][0];
    const float y = (v.x * r[0][1] + v.y * r[1][1]) + v.z * r[2][1];
    const float z = (v.x * r[0][2] + v.y * r[1][2]) + v.z * r[2][2];
    v = {x, y, z};
}

// QvMat4Multiply(out, a, b) of rows held in registers, with its products and
// sums in its order, a row of four at once.
inline void MultiplyRows(QvMat4& out, const __m128 (&a)[4], const __m128 (&b)[4]) {
    for (int i = 0; i < 4; ++i) {
        // The shuffle constants 0x00, 0x55, 0xAA and 0xFF copy element 0, 1, 2 or 3 of the row
        // into all four lanes. Row i of the result is then the sum of b's rows weighted by the
        // elements of a's row i.
        const __m128 s01 = _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(a[i], a[i], 0x00), b[0]),
                                      _mm_mul_ps(_mm_shuffle_ps(a[i], a[i], 0x55), b[1]));
        const __m128 s012 = _mm_add_ps(s01, _mm_mul_ps(_mm_shuffle_ps(a[i], a[i], 0xAA), b[2]));
        _mm_storeu_ps(out.m[i], _mm_add_ps(s012, _mm_mul_ps(_mm_shuffle_ps(a[i], a[i], 0xFF), b[3])));
    }
}

// Beyond this many frames from the clip a float frame no longer moves by a
// clip length, and the wrap would never end.
constexpr float c_fMaxFrame = 1048576.0f;

// Null means either a count of zero or less or a failed allocation, so callers must look at the
// count to tell them apart. The empty parentheses zero plain members, which leaves sound pointers
// null until they are read.
template <class T>
T* AllocateArray(int32_t count) {
    return count > 0 ? new (std::nothrow) T[(size_t)count]() : nullptr;
}

} // namespace

// ------------------------------------------------------------------ system

bool QvAnimSystem::CreateType(QvAnimType*& out, const char* name, QvSkelType* skelType) {
    // SetSkelType takes the Type's own reference on the skeleton Type; the destructor gives it
    // back.
    if (!QvKindSystem::CreateType(out, name)) return false;
    out->SetSkelType(skelType);
    return true;
}

bool QvAnimSystem::LoadType(QvAnimType*& out, const char* name, QvSkelType* skelType) {
    return QvLoadTypeForSkel(*this, out, name, skelType);
}

// -------------------------------------------------------------------- Type

QvAnimType::~QvAnimType() {
    // The bone keys need no delete: the shared pointer frees them with their last holder, which
    // may be a clone.
    FreeSoundKeys();
    delete[] m_pAuxKeys;
    if (m_pSkelType) m_pSkelType->Release();
}

// Only owned sound Types are released; a clone's belong to its source. The null test covers keys
// whose Type was never read because loading stopped early. Clearing the borrowed flag lets a later
// LoadAuxiliary fill the Type with references of its own.
void QvAnimType::FreeSoundKeys() {
    if (!m_bSoundTypesBorrowed)
        for (int32_t i = 0; i < m_iNumSoundKeys; ++i)
            if (m_pSoundKeys[i].m_pSoundType) m_pSoundKeys[i].m_pSoundType->Release();
    delete[] m_pSoundKeys;
    m_pSoundKeys = nullptr;
    m_iNumSoundKeys = 0;
    m_bSoundTypesBorrowed = false;
}

// The raw pointer is a shortcut into the store, so both must change together. Cached slerp ends
// are left alone here, as CheckedKeySlerpEnds notices changed keys by itself.
void QvAnimType::SetBoneKeys(std::shared_ptr<QvAnimBoneKey[]> keys, int32_t numBones, int32_t numFrames) {
    m_BoneKeyStore = std::move(keys);
    m_pBoneKeys = m_BoneKeyStore.get();
    m_iNumBones = numBones;
    m_iNumFrames = numFrames;
}

namespace {

// Whether two rotations hold the same bits, as memcmp would answer.
inline bool SameBits(const QvQuat& a, const QvQuat& b) {
    // Compares 16 bytes at once, one mask bit per byte, so 0xffff means all are equal. Unlike a
    // float compare, 0 and -0 differ here and a NaN equals its own copy.
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&b));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) == 0xffff;
}

} // namespace

// Sizes the cache on first use, so a Type that is never posed pays nothing for it. A swap from 20
// bones by 30 frames to 30 by 20 keeps the 600 entries, and the bit test on each entry then
// catches the stale ones.
void QvAnimType::SizeKeySlerps() const {
    const int32_t size = m_iNumBones * m_iNumFrames;
    if (m_iNumKeySlerps != size) [[unlikely]] {
        m_pKeySlerps.reset(new SKeySlerp[(size_t)size]());
        m_iNumKeySlerps = size;
    }
}

__attribute__((always_inline)) inline const QvQuatSlerpEnds&
QvAnimType::CheckedKeySlerpEnds(SKeySlerp& e, const QvQuat& a, const QvQuat& b) {
    // The entry keeps copies of the two rotations it was made from. Comparing them at every use
    // means that editing or replacing keys needs no call to clear the cache.
    if (!e.bReady || !SameBits(e.a, a) || !SameBits(e.b, b)) [[unlikely]] {
        e.a = a;
        e.b = b;
        QvQuatSlerpPrepare(e.ends, a, b);
        e.bReady = true;
    }
    return e.ends;
}

// Frame must be at most the frame count less 2: one further and k + 1 would be the first key of
// the next bone. With 30 frames, bone 2 at frame 5 is entry 65. The reference lasts until the
// cache is resized.
const QvQuatSlerpEnds& QvAnimType::KeySlerpEnds(int32_t bone, int32_t frame) const {
    SizeKeySlerps();
    const int32_t k = bone * m_iNumFrames + frame;
    return CheckedKeySlerpEnds(m_pKeySlerps[k], m_pBoneKeys[k].m_qRot, m_pBoneKeys[k + 1].m_qRot);
}

bool QvAnimType::AllocateKeys(int32_t numBones, int32_t numFrames, float frameRate) {
    if (numBones < 1 || numFrames < 2) return false;
    std::shared_ptr<QvAnimBoneKey[]> keys(AllocateArray<QvAnimBoneKey>(numBones * numFrames));
    if (!keys) return false;
    // A zeroed quaternion is no rotation, so each key is set to identity before the Type can be
    // posed.
    for (int32_t i = 0; i < numBones * numFrames; ++i) QvQuatIdentity(keys[i].m_qRot);
    SetBoneKeys(std::move(keys), numBones, numFrames);
    m_fFrameRate = frameRate;
    m_fFrameStep = FrameStep(frameRate);
    m_bLoaded = true;
    return true;
}

bool QvAnimType::Load() {
    return QvAnim.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        float rate = 0.0f;
        int32_t bones = 0, frames = 0;
        // Each read stands left of the && so that it runs even after a failure, and the later
        // values are still taken from their own places in the file.
        bool ok = a.ReadFloat(rate);
        ok = a.ReadInt(bones) && ok;
        ok = a.ReadInt(frames) && ok;
        // Fewer than two frames never end the wrap; keys of fewer or more bones
        // than the skeleton's would be read outside one array or the other.
        const bool fits = bones > 0 && frames >= 2 &&
                          QvReadFileCanHold((int64_t)bones * frames, c_uKeyBinaryBytes, c_uKeyTextBytes) &&
                          (!m_pSkelType || bones == m_pSkelType->m_iNumBones);
        // The key count goes to the file test in 64 bits, since 70000 bones by 70000 frames would
        // overflow an int32_t.
        if (!fits) {
            QvDebug.Message("[QvAnim] (Type Load) Type \"%s\" load failed!", m_szName);
            return false;
        }
        std::shared_ptr<QvAnimBoneKey[]> keys(AllocateArray<QvAnimBoneKey>(bones * frames));
        if (!keys) return false;
        // Keys lie bone by bone, all frames of bone 0 first; Save writes them in the same order.
        for (int32_t k = 0; k < bones * frames; ++k) {
            ok = a.ReadVec3(keys[k].m_vPos) && ok;
            ok = a.ReadQuat(keys[k].m_qRot) && ok;
        }
        SetBoneKeys(std::move(keys), bones, frames);
        m_fFrameRate = rate;
        m_fFrameStep = FrameStep(rate);
        return ok;
    });
}

bool QvAnimType::Save() const {
    return QvAnim.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteFloat(m_fFrameRate, 1, 4);
        ok = a.WriteNewLine() && ok;
        ok = a.WriteInt(m_iNumBones, 1) && ok;
        ok = a.WriteSpace() && ok;
        ok = a.WriteInt(m_iNumFrames, 1) && ok;
        ok = a.WriteNewLine() && ok;
        // A Type without keys writes just its rate and counts.
        for (int32_t b = 0; b < m_iNumBones && m_pBoneKeys; ++b) {
            for (int32_t k = 0; k < m_iNumFrames; ++k) {
                ok = a.WriteVec3(Key(b, k).m_vPos, 12, 4) && ok;
                ok = a.WriteSpace() && ok;
                ok = a.WriteQuat(Key(b, k).m_qRot, 8, 4) && ok;
                ok = a.WriteNewLine() && ok;
            }
            ok = a.WriteNewLine() && ok;
        }
        return ok;
    });
}

bool QvAnimType::LoadAuxiliary() {
    QvAssetDataSystem& a = QvAssetData;
    a.SetReadPath(QvConfig.AnimTypeDir, m_szName, QvConfig.AnimAuxExt);
    if (!a.OpenReadFile("QvAnim Auxiliary File")) {
        QvDebug.Message("[QvAnim] (Type LoadAuxiliary) Type \"%s\" auxiliary load failed!", m_szName);
        return false;
    }
    // Old keys go only after the file has opened, so a missing file leaves the Type as it was.
    // From here on a failure loses them.
    FreeSoundKeys();
    delete[] m_pAuxKeys;
    m_pAuxKeys = nullptr;
    m_iNumAuxKeys = 0;

    bool ok = true;
    int32_t sounds = 0;
    a.ReadInt(sounds);
    bool bad = !QvReadFileCanHold(sounds, c_uSoundKeyBinaryBytes, c_uSoundKeyTextBytes);
    if (!bad && sounds > 0) {
        m_pSoundKeys = AllocateArray<QvAnimSoundKey>(sounds);
        ok = m_pSoundKeys != nullptr;
        // The count is set before any sound Type is read, so that FreeSoundKeys releases those
        // already taken if a later step fails.
        if (ok) m_iNumSoundKeys = sounds;
        for (int32_t i = 0; ok && i < sounds; ++i) {
            a.ReadFloat(m_pSoundKeys[i].m_fFrame);
            ok = a.ReadSoundType(m_pSoundKeys[i].m_pSoundType);
        }
    }
    // The points follow the sounds in the file, so they can be found only when every sound key has
    // been read.
    if (ok && !bad) {
        int32_t points = 0;
        a.ReadInt(points);
        bad = !QvReadFileCanHold(points, c_uAuxKeyBinaryBytes, c_uAuxKeyTextBytes);
        if (!bad && points > 0) {
            m_pAuxKeys = AllocateArray<QvAnimAuxKey>(points);
            ok = m_pAuxKeys != nullptr;
            if (ok) m_iNumAuxKeys = points;
            for (int32_t i = 0; ok && i < points; ++i) {
                a.ReadFloat(m_pAuxKeys[i].m_fFrame);
                a.ReadVec3(m_pAuxKeys[i].m_vPoint);
            }
        }
    }
    a.CloseReadFile();
    // A bad point count drops the sound keys too, though they were read well.
    if (bad) {
        // A negative count, or more keys than the file holds.
        FreeSoundKeys();
        QvDebug.Message("[QvAnim] (Type LoadAuxiliary) Type \"%s\" auxiliary load failed!", m_szName);
        return false;
    }
    return ok;
}

bool QvAnimType::SaveAuxiliary() const {
    QvAssetDataSystem& a = QvAssetData;
    a.SetWritePath(QvConfig.AnimTypeDir, m_szName, QvConfig.AnimAuxExt);
    if (!a.OpenWriteFile("QvAnim Auxiliary File")) {
        QvDebug.Message("[QvAnim] (Type SaveAuxiliary) Type \"%s\" auxiliary save failed!", m_szName);
        return false;
    }
    bool ok = a.WriteInt(m_iNumSoundKeys, 1);
    ok = a.WriteNewLine() && ok;
    for (int32_t i = 0; i < m_iNumSoundKeys; ++i) {
        ok = a.WriteFloat(m_pSoundKeys[i].m_fFrame, 8, 4) && ok;
        ok = a.WriteSpace() && ok;
        ok = a.WriteSoundType(m_pSoundKeys[i].m_pSoundType) && ok;
        ok = a.WriteNewLine() && ok;
    }
    ok = a.WriteNewLine() && ok;
    ok = a.WriteInt(m_iNumAuxKeys, 1) && ok;
    ok = a.WriteNewLine() && ok;
    for (int32_t i = 0; i < m_iNumAuxKeys; ++i) {
        ok = a.WriteFloat(m_pAuxKeys[i].m_fFrame, 8, 4) && ok;
        ok = a.WriteSpace() && ok;
        ok = a.WriteVec3(m_pAuxKeys[i].m_vPoint, 12, 4) && ok;
        ok = a.WriteNewLine() && ok;
    }
    // Closing stands left of the && so the file is closed even after a failed write, and a failed
    // close also counts as a failed save.
    ok = a.CloseWriteFile() && ok;
    if (!ok) QvDebug.Message("[QvAnim] (Type SaveAuxiliary) Type \"%s\" auxiliary save failed!", m_szName);
    return ok;
}

// Makes a Type with the same bone keys but its own sound and auxiliary arrays, so those can be
// edited apart. The clone holds one reference on this Type, which keeps the borrowed sound Types
// alive; it must go back through ReleaseClone on this same Type.
bool QvAnimType::CreateClone(QvAnimType*& clone, const char* name, QvSkelType* skelType) {
    if (!QvAnim.CreateType(clone, name, skelType)) return false;
    QvAnimSoundKey* sounds = AllocateArray<QvAnimSoundKey>(m_iNumSoundKeys);
    QvAnimAuxKey* points = AllocateArray<QvAnimAuxKey>(m_iNumAuxKeys);
    // Both arrays are secured before the clone is filled, so on failure an empty clone can simply
    // be released.
    if ((m_iNumSoundKeys > 0 && !sounds) || (m_iNumAuxKeys > 0 && !points)) {
        delete[] sounds;
        delete[] points;
        clone->Release();
        clone = nullptr;
        return false;
    }
    // Copies the sound Type pointers without raising their counts, which is why the borrowed flag
    // is set below.
    for (int32_t i = 0; i < m_iNumSoundKeys; ++i) sounds[i] = m_pSoundKeys[i];
    for (int32_t i = 0; i < m_iNumAuxKeys; ++i) points[i] = m_pAuxKeys[i];
    clone->m_fFrameRate = m_fFrameRate;
    clone->m_fFrameStep = m_fFrameStep;
    clone->SetBoneKeys(m_BoneKeyStore, m_iNumBones, m_iNumFrames);
    clone->m_bMirrored = m_bMirrored;
    clone->m_bLooping = m_bLooping;
    clone->m_bInterruptible = m_bInterruptible;
    clone->m_iNumSoundKeys = m_iNumSoundKeys;
    clone->m_pSoundKeys = sounds;
    clone->m_bSoundTypesBorrowed = true;
    clone->m_iNumAuxKeys = m_iNumAuxKeys;
    clone->m_pAuxKeys = points;
    clone->m_bLoaded = m_bLoaded;
    ++m_iRefs;
    return true;
}

bool QvAnimType::ReleaseClone(QvAnimType* clone) {
    if (!clone) return false;
    // A plain decrement, not Release: it never destroys this Type, even at zero.
    --m_iRefs;
    clone->m_fFrameRate = 0.0f;
    clone->m_fFrameStep = 0.0f;
    // Gives up the clone's share of the keys now. If someone still holds the clone, it stays
    // without keys, and Insts playing it stand still.
    clone->SetBoneKeys(nullptr, 0, 0);
    clone->m_bMirrored = false;
    clone->m_bLooping = true;
    clone->m_bInterruptible = true;
    // The borrowed sound Types carry no references of the clone's own.
    for (int32_t i = 0; i < clone->m_iNumSoundKeys; ++i) clone->m_pSoundKeys[i] = QvAnimSoundKey{};
    for (int32_t i = 0; i < clone->m_iNumAuxKeys; ++i) clone->m_pAuxKeys[i] = QvAnimAuxKey{};
    clone->m_iNumSoundKeys = 0;
    clone->m_iNumAuxKeys = 0;
    return clone->Release();
}

void QvAnimType::SetSkelType(QvSkelType* skelType) {
    // Without this return, setting the same skeleton Type again could release its last reference
    // just before it is stored.
    if (m_pSkelType == skelType) return;
    if (m_pSkelType) m_pSkelType->Release();
    m_pSkelType = skelType;
    if (m_pSkelType) ++m_pSkelType->m_iRefs;
}

bool QvAnimType::CreateInst(QvAnimInst*& out, const char* name, QvSkelInst* skelInst) {
    if (!QvAnim.CreateInst(this, out, name)) return false;
    out->m_pSkelInst = skelInst;
    // Poses the skeleton at once, so it has a pose before the first Advance; with no skeleton or
    // keys this does nothing.
    out->UpdateBones();
    return true;
}

// -------------------------------------------------------------------- Inst

bool QvAnimInst::Load() {
    return QvAnim.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // Values are read into locals first, so the refusal below leaves the Inst unchanged.
        float speed = 1.0f, frame = 0.0f;
        QvVec3 pos{}, delta{}, scale{};
        QvQuat rot{};
        int32_t blend = 0, left = 0;
        bool ok = a.ReadFloat(speed);
        ok = a.ReadFloat(frame) && ok;
        ok = a.ReadVec3(pos) && ok;
        ok = a.ReadVec3(delta) && ok;
        ok = a.ReadQuat(rot) && ok;
        ok = a.ReadVec3(scale) && ok;
        ok = a.ReadInt(blend) && ok;
        ok = a.ReadInt(left) && ok;
        // A blend still running over no blend length divides by zero.
        if (left > 0 && blend <= 0) {
            QvDebug.Message("[QvAnim] (Inst Load) Inst \"%s\" load failed!", m_szName);
            return false;
        }
        m_fSpeed = speed;
        m_fFrame = frame;
        m_vPos = pos;
        m_vVel = delta;
        m_qRot = rot;
        m_vScale = scale;
        m_iBlendFrames = blend;
        m_iBlendFramesLeft = left;
        return ok;
    });
}

bool QvAnimInst::Save() const {
    return QvAnim.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteFloat(m_fSpeed, 12, 4);
        ok = a.WriteNewLine() && ok;
        ok = a.WriteFloat(m_fFrame, 12, 4) && ok;
        ok = a.WriteNewLine() && ok;
        ok = a.WriteVec3(m_vPos, 12, 4) && ok;
        ok = a.WriteNewLine() && ok;
        ok = a.WriteVec3(m_vVel, 12, 4) && ok;
        ok = a.WriteNewLine() && ok;
        ok = a.WriteQuat(m_qRot, 12, 4) && ok;
        ok = a.WriteNewLine() && ok;
        ok = a.WriteVec3(m_vScale, 12, 4) && ok;
        ok = a.WriteNewLine() && ok;
        ok = a.WriteInt(m_iBlendFrames, 4) && ok;
        ok = a.WriteSpace() && ok;
        ok = a.WriteInt(m_iBlendFramesLeft, 4) && ok;
        ok = a.WriteNewLine() && ok;
        return ok;
    });
}

// Works in two parts: first the root motion between the old and new frame, always taken from the
// Type playing at the start, then the frame itself with its looping or hand-over. A change of Type
// in this step therefore affects the motion only from the next one.
void QvAnimInst::Advance() {
    const QvAnimType* t = m_pType;
    if (!HasKeys(t)) return;
    // Counts intervals, not keys: 30 frames span 29.
    const float span = (float)(t->m_iNumFrames - 1);
    const float f0 = m_fFrame;
    float g = f0 + t->m_fFrameStep * m_fSpeed;
    // The tests are written as negated ranges so that NaN is refused as well. The Inst then keeps
    // its frame, position and last velocity.
    if (!(g > -c_fMaxFrame && g < c_fMaxFrame) || !(f0 > -c_fMaxFrame && f0 < c_fMaxFrame)) return;

    // Root motion: the root bone's position at the new frame less the one at
    // the old frame, plus every whole clip crossed, looping or not.
    QvVec3 d = {0.0f, 0.0f, 0.0f};
    // The root's travel over one whole clip. With span 29, going from 28.5 to 29.5 wraps to 0.5
    // and adds this once.
    const QvVec3 clip = t->Key(0, t->m_iNumFrames - 1).m_vPos - t->Key(0, 0).m_vPos;
    while (g < 0.0f) {
        d -= clip;
        g += span;
    }
    while (g >= span) {
        d += clip;
        g -= span;
    }
    const int32_t i1 = KeyIndex(t, g), i0 = KeyIndex(t, f0);
    const float a = g - (float)i1, c = (float)(i0 + 1) - f0;
    const QvVec3& k1 = t->Key(0, i1).m_vPos;
    const QvVec3& k1n = t->Key(0, i1 + 1).m_vPos;
    const QvVec3& k0 = t->Key(0, i0).m_vPos;
    const QvVec3& k0n = t->Key(0, i0 + 1).m_vPos;
    // The part with a is the root at the new frame; k0n less the part with c is the root at the
    // old one. With keys at 0, 2 and 4, going from 0.25 to 1.25 gives 2 + (0.5 + 1.5) - 2 = 2, the
    // same as 2.5 - 0.5.
    d += (k1 + ((k1n - k1) * a + (k0n - k0) * c)) - k0n;
    // Mirroring and the fade work in the clip's own space, so they must come before the turn and
    // the scale.
    if (t->m_bMirrored) d.x = -d.x;
    if (m_iBlendFramesLeft > 0 && m_pSkelInst && m_pSkelInst->m_pBones) {
        // The root bone stays at the origin, so the root motion fades in.
        const QvVec3& r = m_pSkelInst->m_pBones[0].m_vPrevPos;
        // With the root bone at the origin, 6 blend frames left of 8 let through a quarter of the
        // motion.
        d = d + (r - d) * ((float)m_iBlendFramesLeft / (float)m_iBlendFrames);
    }
    TurnByRotation(d, m_qRot);
    d.x *= m_vScale.x;
    d.y *= m_vScale.y;
    d.z *= m_vScale.z;
    // This is the distance moved in one call, not per second.
    m_vVel = d;
    m_vPos += d;

    if (!m_pNextType) m_pNextType = m_pType;
    // Starts again from the stored frame, since g has been wrapped as if the clip looped, which
    // may not hold.
    m_fFrame = t->m_fFrameStep * m_fSpeed + m_fFrame;
    // The new Type starts at frame 0, any overshoot is dropped and a full blend begins. A Type
    // that neither loops nor has a successor is its own next Type, so it restarts with a blend.
    auto handOver = [this] {
        SetAnimType(m_pNextType);
        m_fFrame = 0.0f;
        m_iBlendFramesLeft = m_iBlendFrames;
    };
    // A Type handed over to without keys ends the wrap where it is.
    while (HasKeys(m_pType) && m_fFrame < 0.0f) {
        if (m_pType->m_bLooping)
            m_fFrame += (float)(m_pType->m_iNumFrames - 1);
        else
            handOver();
    }
    while (HasKeys(m_pType) && m_fFrame >= (float)(m_pType->m_iNumFrames - 1)) {
        if (m_pType->m_bLooping)
            m_fFrame -= (float)(m_pType->m_iNumFrames - 1);
        else
            handOver();
    }
    if (m_pType && m_pType->m_bInterruptible && m_pNextType != m_pType) handOver();
}

// Sets the height from the clip instead of adding steps, so rounding cannot build up. During a
// blend the gap to the clip's height shrinks: at 1.0 with the clip at 0.8 and 5 of 10 frames left,
// the result is 0.9.
void QvAnimInst::UpdateRootHeight() {
    if (!HasKeys(m_pType)) return;
    const int32_t i = KeyIndex(m_pType, m_fFrame);
    const float a = m_fFrame - (float)i;
    const float z0 = m_pType->Key(0, i).m_vPos.z;
    const float z1 = m_pType->Key(0, i + 1).m_vPos.z;
    const float h = z0 + (z1 - z0) * a;
    const float v = h * m_vScale.z;
    if (m_iBlendFramesLeft < 1)
        m_vPos.z = v;
    else
        m_vPos.z = (m_vPos.z - v) * ((float)m_iBlendFramesLeft / (float)m_iBlendFrames) + v;
}

void QvAnimInst::UpdateBones() {
    if (!HasKeys(m_pType) || !m_pSkelInst || !m_pSkelInst->m_pType || !m_pSkelInst->m_pBones) return;
    const QvAnimType* t = m_pType;
    const QvSkelType* st = m_pSkelInst->m_pType;
    const int32_t i = KeyIndex(t, m_fFrame);
    const float a = m_fFrame - (float)i;
    // Clips at the game's frame rate land on their keys.
    const bool atKey = std::bit_cast<uint32_t>(a) == 0;
    // The smaller count keeps both the keys and the skeleton's bones within their arrays.
    const int32_t bones = t->m_iNumBones < st->m_iNumBones ? t->m_iNumBones : st->m_iNumBones;
    // The matrices owed for the pose being replaced are built next by
    // UpdateBoneMatrices over the same bones; any others are built now.
    if (m_pSkelInst->m_iOwedBoneMatrices > 0 && m_pSkelInst->m_iOwedBoneMatrices != PosedBones())
        m_pSkelInst->SettleBoneMatrices();
    const bool blending = m_iBlendFramesLeft > 0;
    // The weight of the old pose: 1 on the first blended pose, 1/10 on the last of a ten-frame
    // blend.
    const float bt = blending ? (float)m_iBlendFramesLeft / (float)m_iBlendFrames : 0.0f;
    // Must come before the slerp pointer is taken below, as it may replace the array.
    t->SizeKeySlerps();
    // Bone b's keys and slerp ends lie a whole clip of keys after bone b - 1's.
    const ptrdiff_t stride = t->m_iNumFrames;
    const QvAnimBoneKey* key = t->m_pBoneKeys + i;
    QvAnimType::SKeySlerp* slerp = t->m_pKeySlerps.get() + i;
    QvSkelInstBone* skelBones = m_pSkelInst->m_pBones;
    // The key pose of bone b: its rotation slerped and its position lerped
    // between keys i and i + 1, the root's position left at the origin.
    const auto keyPose = [&](int32_t b, QvQuat & r, QvVec3 & p) __attribute__((always_inline)) {
        const QvAnimBoneKey& k0 = key[b * stride];
        const QvAnimBoneKey& k1 = (&k0)[1];
        const QvQuatSlerpEnds& ends = QvAnimType::CheckedKeySlerpEnds(slerp[b * stride], k0.m_qRot, k1.m_qRot);
        // The products are kept because a plain copy would differ in places: -0 times 1 plus +0 is
        // +0, while a copy would stay -0.
        if (atKey) {
            // At t = +0 the weights are 1 (the angle's sine over itself) and
            // +0 (the sine of +0 over it), curved or linear alike.
            const QvQuat& q = k0.m_qRot;
            r = {q.x * 1.0f + ends.to.x * 0.0f, q.y * 1.0f + ends.to.y * 0.0f, q.z * 1.0f + ends.to.z * 0.0f,
                 q.w * 1.0f + ends.to.w * 0.0f};
        } else {
            QvQuatSlerpPrepared(r, k0.m_qRot, ends, a);
        }
        // Advance has already moved the Inst by the root's motion; leaving it in the bone would
        // count it twice.
        p = {0.0f, 0.0f, 0.0f};
        if (b > 0) QvVec3Lerp(p, k0.m_vPos, k1.m_vPos, a);
    };
    if (!blending && !t->m_bMirrored) {
        for (int32_t b = 0; b < bones; ++b) {
            QvQuat r;
            QvVec3 p;
            keyPose(b, r, p);
            QvSkelInstBone& ib = skelBones[b];
            // The outgoing pose is saved before it is overwritten; the next blend starts from it.
            ib.m_vPrevPos = ib.m_vPos;
            ib.m_qPrevRot = ib.m_qRot;
            ib.m_vPos = p;
            ib.m_qRot = r;
        }
        return;
    }
    // The blend's slerps are gathered and made together, their arc cosines
    // two at a time; a bone landing on a skeleton bone gathered already
    // makes those first.
    constexpr int32_t c_iGathered = 64;
    // 64 matches the bits of the landed mask. Rotations are copied here since r lives for one bone
    // only, while the other two arrays point into the skeleton.
    QvQuat keys[c_iGathered];
    QvQuat* outs[c_iGathered];
    const QvQuat* prevs[c_iGathered];
    int32_t gathered = 0;
    uint64_t landed = 0;
    const auto blendGathered = [&] {
        QvQuatSlerpMany(gathered, outs, keys, prevs, bt);
        gathered = 0;
        landed = 0;
    };
    for (int32_t b = 0; b < bones; ++b) {
        QvQuat r;
        QvVec3 p;
        keyPose(b, r, p);
        int32_t d = b;
        if (t->m_bMirrored) {
            if (b == 0) {
                // The root has its own mirror rule: identity (0, 0, 0, 1) becomes (0, -1, 0, 0), a
                // half turn about y. The other bones are reflected in z.
                r = {r.z, -r.w, r.x, -r.y};
            } else {
                p.z = -p.z;
                r = {-r.x, -r.y, r.z, r.w};
            }
            // A mirrored pose lands on the opposite bone; an index outside the skeleton means the
            // bone mirrors onto itself.
            d = st->m_pBones[b].m_iMirrorBone;
            if (d < 0 || d >= st->m_iNumBones) d = b;
        }
        QvSkelInstBone& ib = skelBones[d];
        const uint64_t bit = d < 64 ? 1ull << d : 0;
        // Pending slerps must finish before a bone is written a second time, because the lines
        // below copy its rotation into the previous one, which the pending slerp still reads.
        // Bones past 63 have no bit to track them and are blended singly.
        if (blending && (gathered == c_iGathered || bit == 0 || (landed & bit))) [[unlikely]]
            blendGathered();
        ib.m_vPrevPos = ib.m_vPos;
        ib.m_qPrevRot = ib.m_qRot;
        if (blending) {
            // With 4 as the old coordinate, 0 as the new and a weight of 0.75, the bone is placed
            // at 3.
            ib.m_vPos = p + (ib.m_vPrevPos - p) * bt;
            if (bit == 0) [[unlikely]] {
                QvQuatSlerp(ib.m_qRot, r, ib.m_qPrevRot, bt);
            } else {
                keys[gathered] = r;
                outs[gathered] = &ib.m_qRot;
                prevs[gathered] = &ib.m_qPrevRot;
                ++gathered;
                landed |= bit;
            }
        } else {
            ib.m_vPos = p;
            ib.m_qRot = r;
        }
    }
    if (gathered > 0) blendGathered();
    // The countdown sits here, so the pose should be updated once per step: a second call would
    // shorten the blend and the fades in Advance and UpdateRootHeight.
    if (m_iBlendFramesLeft > 0) --m_iBlendFramesLeft;
}

// Gives the same smaller count as UpdateBones, or 0 when there is no skeleton to pose, which turns
// both matrix functions below into no-ops.
int32_t QvAnimInst::PosedBones() const {
    if (!m_pType || !m_pSkelInst || !m_pSkelInst->m_pType || !m_pSkelInst->m_pBones) return 0;
    const int32_t skel = m_pSkelInst->m_pType->m_iNumBones;
    return m_pType->m_iNumBones < skel ? m_pType->m_iNumBones : skel;
}

void QvAnimInst::UpdateBoneMatrices() {
    if (const int32_t bones = PosedBones(); bones > 0) m_pSkelInst->BuildBoneMatrices(bones);
}

// Records only how many bones need matrices; the skeleton builds them when SettleBoneMatrices is
// called.
void QvAnimInst::OweBoneMatrices() {
    if (const int32_t bones = PosedBones(); bones > 0) m_pSkelInst->m_iOwedBoneMatrices = bones;
}

void QvAnimInst::UpdateSkelMatrix() {
    if (!m_pSkelInst) return;
    // QvMat4Multiply of the rotation matrix and the scaling matrix, their
    // rows built in registers.
    float r[3][3];
    QvQuatRotationElements(r, m_qRot);
    // Vectors are rows here, so rotation stands first and the scale acts on the turned axes, in
    // the same order as Advance treats its motion.
    const __m128 a[4] = {_mm_setr_ps(r[0][0], r[0][1], r[0][2], 0.0f), _mm_setr_ps(r[1][0], r[1][1], r[1][2], 0.0f),
                         _mm_setr_ps(r[2][0], r[2][1], r[2][2], 0.0f), _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f)};
    const __m128 b[4] = {_mm_setr_ps(m_vScale.x, 0.0f, 0.0f, 0.0f), _mm_setr_ps(0.0f, m_vScale.y, 0.0f, 0.0f),
                         _mm_setr_ps(0.0f, 0.0f, m_vScale.z, 0.0f), _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f)};
    MultiplyRows(m_pSkelInst->m_WorldMatrix, a, b);
    // The product leaves the last row at 0, 0, 0, 1, so the position can be written straight in.
    m_pSkelInst->m_WorldMatrix.m[3][0] = m_vPos.x;
    m_pSkelInst->m_WorldMatrix.m[3][1] = m_vPos.y;
    m_pSkelInst->m_WorldMatrix.m[3][2] = m_vPos.z;
}

// Uses the world matrix as UpdateSkelMatrix last left it, so after a move call that first. On
// false, out is not touched.
bool QvAnimInst::GetAuxiliaryWorldPos(QvVec3& out, int32_t index) const {
    if (!m_pType || index < 0 || index >= m_pType->m_iNumAuxKeys || !m_pSkelInst) return false;
    QvVec3TransformPoint(out, m_pType->m_pAuxKeys[index].m_vPoint, m_pSkelInst->m_WorldMatrix);
    return true;
}

// The range includes its start but not its end: from frame 10 with a step of 0.5, a key at 10
// counts and one at 10.5 waits for the next step. A speed of zero or less gives an empty range.
bool QvAnimInst::IsPassingFrame(float f) const {
    if (!m_pType) return false;
    return m_fFrame <= f && f < m_fFrame + m_pType->m_fFrameStep * m_fSpeed;
}

// Looks ahead over the step Advance would take from the present frame, so call it once per step or
// a sound plays twice.
void QvAnimInst::PlaySounds() const {
    if (!m_pType) return;
    for (int32_t i = 0; i < m_pType->m_iNumSoundKeys; ++i) {
        const QvAnimSoundKey& k = m_pType->m_pSoundKeys[i];
        if (k.m_pSoundType && IsPassingFrame(k.m_fFrame)) k.m_pSoundType->Play3D(m_vPos, 0, 0, false);
    }
}

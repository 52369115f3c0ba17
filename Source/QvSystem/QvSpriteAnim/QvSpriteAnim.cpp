/*
 * Plays flip-book animations that move their owner along. A Type loads its frames from one file
 * and its sound events and keys from a second, each read whole before it replaces what was held.
 * Update advances the position in frames, turns the root offsets passed into a move and switches
 * Types; UpdateSprite then places the quad made by Init around the hot spot of the frame reached.
 * Textures and sounds are counted references, which the arrays own and ReleaseFrames and
 * ReleaseEvents give back.
 */
#include "QvSystem/QvSpriteAnim/QvSpriteAnim.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "QvSystem/QvBatch2D/QvBatch2D.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

QvSpriteAnimSystem QvSpriteAnim;
QV_REGISTER_LEAK_DUMP(QvSpriteAnim, QvLeakOrder_2D + 4);

namespace {

constexpr int32_t c_iMaxRecords = std::numeric_limits<int32_t>::max();

// Clearing the slot makes a second call harmless, which the load error paths rely on when a
// failing record has already been released.
template <class TRecord>
void ReleaseSlot(TRecord*& slot) {
    if (slot) slot->Release();
    slot = nullptr;
}

// p into [0, loop) by whole loops, counted in `loops` (negative below 0).
// Counted rather than stepped, so that a speed or rate from a file cannot
// hold the frame up; a p that is not a number stays as it is.
float Wrapped(float p, float loop, double& loops) {
    loops = 0.0;
    if (!std::isfinite(p)) return p;
    // fmod keeps the sign of p: with loop 3, 7.5 gives 1.5 and 2 loops, while -0.5 stays -0.5,
    // becomes 2.5 and counts as -1 loop.
    float w = std::fmod(p, loop);
    if (w < 0.0f) w += loop;
    // A tiny negative w plus loop can round to loop itself, which lies outside the range.
    if (w >= loop) w = 0.0f;
    loops = std::round(((double)p - (double)w) / (double)loop);
    return w;
}

} // namespace

// --------------------------------------------------------------------- Type

QvSpriteAnimType::~QvSpriteAnimType() {
    ReleaseFrames();
    ReleaseEvents();
}

void QvSpriteAnimType::ReleaseFrames() {
    // The references go first, while the array that holds them still exists.
    for (int32_t i = 0; i < m_iNumFrames; ++i) ReleaseSlot(m_pFrames[i].m_pTexture);
    delete[] m_pFrames;
    m_pFrames = nullptr;
    m_iNumFrames = 0;
}

void QvSpriteAnimType::ReleaseEvents() {
    for (int32_t i = 0; i < m_iNumSoundEvents; ++i) ReleaseSlot(m_pSoundEvents[i].m_pSound);
    delete[] m_pSoundEvents;
    delete[] m_pKeys;
    m_pSoundEvents = nullptr;
    m_pKeys = nullptr;
    m_iNumSoundEvents = m_iNumKeys = 0;
}

const QvSpriteAnimFrame* QvSpriteAnimType::GetFrame(int32_t index) const {
    return m_pFrames && index >= 0 && index < m_iNumFrames ? &m_pFrames[index] : nullptr;
}

QvVec2 QvSpriteAnimType::Offset(float p) const {
    const float last = (float)(m_iNumFrames - 1);
    // The negated test also turns a NaN into 0, which the cast to int below needs.
    if (!(p >= 0.0f)) p = 0.0f;
    if (p > last) p = last;
    int32_t i = (int32_t)p;
    // The last frame has no successor, so it is reached as the end of the segment before it: with
    // 4 frames, p = 3 gives i = 2 and f = 1.
    if (i > m_iNumFrames - 2) i = m_iNumFrames - 2;
    const float f = p - (float)i;
    const QvVec2 a = m_pFrames[i].m_vRootOffset, b = m_pFrames[i + 1].m_vRootOffset;
    return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
}

bool QvSpriteAnimType::Load() {
    return QvSpriteAnim.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const QvBatch2DFile file(QvSpriteAnim.c_szKind, "Type Load", "Type", m_szName);
        float rate = 0.0f;
        if (!a.ReadFloat(rate)) return false;
        // Fewer than two frames leave no loop to wrap by.
        std::vector<QvSpriteAnimFrame> frames;
        const bool read = file.ReadRecords(frames, 2, c_iMaxRecords, "frame count", [&](QvSpriteAnimFrame& f) {
            if (a.ReadTextureType(f.m_pTexture) && a.ReadInt(f.m_iHotSpotX) && a.ReadInt(f.m_iHotSpotY) &&
                a.ReadVec2(f.m_vRootOffset) && a.ReadFloat(f.m_fHeight))
                return true;
            ReleaseSlot(f.m_pTexture);
            return false;
        });
        if (!read) {
            for (QvSpriteAnimFrame& f : frames) ReleaseSlot(f.m_pTexture);
            return false;
        }
        // Past this point nothing can be refused; a bad file has returned above with the Type's
        // former frames still in place.
        ReleaseFrames();
        m_pFrames = new QvSpriteAnimFrame[frames.size()];
        // The array takes over the texture references held by the vector, so they are not released
        // here.
        std::copy(frames.begin(), frames.end(), m_pFrames);
        m_iNumFrames = (int32_t)frames.size();
        m_fRate = rate;
        // A rate of 15 at 60 simulation frames per second gives a step of 0.25; without a positive
        // DesiredFPS the animation stands still.
        m_fStep = QvConfig.DesiredFPS > 0 ? rate / (float)QvConfig.DesiredFPS : 0.0f;
        return true;
    });
}

bool QvSpriteAnimType::Save() const {
    return QvSpriteAnim.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteFloat(m_fRate, 8, 4) && a.WriteNewLine();
        ok = a.WriteInt(m_iNumFrames) && a.WriteNewLine() && ok;
        for (int32_t i = 0; i < m_iNumFrames; ++i) {
            const QvSpriteAnimFrame& f = m_pFrames[i];
            ok = a.WriteTextureType(f.m_pTexture) && a.WriteSpace() && a.WriteInt(f.m_iHotSpotX) && a.WriteSpace() &&
                 a.WriteInt(f.m_iHotSpotY) && a.WriteSpace() && a.WriteVec2(f.m_vRootOffset, 12, 4) &&
                 a.WriteSpace() && a.WriteFloat(f.m_fHeight, 12, 4) && a.WriteNewLine() && ok;
        }
        return ok;
    });
}

bool QvSpriteAnimType::LoadAuxiliary() {
    QvAssetDataSystem& a = QvAssetData;
    a.SetReadPath(QvConfig.SpriteAnimTypeDir, m_szName, QvConfig.AnimAuxExt);
    if (!a.OpenReadFile("QvSpriteAnim Type Auxiliary File")) {
        QvDebug.Message("[QvSpriteAnim] (Type LoadAuxiliary) Type \"%s\" auxiliary load failed!", m_szName);
        return false;
    }
    const QvBatch2DFile file(QvSpriteAnim.c_szKind, "Type LoadAuxiliary", "Type", m_szName, "auxiliary load failed");
    std::vector<QvSpriteAnimSoundEvent> events;
    std::vector<QvSpriteAnimKey> keys;
    bool ok = file.ReadRecords(events, c_iMaxRecords, "sound event count", [&](QvSpriteAnimSoundEvent& e) {
        if (a.ReadFloat(e.m_fTime) && a.ReadSoundType(e.m_pSound)) return true;
        ReleaseSlot(e.m_pSound);
        return false;
    });
    ok = ok && file.ReadRecords(keys, c_iMaxRecords, "key count",
                                [&](QvSpriteAnimKey& k) { return a.ReadFloat(k.m_fTime) && a.ReadVec2(k.m_vValue); });
    // Closed before ok is tested, so that a failed read closes the file too.
    a.CloseReadFile();
    if (!ok) {
        for (QvSpriteAnimSoundEvent& e : events) ReleaseSlot(e.m_pSound);
        return false;
    }
    // Both arrays are replaced together: a file without keys also removes the keys held before.
    ReleaseEvents();
    if (!events.empty()) {
        m_pSoundEvents = new QvSpriteAnimSoundEvent[events.size()];
        std::copy(events.begin(), events.end(), m_pSoundEvents);
        m_iNumSoundEvents = (int32_t)events.size();
    }
    if (!keys.empty()) {
        m_pKeys = new QvSpriteAnimKey[keys.size()];
        std::copy(keys.begin(), keys.end(), m_pKeys);
        m_iNumKeys = (int32_t)keys.size();
    }
    return true;
}

bool QvSpriteAnimType::SaveAuxiliary() const {
    QvAssetDataSystem& a = QvAssetData;
    a.SetWritePath(QvConfig.SpriteAnimTypeDir, m_szName, QvConfig.AnimAuxExt);
    if (!a.OpenWriteFile("QvSpriteAnim Type Auxiliary File")) {
        QvDebug.Message("[QvSpriteAnim] (Type SaveAuxiliary) Type \"%s\" auxiliary save failed!", m_szName);
        return false;
    }
    bool ok = a.WriteInt(m_iNumSoundEvents) && a.WriteNewLine();
    for (int32_t i = 0; i < m_iNumSoundEvents; ++i)
        ok = a.WriteFloat(m_pSoundEvents[i].m_fTime, 8, 4) && a.WriteSpace() &&
             a.WriteSoundType(m_pSoundEvents[i].m_pSound) && a.WriteNewLine() && ok;
    if (m_iNumSoundEvents > 0) ok = a.WriteNewLine() && ok;
    ok = a.WriteInt(m_iNumKeys) && a.WriteNewLine() && ok;
    for (int32_t i = 0; i < m_iNumKeys; ++i)
        ok = a.WriteFloat(m_pKeys[i].m_fTime, 8, 4) && a.WriteSpace() && a.WriteVec2(m_pKeys[i].m_vValue, 12, 4) &&
             a.WriteNewLine() && ok;
    // CloseWriteFile stands first so that the file is closed even when a write failed.
    return a.CloseWriteFile() && ok;
}

// --------------------------------------------------------------------- Inst

QvSpriteAnimInst::~QvSpriteAnimInst() { ReleaseSlot(m_pSprite); }

bool QvSpriteAnimInst::Init() {
    char name[c_iQvNameSize + 64];
    std::snprintf(name, sizeof name, "QvSprite Type (for QvSpriteAnim Type \"%s\")", m_pType ? m_pType->m_szName : "");
    if (!QvSprite.CreateType(m_pSprite, name, 1)) return false;
    QvSpriteCorner* c = m_pSprite->m_pQuads[0].m_aCorners;
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The coordinates span the whole texture and the colour is opaque white. UpdateSprite writes
    // only x and y, so it depends on these values.
    for (int k = 0; k < 4; ++k) c[k] = {0.0f, 0.0f, 0xFFFFFFFFu, uv[k][0], uv[k][1]};
    return true;
}

int32_t QvSpriteAnimInst::FrameIndex() const {
    // A NaN position fails the range test and gives -1 before the cast is reached.
    if (!m_pType || !(m_fPosition >= 0.0f && m_fPosition < (float)m_pType->m_iNumFrames)) return -1;
    return (int32_t)m_fPosition;
}

void QvSpriteAnimInst::Update() {
    QvSpriteAnimType* t = m_pType;
    // Two frames make loop at least 1, which Wrapped divides by, and give Offset its pair.
    if (!t || t->m_iNumFrames < 2 || !t->m_pFrames) return;
    const float loop = (float)(t->m_iNumFrames - 1);
    const float p0 = m_fPosition, delta = t->m_fStep * m_fSpeed;
    double loops = 0.0;
    const float p1 = Wrapped(p0 + delta, loop, loops);
    const QvVec2 first = t->Offset(0.0f), last = t->Offset(loop), from = t->Offset(p0), to = t->Offset(p1);
    // Each whole loop adds the way from the first to the last offset. With x offsets 0, 10, 20,
    // 30, going from 2.5 by 1 wraps to 0.5 with 1 loop: 30 + (5 - 25) = 10, the same as an
    // unbroken move.
    float dx = (float)loops * (last.x - first.x) + (to.x - from.x);
    float dy = (float)loops * (last.y - first.y) + (to.y - from.y);
    // Mirroring comes before the rotation, so it flips along the animation's own x axis; the scale
    // comes last, along the axes of m_fX and m_fY.
    if (t->m_bMirror) dx = -dx;
    float s = 0.0f, c = 1.0f;
    QvSinCos(m_fRotation, s, c);
    m_fDX = (dx * c - dy * s) * m_fScaleX;
    m_fDY = (dx * s + dy * c) * m_fScaleY;
    m_fX += m_fDX;
    m_fY += m_fDY;
    // With nothing queued the current Type stands in, so one that does not loop starts again from
    // 0.
    if (!m_pNextType) m_pNextType = t;
    float p = p0 + delta;
    if (t->m_bLoop) {
        p = Wrapped(p, loop, loops);
    } else if (p < 0.0f || p >= loop) {
        // The part of the step beyond the end is dropped: the next Type starts at its first frame.
        SetType(m_pNextType);
        p = 0.0f;
    }
    m_fPosition = p;
    // m_pType is read again instead of t, because the switch above may have changed it.
    if (m_pType && m_pType->m_bHandOver && m_pNextType != m_pType) {
        SetType(m_pNextType);
        m_fPosition = 0.0f;
    }
}

void QvSpriteAnimInst::UpdateSprite() {
    if (!m_pSprite || !m_pSprite->m_pQuads) return;
    // Cleared first, so a missing frame or texture leaves nothing to draw instead of the last
    // quad.
    m_pSprite->m_iCount = 0;
    const QvSpriteAnimFrame* f = m_pType ? m_pType->GetFrame(FrameIndex()) : nullptr;
    if (f && f->m_pTexture) {
        m_pSprite->SetTextureType(f->m_pTexture);
        const float w = (float)f->m_pTexture->m_uWidth, h = (float)f->m_pTexture->m_uHeight;
        const float hx = (float)f->m_iHotSpotX, hy = (float)f->m_iHotSpotY;
        // The hot spot lands on m_fX, m_fY. A texture 64 wide with hot spot 16, scale 2 and m_fX
        // 100 spans 68 to 196.
        const float left = m_fX - hx * m_fScaleX, right = m_fX + (w - hx) * m_fScaleX;
        const float top = m_fY - hy * m_fScaleY, bottom = m_fY + (h - hy) * m_fScaleY;
        QvSpriteCorner* c = m_pSprite->m_pQuads[0].m_aCorners;
        c[0].x = left, c[0].y = top;
        c[1].x = right, c[1].y = top;
        c[2].x = right, c[2].y = bottom;
        c[3].x = left, c[3].y = bottom;
        m_pSprite->m_iCount = 1;
    }
    m_pSprite->UpdateVertBuf();
}

// Replaces the y that Update moved, so it belongs after Update and before UpdateSprite.
void QvSpriteAnimInst::ApplyFrameHeight() {
    const int32_t index = FrameIndex();
    if (index < 0 || m_pType->m_iNumFrames < 2) return;
    const int32_t i = index < m_pType->m_iNumFrames - 1 ? index : m_pType->m_iNumFrames - 2;
    const float a = m_pType->m_pFrames[i].m_fHeight, b = m_pType->m_pFrames[i + 1].m_fHeight;
    // Heights 10 and 14 around position 2.25 give 11, and 22 with a scale y of 2.
    m_fY = (a + (m_fPosition - (float)i) * (b - a)) * m_fScaleY;
}

bool QvSpriteAnimInst::IsFrameCrossed(float f) const {
    if (!m_pType) return false;
    // Half open, so that adjoining forward steps do not both report f: a step of 0.5 from 2.75
    // crosses 3, the next one from 3.25 does not. It looks at the move ahead, so ask before
    // Update.
    return m_fPosition <= f && f < m_fPosition + m_pType->m_fStep * m_fSpeed;
}

bool QvSpriteAnimInst::Load() {
    return QvSpriteAnim.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        QvVec2 at, move, scale;
        bool ok = a.ReadFloat(m_fSpeed) && a.ReadFloat(m_fPosition) && a.ReadVec2(at) && a.ReadVec2(move) &&
                  a.ReadFloat(m_fRotation) && a.ReadVec2(scale);
        if (!ok) return false;
        m_fX = at.x, m_fY = at.y, m_fDX = move.x, m_fDY = move.y, m_fScaleX = scale.x, m_fScaleY = scale.y;
        return true;
    });
}

bool QvSpriteAnimInst::Save() const {
    return QvSpriteAnim.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteFloat(m_fSpeed, 12, 4) && a.WriteNewLine();
        ok = a.WriteFloat(m_fPosition, 12, 4) && a.WriteNewLine() && ok;
        ok = a.WriteVec2(m_fX, m_fY, 12, 4) && a.WriteNewLine() && ok;
        ok = a.WriteVec2(m_fDX, m_fDY, 12, 4) && a.WriteNewLine() && ok;
        ok = a.WriteFloat(m_fRotation, 12, 4) && a.WriteNewLine() && ok;
        return a.WriteVec2(m_fScaleX, m_fScaleY, 12, 4) && a.WriteNewLine() && ok;
    });
}

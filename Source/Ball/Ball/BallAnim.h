#pragma once
// The ball's animated skeleton. Its animation Inst holds the ball position
// that the whole match reads and writes; while a player dribbles, holds or
// catches the ball (the ball's IsAnimated), the Inst carries the ball along
// the ball animation that the players' animation code picks, instead of the
// flight step. Frame, speed and Type are advanced by that code, not here.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvAnimInst;
struct QvAnimType;
struct QvSkelInst;
struct QvSkelType;

class CBallAnim {
public:
    enum { eNumAnims = 64, eNumCycles = 14 };
    static constexpr float c_fKeyHeightRaise = 10.0f;

    struct SAnimRow {
        const char* m_szName; // below "Game/Football/"
        bool m_bFlag1;        // a cycle: the Type loops
        bool m_bFlag2;        // set in every row: the Type may be interrupted
    };
    static const SAnimRow c_aAnimTable[eNumAnims];

    bool LoadAssets();
    void Release();
    void Reset();
    void Update();

    // The row of a Type handle, -1 when it is not one of the 64.
    int32_t GetAnimIndex(const QvAnimType* type) const;
    // The handle of a row; null outside 0..63.
    QvAnimType* GetAnimType(int32_t row) const;
    void ClearOffsets();

    // The ball position: the animation Inst's, or a spare one until the
    // assets are loaded (so the flight runs without them, as the AI's
    // kick-table builder and the tools do).
    QvVec3& Pos();
    const QvVec3& Pos() const;

    QvSkelType* m_pSkelType = nullptr;
    QvSkelInst* m_pSkelInst = nullptr;
    QvAnimType* m_apAnimTypes[eNumAnims] = {};
    QvAnimInst* m_pAnimInst = nullptr;
    QvVec3 m_vOffsetDelta = {0.0f, 0.0f, 0.0f}; // added to the ball position every animated frame
    QvVec3 m_vTotalOffset = {0.0f, 0.0f, 0.0f};

private:
    QvVec3 m_vSparePos = {0.0f, 0.0f, 0.0f};
};

extern CBallAnim BallAnim;

#pragma once
// Small helpers the power-up effects share.
#include <cstdint>
#include <cstdio>

#include "QvSystem/QvMaths/QvMaths.h"

class CRobustSnapshot;

namespace PowerUpEffects {

bool IsResimulating();
int32_t InGameVolume(int32_t offset);
bool IsPlayerIndex(int32_t team, int32_t player);
float Distance3(const QvVec3& a, const QvVec3& b);
int32_t FramesPerSecond();

// Typed record helpers: "<label> (<team>)" style labels are made by the caller.
void WriteVec3(CRobustSnapshot& s, const QvVec3& v);
void ReadVec3(CRobustSnapshot& s, QvVec3& v);
bool CompareVec3(CRobustSnapshot& s, const QvVec3& v, const char* prefix, const char* label);
void WriteQuat(CRobustSnapshot& s, const QvQuat& q);
void ReadQuat(CRobustSnapshot& s, QvQuat& q);
bool CompareQuat(CRobustSnapshot& s, const QvQuat& q, const char* prefix, const char* label);

} // namespace PowerUpEffects

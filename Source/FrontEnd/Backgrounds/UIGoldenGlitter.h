#pragma once
// The front end's 3D glitter about the avatar preview's golden boots: the
// match's glitter kind with a system of its own, smaller and with larger
// points. Its emits run under the preview's own seed (the golden boots'
// EmitForAvatarPreview), never on the engine's match sequence.
#include "Game/Game/MatchParticles/MatchParticles.h"

namespace UIGoldenGlitterSystem {
constexpr int32_t c_iCapacity = 128;
constexpr float c_fPointSize = 0.257f;
bool Create(bool drawing = true);
void Release();
} // namespace UIGoldenGlitterSystem

extern CGoldenGlitterParticles UIGoldenGlitter;

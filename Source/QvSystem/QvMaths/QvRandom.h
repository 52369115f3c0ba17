#pragma once
// The engine's one random generator. Its sequence is part of the lock-step
// match: every draw advances RndSeed exactly once (also the draws that return
// early), so peers that start from the same seed and draw in the same order see
// the same numbers. Code outside the simulation that wants randomness saves
// RndSeed, reseeds, draws and puts the saved value back.
#include <cstdint>

// The generator's whole state; 0 when the program starts.
extern std::uint32_t RndSeed;

// r mod max (unsigned); 0 when max is 0.
int QvRndInt(int max);
// min + r mod (max - min), unsigned; min when max equals min.
int QvRndIntRange(int min, int max);
// (f32(r) * max) / 131071 in f32: 0 <= result < max for max > 0.
float QvRndFloat(float max);
// ((max - min) * f32(r)) * (f32 nearest 1/131071) + min.
float QvRndFloatRange(float min, float max);
// (f64(r) * max) / 131071.
double QvRndDouble(double max);
// ((max - min) * f64(r)) * (1/131071) + min.
double QvRndDoubleRange(double min, double max);

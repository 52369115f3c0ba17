#pragma once
// Free helpers of the AI and the footballers on the pitch plane (x along the
// pitch, y across, z up).
#include "QvSystem/QvMaths/QvMaths.h"

// Two horizontal directions that point the same way: z dropped, both made
// unit (a zero vector stays zero), and their dot product above 0.99.
bool AreDirectionsAligned(const QvVec3& a, const QvVec3& b);

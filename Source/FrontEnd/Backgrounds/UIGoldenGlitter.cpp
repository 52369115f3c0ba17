/*
 * Owns the menus' glitter system and sets it up with its own name, capacity and point size.
 */
#include "FrontEnd/Backgrounds/UIGoldenGlitter.h"

CGoldenGlitterParticles UIGoldenGlitter;

namespace UIGoldenGlitterSystem {

bool Create(bool drawing) { return UIGoldenGlitter.Init(drawing, "UIGoldenGlitter", c_iCapacity, c_fPointSize); }

void Release() { UIGoldenGlitter.Release(); }

} // namespace UIGoldenGlitterSystem

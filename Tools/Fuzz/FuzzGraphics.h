#pragma once
// The graphics system on the null device, started once per process for the
// targets that load device resources.
namespace Fuzz {
void StartNullGraphics();
}

#pragma once
// Shared by the fuzz targets: a private scratch folder the process works in
// (the parsers take paths relative to the working directory), the input
// written to a file there, and the engine's reports swallowed.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz {

// Creates the scratch folder once, makes it the working directory and
// removes it when the process ends. libFuzzer's own folders (corpus,
// artifacts) must then be given as absolute paths, as run.sh gives them.
void EnterScratchDir();
// Writes the bytes to path (folders made as needed), replacing what was there.
void WriteInput(const std::string& path, const uint8_t* data, size_t size);
// The engine configuration's defaults with its reports switched off (a
// report per input would drown the run in output).
void QuietEngine();
// path = read root + asset folder + the kind's folder + name + extension.
std::string AssetPath(const char* kindDir, const char* name, const char* ext);

} // namespace Fuzz

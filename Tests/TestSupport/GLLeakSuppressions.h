#pragma once
// What Mesa, X and fontconfig keep to the end of the program; each GL test
// program returns it from its own __lsan_default_suppressions.
namespace GuiTest {
inline constexpr const char* c_szGLLeakSuppressions =
    "leak:libX11.so\nleak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:dri\nleak:libLLVM\n"
    "leak:libfontconfig.so\n";
} // namespace GuiTest

#pragma once
// What a change of language redoes across the program: every text, the
// layout of the right-to-left language and the localised textures. Run at
// start and after every change of language. Main thread only.
#include <cstdint>

void LocaliseKeyNames();
void LocaliseMouseButtonNames();
void LocaliseAllTexts();
void RelayoutAll();
// False at the first texture that cannot be loaded.
bool LoadAllLocalisedTextures();

// The input system's built-in English names; at most 32 characters kept.
void SetDefaultKeyName(uint32_t index, const char16_t* text);
void SetDefaultMouseButtonName(uint32_t index, const char16_t* text);

#pragma once
// The named, coloured timer bars of the match loop and of the front-end
// loop. Names in square brackets are the overall sections, the others their
// parts. The bars themselves are made through a factory, which the client's
// start-up points at the engine's timer bars. Main thread only.
#include <cstdint>

struct SProfileSection {
    const char* m_szName;
    uint32_t m_uColour; // ARGB
};

constexpr int32_t ProfileSections_c_iNumMatch = 27;
constexpr int32_t ProfileSections_c_iNumFrontEnd = 8;
extern const SProfileSection ProfileSections_c_aMatch[ProfileSections_c_iNumMatch];
extern const SProfileSection ProfileSections_c_aFrontEnd[ProfileSections_c_iNumFrontEnd];

// Makes and releases one timer bar; Create answers null on failure.
struct SProfileBarFactory {
    void* (*Create)(const char* name, uint32_t colour);
    void (*Release)(void* bar);
};
// nullptr: bars that exist only as a mark (always made).
void SetProfileBarFactory(const SProfileBarFactory* factory);

// Made in the table's order; false when one cannot be made (those made stay
// until the release).
bool CreateMatchProfileSections();
void ReleaseMatchProfileSections();
bool CreateFrontEndProfileSections();
void ReleaseFrontEndProfileSections();
// The bar of a section, null when not made.
void* GetMatchProfileSection(int32_t index);
void* GetFrontEndProfileSection(int32_t index);

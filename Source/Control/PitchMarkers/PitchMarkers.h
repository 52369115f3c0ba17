#pragma once
// The four pitch aids as the match driver calls them: made with a drawn
// match (a headless one keeps only their state), released at its end, reset
// with every match reset and drawn in its render pass.
#include <cstdint>

struct QvModelType;
struct QvModelInst;

bool InitPitchMarkers(bool drawing);
void ReleasePitchMarkers();
void ResetPitchMarkers();
// With depth writes off: the markers, disks and lines on the grass (the shoot aimer
// stands up and is drawn later, with the see-through effects).
void RenderPitchMarkers();

// What the two disks share: the kick-target model, and an Inst of it shown
// flat over the grass in one colour.
namespace PitchMarkerModel {

constexpr const char* c_szModel = "Game/Widget_KickTarget";
constexpr float c_fScale = 0.75f;
constexpr float c_fHeight = 5.0f;

// The restart states in which the disks follow their targets: in play, and
// while a throw-in, corner or goal kick is being taken.
bool IsDiskPlay();

bool Load(QvModelType*& type);
void ReleaseType(QvModelType*& type);
void ReleaseInst(QvModelInst*& inst);
void Hide(QvModelInst* inst);
void ShowAt(QvModelInst* inst, float x, float y, float red, float green, float blue);
void Render(QvModelInst* inst);

} // namespace PitchMarkerModel

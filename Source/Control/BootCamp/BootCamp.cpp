// SKELETON: the course; filled by the boot-camp work of this round.
#include "Control/BootCamp/BootCamp.h"

#include "Control/BootCamp/TrainingExercises.h"

SBootCampNeighbours BootCampNeighbours;
CBootCampInstructions BootCampInstructions;
std::u16string BootCampControlIcons[eBootCampIcon_Count];
CBootCamp BootCamp;

CBootCamp::~CBootCamp() = default;

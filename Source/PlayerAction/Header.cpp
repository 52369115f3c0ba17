#include "PlayerAction/Header.h"

// SKELETON: the heights come with the headers' own work.

CHeader Header;

float CHeader::GetMaxHeightAbleToDo(int32_t, int32_t) { return 0.0f; }
float CHeader::GetMinHeightAbleToDo(int32_t, int32_t) { return 0.0f; }

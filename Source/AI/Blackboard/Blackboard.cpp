#include "AI/Blackboard/Blackboard.h"

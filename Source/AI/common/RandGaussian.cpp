#include "AI/common/RandGaussian.h"

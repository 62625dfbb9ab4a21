#include "game/core/EndLevelScript.h"

#pragma once
// The analytics names live in the shared vocabulary (the main menu reports one too).
#include "game/common/AN.h"

#pragma once
// The engine's log lives in engine/log, below the core and the store; this name is kept for the code that
// has always included it from here.
#include "engine/log/Log.h"

#include "game/enemies/AsteroidSpawner.h"

#include "game/enemies/EnemySpawner.h"

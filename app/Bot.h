#pragma once
// The bot and its pilot live in app/bot/; this keeps the older include working.
#include "app/bot/Bot.h"

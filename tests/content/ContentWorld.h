#pragma once
// A headless world holding every scene and template of the game, as the executable registers them: the
// settings live in the world's in-memory store, and the game's shared statics start afresh for each test
// (test_support::GameTestWorld).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/player/Player.h"
#include "tests/support/GameTestWorld.h"

namespace content_test {

class ContentWorld : public test_support::GameTestWorld {
protected:
    static constexpr float kFrame = 1.f / 30.f;

    ContentWorld() : test_support::GameTestWorld(11) { content::RegisterAll(world); }

    void Step(int frames = 1) { world.StepFrames(frames, kFrame); }

    // Steps until `done` holds or `limit` frames have passed; the number of frames stepped, or -1.
    template <class Done>
    int StepUntil(Done done, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (done()) return frame;
        }
        return -1;
    }

    // The error lines written so far.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        }
        return out;
    }

    engine::LogCapture log;
};

}  // namespace content_test

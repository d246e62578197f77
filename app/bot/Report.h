#pragma once
// The bot's account of a run, and the one JSON line it prints for it (the balance tables read it).
#include <array>
#include <cstdint>
#include <string>

#include "app/CommandLine.h"

namespace app::bot {

enum class Outcome { Complete, Failed, Timeout };

struct Report {
    int level = 0;
    Outcome outcome = Outcome::Timeout;
    int score = 0;
    long long frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    uint64_t seed = 0;
    BotSkill skill = BotSkill::EXPERT;
    int asteroids = 0;      // shot down (or burst on a shield), not those that reached the city
    int wheels = 0;         // spike wheels that exploded during play
    int scoreBonuses = 0;   // score pickups collected
    int shieldBonuses = 0;  // shield pickups collected
    float minHealth = 0.f;  // the robot's lowest health during the run
    int bestBefore = 0;     // the stored best score of the level when the run started
    std::string boss;       // the boss's name, empty for a level without one
    bool bossDefeated = false;
    float bossLifeLeft = -1.f;  // the boss's life at the end, as a share of its full life; below 0 if none came
    std::array<int, 5> powerUpsUsed{};  // presses the power-up store took, by power-up index
    // A survivor run: its city and how long the robot lived (game seconds); below 0 for a level's run,
    // whose line then has neither.
    int city = 0;
    double secondsSurvived = -1.0;  // (a survivor run reports no level and no best score of one)
    int bossesBeaten = 0;           // a survivor run's bosses beaten
};

std::string ToJson(const Report& report);
// The JSON keys of the power-ups, by index: the names the game shows, in lower case with '_' for spaces.
std::string PowerUpKey(int index);

}  // namespace app::bot

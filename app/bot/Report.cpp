/*
 * Turns a finished run's figures into one line of JSON. ToJson first builds the pieces that may be
 * null or absent as ready JSON text, then fits them into a single format string; Escaped guards
 * the boss's name and PowerUpKey supplies the keys of the power-up counts.
 */
#include "app/bot/Report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "game/powerups/PowerUpManager.h"

namespace app::bot {

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters such as newlines are dropped, which keeps the report on one line.
        // Without the cast, bytes of 0x80 and up would be negative where char is signed, and
        // accented letters would vanish too.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out;
}

}  // namespace

std::string PowerUpKey(int index) {
    std::string key = skyrail::PowerUpManager::PowerUpName(index);
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char first.
    for (char& c : key) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::string ToJson(const Report& r) {
    const char* outcome =
        r.outcome == Outcome::Complete ? "complete" : (r.outcome == Outcome::Failed ? "failed" : "timeout");
    // The quotes are part of the value here, so that a level without a boss gives a bare null and
    // not the string "null".
    const std::string boss = r.boss.empty() ? "null" : "\"" + Escaped(r.boss) + "\"";
    std::string used = "{";
    for (int i = 0; i < 5; ++i) {
        used += (i ? ",\"" : "\"") + PowerUpKey(i) + "\":" + std::to_string(r.powerUpsUsed[static_cast<size_t>(i)]);
    }
    used += "}";
    // Stays null for a negative share; 0 is a real result and prints as 0.000.
    char lifeLeft[16] = "null";
    if (r.bossLifeLeft >= 0.f) std::snprintf(lifeLeft, sizeof lifeLeft, "%.3f", static_cast<double>(r.bossLifeLeft));
    // A survivor run has no level, nor a level's best score: null for both, and its own figures at the end.
    const bool survivorRun = r.secondsSurvived >= 0.0;
    const std::string level = survivorRun ? "null" : std::to_string(r.level);
    const std::string bestBefore = survivorRun ? "null" : std::to_string(r.bestBefore);
    // Brings its own leading comma, so a level's run, which leaves it empty, still ends in valid
    // JSON.
    char survivor[128] = "";
    if (survivorRun)
        std::snprintf(survivor, sizeof survivor,
                      ",\"mode\":\"survivor\",\"city\":%d,\"seconds_survived\":%.2f,\"bosses_beaten\":%d", r.city,
                      r.secondsSurvived, r.bossesBeaten);
    char line[900];
    std::snprintf(line, sizeof line,
                  "{\"level\":%s,\"outcome\":\"%s\",\"score\":%d,\"frames\":%lld,\"game_seconds\":%.2f,"
                  "\"wall_seconds\":%.2f,\"seed\":%llu,\"skill\":\"%s\",\"asteroids\":%d,\"wheels\":%d,"
                  "\"bonuses\":{\"score\":%d,\"shield\":%d},\"min_health\":%.1f,\"best_before\":%s,"
                  "\"boss\":%s,\"boss_defeated\":%s,\"boss_life_left\":%s,\"powerups_used\":%s%s}",
                  level.c_str(), outcome, r.score, r.frames, r.gameSeconds, r.wallSeconds,
                  static_cast<unsigned long long>(r.seed), BotSkillName(r.skill), r.asteroids, r.wheels,
                  r.scoreBonuses, r.shieldBonuses, static_cast<double>(std::max(r.minHealth, 0.f)),
                  bestBefore.c_str(), boss.c_str(), r.bossDefeated ? "true" : "false", lifeLeft, used.c_str(), survivor);
    return line;
}

}  // namespace app::bot

#pragma once
// The waves of one wave template, as a designer writes them: a JSON file per template under the content's
// data folder (waves/City_00/Spawns_0.json for the template "City_00/Spawns_0"). The file holds the fields of
// the AsteroidSpawner and the EnemySpawner under their own names, with templates named by resource path:
//
//   {
//     "repeat": 0,
//     "waves": [
//       { "enemyOnScene": 0,
//         "enemySpawn": [ { "obj": "Asteroids/Standard", "dir": 1, "angle": 250, "speed": 2 } ] }
//     ],
//     "bonus": [ { "index": 0, "bonusType": "SCORE" } ],
//     "enemySpawnerList": [
//       { "indexSpawn": 1,
//         "enemySpawnList": [ { "enemyType": "SPIKE_WHEEL_SIMPLE", "angle": 300, "obj": "SpikeWheel" } ] },
//       { "indexSpawn": 0, "enemySpawnList": [] }
//     ],
//     "bossObj": null,
//     "spawnBoss": false
//   }
//
// Loading checks everything that does not need the world: every field present with the right type, no
// unknown field, whole numbers where the spawners take whole numbers, speeds and counts not below 0, bonus
// marks naming an existing wave, a negative threshold only on the last wave (where it marks the loop), the
// last spike-wheel group empty (it is the end marker and never comes), a boss for spawnBoss. Whether the
// named templates exist is for the caller to say: Apply takes a finder and refuses a path it does not know.
// Every error names the file, the field with its place ("waves[2].enemySpawn[0].obj") and what is wrong.
// Comments (// and /* */) are allowed in the files.
//
// A wave template built from its file:
//   WaveData data = WaveData::Load(WaveData::FilePath(dataDirectory, "City_00/Spawns_0"));
//   world.RegisterTemplate("City_00/Spawns_0", [data](engine::GameObject& root) {
//       auto& asteroids = root.AddComponent<AsteroidSpawner>();
//       auto& enemies = root.AddComponent<EnemySpawner>();
//       data.Apply([&root](std::string_view path) { return root.world().LoadTemplate(path); }, asteroids,
//                  enemies);
//   });
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "game/enemies/Bonus.h"
#include "game/enemies/EnemySpawn.h"

namespace skyrail {

class AsteroidSpawner;
class EnemySpawner;

class WaveData {
public:
    class Error : public std::runtime_error {
    public:
        Error(std::string file, std::string field, std::string problem);
        const std::string& File() const { return file_; }
        // The place of the field ("waves[2].enemySpawn[0].obj"); empty for the file as a whole.
        const std::string& Field() const { return field_; }
        const std::string& Problem() const { return problem_; }

    private:
        std::string file_;
        std::string field_;
        std::string problem_;
    };

    struct AsteroidEntry {
        std::string obj;  // resource path of the asteroid template
        int dir = 0;
        int angle = 0;
        int speed = 0;
    };
    struct Wave {
        float enemyOnScene = 0.f;
        std::vector<AsteroidEntry> enemySpawn;
    };
    struct WheelEntry {
        EnemySpawn::EnemyType enemyType = EnemySpawn::EnemyType::DEFAULT;
        int angle = 0;
        std::string obj;  // resource path of the wheel template; empty for none
    };
    struct WheelGroup {
        int indexSpawn = 0;
        std::vector<WheelEntry> enemySpawnList;
    };

    std::string file;  // where the data came from, for messages
    int repeat = 0;
    std::vector<Wave> waves;
    std::vector<Bonus> bonus;
    std::vector<WheelGroup> enemySpawnerList;
    std::string bossObj;  // resource path of the boss template; empty for none
    bool spawnBoss = false;

    // The data file of a wave template: <dataDirectory>/waves/<templatePath>.json.
    static std::string FilePath(std::string_view dataDirectory, std::string_view templatePath);
    // The largest wave file read (the largest level's is about 40 KB), and the deepest nesting of lists and
    // objects taken (the level files nest 5 deep).
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;
    static constexpr int kMaxDepth = 64;

    // Reads and checks a file; throws Error when it cannot be read or is not right, and also when it is not
    // a regular file or is longer than kMaxFileBytes. Error messages stay short and printable.
    static WaveData Load(const std::string& path);
    // Checks the text of a file; `file` names it in the errors.
    static WaveData Parse(std::string_view text, const std::string& file);

    // A level whose waves could not be used when it was built: what happened (the file and the error), for
    // the headless bot, which ends its run with the content-error status. Empty while every level built.
    static void SetUnusableLevel(std::string message) { unusableLevel_ = std::move(message); }
    static const std::string& UnusableLevel() { return unusableLevel_; }

    // Finds the template registered under a resource path, or null (e.g. World::LoadTemplate).
    using TemplateFinder = std::function<engine::TemplateRef(std::string_view path)>;
    // Gives both spawners their data, with every template looked up through `find`. Throws Error naming the
    // field of the first path that `find` does not know; the spawners are then left as they were.
    void Apply(const TemplateFinder& find, AsteroidSpawner& asteroids, EnemySpawner& enemies) const;

private:
    static inline std::string unusableLevel_;
};

}  // namespace skyrail

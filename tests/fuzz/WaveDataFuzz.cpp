// Any text given to the wave-data loader either loads or is refused with the loader's own error, which names
// the file, the field (empty only for the file as a whole) and the problem. Anything else (another exception,
// a crash, undefined behaviour) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/enemies/WaveData.h"

namespace {

constexpr const char* kFile = "waves/Fuzz/Spawns_0.json";

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "wave data fault: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const skyrail::WaveData waves = skyrail::WaveData::Parse(text, kFile);
        // What loads keeps the promises the spawners rely on.
        if (waves.repeat < 0) Fault("a negative repeat was accepted");
        for (const auto& wave : waves.waves) {
            for (const auto& asteroid : wave.enemySpawn) {
                if (asteroid.speed < 0) Fault("a negative speed was accepted");
                if (asteroid.obj.empty()) Fault("an asteroid without a template was accepted");
            }
        }
        for (const auto& mark : waves.bonus) {
            if (mark.index < 0 || static_cast<std::size_t>(mark.index) >= waves.waves.size())
                Fault("a bonus mark outside the waves was accepted");
        }
        if (waves.spawnBoss && waves.bossObj.empty()) Fault("spawnBoss without a boss was accepted");
    } catch (const skyrail::WaveData::Error& e) {
        if (e.File() != kFile) Fault("an error names the file '" + e.File() + "'");
        if (e.Problem().empty()) Fault("an error without a problem: " + std::string(e.what()));
        if (std::string_view(e.what()).find(kFile) == std::string_view::npos)
            Fault("an error message without the file: " + std::string(e.what()));
    }
    return 0;
}

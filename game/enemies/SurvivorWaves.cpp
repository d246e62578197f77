#include "game/enemies/SurvivorWaves.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace skyrail {

namespace {

// The pace at a time survived, through straight lines between knots (seconds, value); past the last knot it
// goes on at `beyond` a second (rising or falling) until it reaches `limit`.
struct Knots {
    std::vector<std::pair<float, float>> points;
    float beyond;
    float limit;
};

float Through(const Knots& k, float x) {
    const auto& points = k.points;
    if (x <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        const auto& p = points[i - 1];
        const auto& q = points[i];
        if (x <= q.first) return p.second + (q.second - p.second) * (x - p.first) / (q.first - p.first);
    }
    const auto& last = points.back();
    const float on = last.second + k.beyond * (x - last.first);
    return k.beyond >= 0.f ? std::min(k.limit, on) : std::max(k.limit, on);
}

// The rising curve. Tuned with tools/survivor-balance.sh: the expert bot lasts ten minutes and more on the
// first city, the average one three to six, the novice at least one.
const Knots kSpeed{
    {{0.f, 2.f}, {120.f, 2.5f}, {300.f, 3.1f}, {600.f, 3.8f}, {1200.f, 4.6f}}, 0.5f / 300.f, 7.f};
const Knots kPeak{{{0.f, 2.f}, {90.f, 3.f}, {240.f, 4.f}, {600.f, 5.f}, {1200.f, 6.5f}}, 1.f / 300.f, 12.f};
const Knots kWaveMax{{{0.f, 1.4f}, {240.f, 2.2f}, {600.f, 3.2f}, {1200.f, 4.f}}, 0.5f / 300.f, 6.f};
const Knots kSpread{{{0.f, 16.f}, {600.f, 36.f}}, 0.f, 40.f};
const Knots kAcross{{{60.f, 0.f}, {600.f, 0.4f}}, 0.f, 0.5f};
const Knots kGap{{{0.f, 8.f}, {300.f, 6.f}, {900.f, 4.f}}, -0.5f / 300.f, 2.5f};
const Knots kWheelChance{{{0.f, 0.08f}, {600.f, 0.14f}}, 0.02f / 300.f, 0.3f};

// A small random source of its own (splitmix64), so that the waves depend on the seed and the wave's number
// alone, not on whatever else the game drew before.
class Draws {
public:
    explicit Draws(uint64_t state) : state_(state) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    float Range(float low, float high) { return low + (high - low) * Unit(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(std::max(1, n))); }

private:
    uint64_t state_;
};

// A kind's speed: between two whole speeds an asteroid takes the higher as often as the pace is near it.
int SpeedOf(const std::string& kind, float base, Draws& draws) {
    float s = base;
    if (kind == SurvivorWaves::kSmall) s += 1.5f;
    if (kind == SurvivorWaves::kShooter) s -= 0.5f;
    if (kind == SurvivorWaves::kArmoured) s -= 1.5f;
    return std::clamp(static_cast<int>(std::floor(s + draws.Unit())), 1, 8);
}

// Which way an asteroid entering at `angle` travels: far entries come in towards the middle; near ones may
// drift out across the arc, so that the robot has to follow them.
int DirectionOf(float angle, const SurvivorWaves::Pace& pace, float seconds, Draws& draws) {
    const float off = angle - static_cast<float>(SurvivorWaves::kMiddle);
    const int inward = std::abs(off) < 3.f ? 0 : (off < 0.f ? 1 : -1);
    if (std::abs(off) <= 16.f) {
        if (std::abs(off) <= 10.f && draws.Unit() < pace.across) return off < 0.f ? -1 : 0;
        return inward;
    }
    if (off > 36.f) return -2;
    if (seconds > 300.f && draws.Unit() < std::min(0.35f, (seconds - 300.f) / 1800.f)) return 2 * inward;
    return inward;
}

// No entry sits on x = 0, where float rounding would pick the half that decides its drift.
int ClearOfMiddle(int angle, int direction) {
    if (((angle % 180) + 180) % 180 != 90) return angle;
    if (direction == 0) return SurvivorWaves::kStraightDrop;
    return angle + (direction > 0 ? 1 : -1);
}

}  // namespace

const SurvivorWaves::Vocabulary& SurvivorWaves::Of(int city) {
    // The first city's kinds come in the order of its levels; the second city's are all there at once, with
    // the weights of its levels.
    static const Vocabulary kFirst{
        {{kStandard, 0.f, 1.f}, {kSmall, 20.f, 0.3f}, {kShooter, 50.f, 0.18f}, {kArmoured, 100.f, 0.1f}},
        40.f,
        120.f,
        300.f,
        "Bosses/Sentinel",
        0.f};
    static const Vocabulary kSecond{
        {{kStandard, 0.f, 1.f}, {kSmall, 0.f, 0.4f}, {kShooter, 0.f, 0.22f}, {kArmoured, 0.f, 0.14f}},
        0.f,
        30.f,
        90.f,
        "Bosses/Prism",
        240.f};
    return city == 1 ? kSecond : kFirst;
}

SurvivorWaves::Pace SurvivorWaves::PaceAt(float seconds) {
    const float t = std::max(0.f, seconds);
    Pace p;
    p.speed = Through(kSpeed, t);
    p.peak = Through(kPeak, t);
    p.waveMax = Through(kWaveMax, t);
    p.spread = Through(kSpread, t);
    p.across = Through(kAcross, t);
    p.gap = Through(kGap, t);
    p.wheelChance = Through(kWheelChance, t);
    return p;
}

SurvivorWaves::SurvivorWaves(uint64_t seed, int city) : seed_(seed), city_(city == 1 ? 1 : 0) {}

SurvivorWaves::Wave SurvivorWaves::Draw(int index, float seconds, bool calm, bool wheelsAllowed) const {
    const Vocabulary& vocabulary = Of(city_);
    Draws draws(seed_ ^ (0x51ED2701ull * static_cast<uint64_t>(city_ + 1)) ^
                (0xD1B54A32D192ED03ull * static_cast<uint64_t>(static_cast<uint32_t>(index) + 1u)));
    const float paceAt = std::max(0.f, seconds) + vocabulary.paceHeadStart;
    const Pace pace = PaceAt(paceAt);
    const float t = std::max(0.f, seconds);

    // The kinds this wave may draw from, by weight.
    std::vector<const Kind*> kinds;
    float total = 0.f;
    for (const Kind& kind : vocabulary.asteroids) {
        if (t < kind.from || (calm && kind.obj == kArmoured)) continue;
        kinds.push_back(&kind);
        total += kind.weight;
    }
    auto pick = [&]() -> const std::string& {
        float r = draws.Unit() * total;
        for (const Kind* kind : kinds) {
            r -= kind->weight;
            if (r < 0.f) return kind->obj;
        }
        return kinds.front()->obj;
    };

    Wave wave;
    int size = 1;
    if (!calm) {
        const float mean = pace.waveMax * draws.Range(0.6f, 1.f);
        size = std::clamp(static_cast<int>(std::lround(mean + draws.Range(-1.f, 0.6f))), 1,
                          static_cast<int>(std::ceil(pace.waveMax)));
        const int peak = std::max(size, static_cast<int>(std::lround(pace.peak * draws.Range(0.8f, 1.f))));
        wave.enemyOnScene = static_cast<float>(peak - size);
    }

    // Where they enter: a rain anywhere in the spread, a pair either side, a sweep across, or a pincer from
    // both ends at once.
    const float s = pace.spread;
    const float middle = static_cast<float>(kMiddle);
    const int pattern = size > 1 ? draws.Below(4) : 0;
    const int side = draws.Unit() < 0.5f ? -1 : 1;
    std::vector<std::pair<std::string, float>> out;
    for (int i = 0; i < size; ++i) {
        float a = middle;
        switch (pattern) {
            case 0:
                a = middle + draws.Range(-s, s);
                break;
            case 1: {
                const float off = draws.Range(4.f, s);
                a = middle + (i % 2 ? off : -off);
                break;
            }
            case 2:
                a = middle + static_cast<float>(side) * s -
                    static_cast<float>(side) * (2.f * s / static_cast<float>(size)) * static_cast<float>(i);
                break;
            default:
                a = middle + static_cast<float>(i % 2 == 0 ? -1 : 1) * draws.Range(0.6f * s, s);
                break;
        }
        out.emplace_back(pick(), a);
    }
    // An armoured asteroid takes eight shots and costs half the robot's health if it lands: one a wave, and
    // it comes down within easy reach of the middle.
    bool armoured = false;
    for (auto& [kind, a] : out) {
        if (kind != kArmoured) continue;
        if (armoured) {
            kind = kStandard;
        } else {
            a = middle + (a - middle) * 0.6f;
            armoured = true;
        }
    }
    for (const auto& [kind, a] : out) {
        const int direction = DirectionOf(a, pace, t, draws);
        WaveData::AsteroidEntry entry;
        entry.obj = kind;
        entry.dir = direction;
        entry.angle = ClearOfMiddle(static_cast<int>(std::lround(a)), direction);
        entry.speed = SpeedOf(kind, pace.speed, draws);
        wave.enemySpawn.push_back(std::move(entry));
    }

    // A bonus on about one wave in four once the city brings them: a shield one time in three.
    const float bonusRoll = draws.Unit();
    const float shieldRoll = draws.Unit();
    if (t >= vocabulary.bonusesFrom && bonusRoll < 0.25f)
        wave.bonus = shieldRoll < 0.35f ? Bonus::BonusType::SHIELD : Bonus::BonusType::SCORE;

    // Spike wheels roll in from beyond the arc; a jumping chain comes from the right, as in the levels.
    const float wheelRoll = draws.Unit();
    const float chainRoll = draws.Unit();
    const int wheelSide = draws.Below(2);
    if (!calm && wheelsAllowed && t >= vocabulary.wheelsFrom && wheelRoll < pace.wheelChance) {
        const bool chain = t >= vocabulary.chainsFrom && chainRoll < 0.3f;
        wave.wheel =
            chain ? EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING : EnemySpawn::EnemyType::SPIKE_WHEEL_SIMPLE;
        wave.wheelAngle = chain ? kWheelAngles[1] : kWheelAngles[wheelSide];
    }
    return wave;
}

}  // namespace skyrail

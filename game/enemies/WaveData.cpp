#include "game/enemies/WaveData.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

#include "game/enemies/AsteroidSpawnList.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawnList.h"
#include "game/enemies/EnemySpawner.h"

namespace skyrail {

using nlohmann::json;

namespace {

// Declared ahead of its definition because Join needs it. The default limit stands here alone: C++
// does not let the definition repeat it.
std::string Shown(std::string_view text, size_t limit = 40);

// The place of a field under `place`. Keys come from the file, so they are shown as a message shows text.
std::string Join(const std::string& place, std::string_view key) {
    // An empty place means the top level, where the key stands alone so that no message starts
    // with a dot: "repeat", but "waves[0].enemySpawn" deeper down.
    const std::string shown = Shown(key, 40);
    return place.empty() ? shown : place + "." + shown;
}

std::string At(const std::string& place, size_t index) {
    return place + "[" + std::to_string(index) + "]";
}

// A text from the file as a message shows it: control characters and bytes that are not UTF-8 escaped, and
// cut after `limit` bytes (at the start of a character, never inside one) with "..." to say so. A file may
// hold a key or a value of any length and any bytes; the message stays one short printable line.
std::string Shown(std::string_view text, size_t limit) {
    return engine::Log::Printable(text, limit);
}

// A place that would make the message long ("waves[0].a.b.c..." in a deeply nested file) keeps its start
// and its end.
std::string ShortPlace(const std::string& place) {
    constexpr size_t kHead = 60;
    constexpr size_t kTail = 100;
    if (place.size() <= kHead + kTail + 3) return place;
    size_t head = kHead;
    while (head > 0 && (static_cast<unsigned char>(place[head]) & 0xC0) == 0x80)
        --head;
    size_t tail = place.size() - kTail;
    while (tail < place.size() && (static_cast<unsigned char>(place[tail]) & 0xC0) == 0x80)
        ++tail;
    return place.substr(0, head) + "..." + place.substr(tail);
}

std::string Quoted(std::string_view text) {
    return "\"" + Shown(text) + "\"";
}

// What a value is, for messages: "the text \"fast\"", "the number 1.5", "a list".
std::string Describe(const json& v) {
    // 1 and 1.0 differ here: the library stores the second as a float, so when Int refuses it the
    // message says "the number 1.0" and shows why.
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "the whole number " + v.dump();
        case json::value_t::number_float:
            return "the number " + v.dump();
        case json::value_t::string:
            return "the text " + Quoted(v.get_ref<const std::string&>());
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "a value of an unexpected kind";
    }
}

std::string ListNames(std::initializer_list<std::string_view> names) {
    std::string out;
    for (std::string_view n : names) {
        if (!out.empty()) out += ", ";
        out += std::string(n);
    }
    return out;
}

// Pairs the spelling used in the file with the enum value it stands for; Reader::Name searches a
// list of these.
template <class E>
struct Named {
    std::string_view name;
    E value;
};

// Reads one file's values, throwing WaveData::Error with the file and the place on the first fault.
class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    // Being noreturn, it can end a function that must return a value, as in Name, and the code
    // after a failed test can rely on what was tested.
    [[noreturn]] void Fail(const std::string& place, const std::string& problem) const {
        throw WaveData::Error(file_, place, problem);
    }

    // `object` must be an object holding exactly the fields `names` (of `what`, for the messages).
    void Fields(const json& object, const std::string& place, std::string_view what,
                std::initializer_list<std::string_view> names) const {
        // The readers index their objects with [] on a const value, which nlohmann leaves
        // undefined for a missing key. They must therefore call this first; they get past it only
        // when every name is present.
        if (!object.is_object()) {
            Fail(place, "expected " + std::string(what) + " (an object with the fields " + ListNames(names) +
                            "), found " + Describe(object));
        }
        // Unknown keys are looked for before missing ones, so a misspelling is reported as itself:
        // "agnle" in place of "angle" is called an unknown field, with the right names listed, and
        // not a missing "angle".
        for (const auto& item : object.items()) {
            bool known = false;
            for (std::string_view n : names)
                known = known || item.key() == n;
            if (!known) {
                Fail(Join(place, item.key()),
                     "unknown field; " + std::string(what) + " has the fields " + ListNames(names));
            }
        }
        for (std::string_view n : names) {
            if (!object.contains(n)) Fail(Join(place, n), "missing; " + std::string(what) + " needs it");
        }
    }

    int Int(const json& v, const std::string& place) const {
        if (!v.is_number_integer()) Fail(place, "expected a whole number, found " + Describe(v));
        // The parser stores a number without a minus sign as unsigned, so it is compared as
        // unsigned. Read as int64_t, 18446744073709551615 would wrap to -1 and pass the range test
        // below.
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
                Fail(place, v.dump() + " is too large");
            return static_cast<int>(v.get<uint64_t>());
        }
        // Numbers stored as signed come here, the parser's form for negative ones. -3000000000
        // fits int64_t but lies below the minimum of a 32-bit int, so it is refused rather than
        // cut down by the cast.
        const int64_t value = v.get<int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            Fail(place, v.dump() + " is out of range");
        return static_cast<int>(value);
    }

    int NotNegative(const json& v, const std::string& place) const {
        const int value = Int(v, place);
        if (value < 0) Fail(place, "must be 0 or more, found " + std::to_string(value));
        return value;
    }

    float Number(const json& v, const std::string& place) const {
        if (!v.is_number()) Fail(place, "expected a number, found " + Describe(v));
        const double value = v.get<double>();
        // 1e39 is a valid double but above the largest float, about 3.4e38, and converting it
        // would be undefined. The test therefore has to come before the cast.
        if (!std::isfinite(value) ||
            std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
            Fail(place, Shown(v.dump()) + " is out of range");
        return static_cast<float>(value);
    }

    bool Bool(const json& v, const std::string& place) const {
        if (!v.is_boolean()) Fail(place, "expected true or false, found " + Describe(v));
        return v.get<bool>();
    }

    // Hands back the same value, not a copy, so the reference is good only while the parsed tree
    // lives. An empty list passes.
    const json& List(const json& v, const std::string& place) const {
        if (!v.is_array()) Fail(place, "expected a list, found " + Describe(v));
        return v;
    }

    // A resource path; with `nullable`, null stands for none and gives the empty text.
    std::string Path(const json& v, const std::string& place, bool nullable) const {
        if (nullable && v.is_null()) return {};
        if (!v.is_string()) {
            Fail(place, std::string("expected a resource path (a text") +
                            (nullable ? ", or null for none" : "") + "), found " + Describe(v));
        }
        const std::string& path = v.get_ref<const std::string&>();
        // An empty text is refused even where null is allowed. An empty result then has one
        // meaning, null in the file, and CheckFile and Apply can test for "none" with empty().
        if (path.empty())
            Fail(place, nullable ? "an empty resource path; write null for none" : "an empty resource path");
        return path;
    }

    template <class E>
    E Name(const json& v, const std::string& place, std::initializer_list<Named<E>> names) const {
        std::string allowed;
        for (const auto& n : names)
            allowed += (allowed.empty() ? "" : ", ") + Quoted(n.name);
        // A value that is not a text skips the search and ends in the same message, which lists
        // the allowed spellings. The comparison is exact: "score" does not match "SCORE".
        if (v.is_string()) {
            for (const auto& n : names) {
                if (v.get_ref<const std::string&>() == n.name) return n.value;
            }
        }
        Fail(place, "expected one of " + allowed + ", found " + Describe(v));
    }

private:
    // A reference, so the string given to the constructor must outlive the Reader. CheckFile keeps
    // to this: its Reader is a local and the name is its own parameter.
    const std::string& file_;
};

WaveData::AsteroidEntry ReadAsteroid(const Reader& r, const json& v, const std::string& place) {
    r.Fields(v, place, "an asteroid", {"obj", "dir", "angle", "speed"});
    WaveData::AsteroidEntry entry;
    entry.obj = r.Path(v["obj"], Join(place, "obj"), false);
    // dir and angle take any int, negative ones included; of the three numbers only speed has a
    // lower bound, 0.
    entry.dir = r.Int(v["dir"], Join(place, "dir"));
    entry.angle = r.Int(v["angle"], Join(place, "angle"));
    entry.speed = r.NotNegative(v["speed"], Join(place, "speed"));
    return entry;
}

WaveData::Wave ReadWave(const Reader& r, const json& v, const std::string& place) {
    r.Fields(v, place, "a wave", {"enemyOnScene", "enemySpawn"});
    WaveData::Wave wave;
    wave.enemyOnScene = r.Number(v["enemyOnScene"], Join(place, "enemyOnScene"));
    const std::string listPlace = Join(place, "enemySpawn");
    const json& list = r.List(v["enemySpawn"], listPlace);
    for (size_t i = 0; i < list.size(); ++i)
        wave.enemySpawn.push_back(ReadAsteroid(r, list[i], At(listPlace, i)));
    return wave;
}

Bonus ReadBonus(const Reader& r, const json& v, const std::string& place) {
    r.Fields(v, place, "a bonus mark", {"index", "bonusType"});
    // Only kind, range and sign are tested here. Whether that wave exists is tested in CheckFile,
    // which knows how many waves were read.
    const int index = r.NotNegative(v["index"], Join(place, "index"));
    // The enum type is spelled out because the compiler cannot deduce it from the nested braces.
    const Bonus::BonusType type =
        r.Name<Bonus::BonusType>(v["bonusType"], Join(place, "bonusType"),
                                 {{"SCORE", Bonus::BonusType::SCORE}, {"SHIELD", Bonus::BonusType::SHIELD}});
    return Bonus(index, type);
}

WaveData::WheelEntry ReadWheel(const Reader& r, const json& v, const std::string& place) {
    r.Fields(v, place, "a spike-wheel entry", {"enemyType", "angle", "obj"});
    WaveData::WheelEntry entry;
    entry.enemyType =
        r.Name<EnemySpawn::EnemyType>(v["enemyType"], Join(place, "enemyType"),
                                      {{"DEFAULT", EnemySpawn::EnemyType::DEFAULT},
                                       {"SPIKE_WHEEL_SIMPLE", EnemySpawn::EnemyType::SPIKE_WHEEL_SIMPLE},
                                       {"SPIKE_WHEEL_JUMPING", EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING}});
    entry.angle = r.Int(v["angle"], Join(place, "angle"));
    // null is allowed and becomes an empty path, which Apply passes on as a null template without
    // a lookup.
    entry.obj = r.Path(v["obj"], Join(place, "obj"), true);
    return entry;
}

WaveData::WheelGroup ReadGroup(const Reader& r, const json& v, const std::string& place) {
    r.Fields(v, place, "a spike-wheel group", {"indexSpawn", "enemySpawnList"});
    WaveData::WheelGroup group;
    group.indexSpawn = r.NotNegative(v["indexSpawn"], Join(place, "indexSpawn"));
    const std::string listPlace = Join(place, "enemySpawnList");
    const json& list = r.List(v["enemySpawnList"], listPlace);
    // An empty list is accepted, since CheckFile demands exactly that of the last group.
    for (size_t i = 0; i < list.size(); ++i)
        group.enemySpawnList.push_back(ReadWheel(r, list[i], At(listPlace, i)));
    return group;
}

// The library's number for a number too large to be read.
constexpr int kNumberOverflow = 406;

std::string ParseMessage(const char* what) {
    // nlohmann's messages start with a "[json.exception.parse_error.101] " tag that says nothing to a
    // designer.
    std::string text = what;
    const size_t tag = text.find("] ");
    if (!text.empty() && text[0] == '[' && tag != std::string::npos) text = text.substr(tag + 2);
    // The library quotes what it last read, which may be a whole broken text of any length.
    return Shown(text, 200);
}

// Follows a parse of the text just far enough to say where it failed: the place of the value being read
// ("waves[0].enemySpawn[1].angle") and what the library made of it.
class Locator : public nlohmann::json_sax<json> {
public:
    std::string place;      // where the value that failed stands
    std::string lastToken;  // what was read of it
    int errorId = 0;        // the library's error number

    // The scalar callbacks drop the value and only count it as finished, which keeps the list
    // indices right. Returning true tells the parser to go on.
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        frames_.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& name) override {
        frames_.back().key = name;
        return true;
    }
    bool end_object() override {
        // The frame is popped first, so that Value counts the finished object in the list around
        // it.
        frames_.pop_back();
        return Value();
    }
    bool start_array(std::size_t) override {
        frames_.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override {
        frames_.pop_back();
        return Value();
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
        errorId = e.id;
        lastToken = token;
        // Frames run from the outermost inwards. For the angle of the first wave's second asteroid
        // they hold key "waves", next 0, key "enemySpawn", next 1, key "angle", which join to
        // waves[0].enemySpawn[1].angle.
        for (const Frame& f : frames_)
            place = f.array ? At(place, f.next) : Join(place, f.key);
        // Stops the parse, so the place and the token kept are those of the first fault.
        return false;
    }

private:
    struct Frame {
        bool array;
        size_t next;      // in a list: the index of the element being read
        std::string key;  // in an object: the field being read
    };
    // A value has been read whole: a list moves on to its next element.
    bool Value() {
        // An object needs no counting, because key() replaces the name for each field. After the
        // outermost value no frame is left, hence the empty test.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
        return true;
    }
    std::vector<Frame> frames_;
};

// Checks every field of a parsed file and takes their values.
WaveData CheckFile(const json& root, const std::string& file) {
    const Reader r(file);
    // No field may be left out: a file without groups still writes an empty list, and one without
    // a boss writes null.
    r.Fields(root, "", "a wave file",
             {"repeat", "waves", "bonus", "enemySpawnerList", "bossObj", "spawnBoss"});
    WaveData data;
    data.file = file;
    data.repeat = r.NotNegative(root["repeat"], "repeat");

    const json& waves = r.List(root["waves"], "waves");
    for (size_t i = 0; i < waves.size(); ++i)
        data.waves.push_back(ReadWave(r, waves[i], At("waves", i)));
    for (size_t i = 0; i < data.waves.size(); ++i) {
        // With 3 waves only index 2 may have a negative threshold. A single wave is the last one
        // too, but the size test keeps it from counting as an end marker.
        const bool lastOfSeveral = i + 1 == data.waves.size() && data.waves.size() > 1;
        if (data.waves[i].enemyOnScene < 0.f && !lastOfSeveral) {
            r.Fail(Join(At("waves", i), "enemyOnScene"),
                   "a negative threshold never lets the wave start; only the last of several waves may have "
                   "one, "
                   "to mark where the list starts again");
        }
    }

    const json& marks = r.List(root["bonus"], "bonus");
    for (size_t i = 0; i < marks.size(); ++i) {
        Bonus mark = ReadBonus(r, marks[i], At("bonus", i));
        // Needs the waves read above. With 3 waves, indices 0 to 2 pass and 3 fails. The cast
        // cannot turn a negative index into a huge one, because ReadBonus has already refused
        // those.
        if (static_cast<size_t>(mark.index) >= data.waves.size()) {
            r.Fail(Join(At("bonus", i), "index"), "names wave " + std::to_string(mark.index) +
                                                      ", but there are " + std::to_string(data.waves.size()) +
                                                      " waves (numbered from 0)");
        }
        data.bonus.push_back(mark);
    }

    const json& groups = r.List(root["enemySpawnerList"], "enemySpawnerList");
    for (size_t i = 0; i < groups.size(); ++i)
        data.enemySpawnerList.push_back(ReadGroup(r, groups[i], At("enemySpawnerList", i)));
    // Having no groups at all is accepted. The outer test must come first, since back() on an
    // empty vector is undefined.
    if (!data.enemySpawnerList.empty() && !data.enemySpawnerList.back().enemySpawnList.empty()) {
        r.Fail(
            Join(At("enemySpawnerList", data.enemySpawnerList.size() - 1), "enemySpawnList"),
            "the last group is the end marker of the list and never comes; give it an empty enemySpawnList");
    }

    data.bossObj = r.Path(root["bossObj"], "bossObj", true);
    data.spawnBoss = r.Bool(root["spawnBoss"], "spawnBoss");
    // The reverse is accepted: a bossObj may be given while spawnBoss is false.
    if (data.spawnBoss && data.bossObj.empty())
        r.Fail("spawnBoss",
               "true, but bossObj is null: a level that ends with a boss needs the boss's template");
    return data;
}

}  // namespace

WaveData::Error::Error(std::string file, std::string field, std::string problem)
    : std::runtime_error(Shown(file, 200) + ": " + (field.empty() ? "" : ShortPlace(field) + ": ") +
                         Shown(problem, 300)),
      file_(std::move(file)),
      field_(ShortPlace(field)),
      problem_(Shown(problem, 300)) {}

// Adds a slash only where one is needed: "data" and "data/" with "levels/one" both give
// "data/waves/levels/one.json". An empty directory gives a relative path starting at "waves/".
std::string WaveData::FilePath(std::string_view dataDirectory, std::string_view templatePath) {
    std::string path(dataDirectory);
    if (!path.empty() && path.back() != '/') path += '/';
    return path + "waves/" + std::string(templatePath) + ".json";
}

WaveData WaveData::Load(const std::string& path) {
    // Only a regular file of a sensible size is read: a FIFO would wait for a writer for ever, and a link
    // to a device such as /dev/zero would never end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw Error(path, "", std::string("cannot be opened (") + std::strerror(errno) + ")");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw Error(path, "", std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) throw Error(path, "", "is not a regular file");
    if (info.st_size > static_cast<off_t>(kMaxFileBytes)) {
        throw Error(path, "",
                    "is " + std::to_string(info.st_size) + " bytes long, more than a wave file may be (" +
                        std::to_string(kMaxFileBytes) + ")");
    }
    std::string text;
    text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error(path, "", std::string("could not be read (") + std::strerror(errno) + ")");
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    // The file grew while it was read: what is there now may be anything.
    if (got > kMaxFileBytes) throw Error(path, "", "grew past the size a wave file may be while it was read");
    text.resize(got);
    return Parse(text, path);
}

WaveData WaveData::Parse(std::string_view text, const std::string& file) {
    json root;
    // Nesting deeper than any level file needs is refused as the parser meets it, before the file is read
    // further: a file of a million "[" is answered at once.
    struct TooDeep {};
    const json::parser_callback_t depthCheck = [](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) throw TooDeep{};
        return true;
    };
    try {
        root = json::parse(text.data(), text.data() + text.size(), depthCheck, true, /*ignore_comments=*/true);
    } catch (const TooDeep&) {
        throw Error(file, "",
                    "lists and objects are nested more than " + std::to_string(kMaxDepth) +
                        " deep; a wave file needs far fewer");
    } catch (const json::exception& e) {
        // A number too large for a double (1e400) is refused while the text is read, as an out_of_range of
        // the library's own; say which field holds it. Anything else is a fault of the text.
        Locator locator;
        json::sax_parse(text.data(), text.data() + text.size(), &locator, json::input_format_t::json,
                        /*strict=*/true, /*ignore_comments=*/true);
        if (locator.errorId == kNumberOverflow)
            throw Error(file, locator.place, "the number " + Shown(locator.lastToken) + " is out of range");
        throw Error(file, "", "not valid JSON: " + ParseMessage(e.what()));
    }
    try {
        return CheckFile(root, file);
    } catch (const json::exception& e) {
        // Every value is tested before it is taken; should the library still refuse one, it is this file's
        // fault and is reported as such.
        throw Error(file, "", "could not be read: " + ParseMessage(e.what()));
    }
}

void WaveData::Apply(const TemplateFinder& find, AsteroidSpawner& asteroids, EnemySpawner& enemies) const {
    // An empty finder counts as a failed lookup instead of being called, so it gives the same
    // error as an unknown path.
    auto lookUp = [&](const std::string& path, const std::string& place) {
        engine::TemplateRef found = find ? find(path) : nullptr;
        if (!found) throw Error(file, place, "no template is registered under " + Quoted(path));
        return found;
    };

    // Everything is built in locals first. If a template is missing, lookUp throws while both
    // spawners still hold their old settings.
    std::vector<AsteroidSpawnList> newWaves;
    newWaves.reserve(waves.size());
    for (size_t i = 0; i < waves.size(); ++i) {
        std::vector<AsteroidSpawn> spawns;
        spawns.reserve(waves[i].enemySpawn.size());
        for (size_t j = 0; j < waves[i].enemySpawn.size(); ++j) {
            const AsteroidEntry& entry = waves[i].enemySpawn[j];
            // The place reads from the inside out: waves[0], waves[0].enemySpawn,
            // waves[0].enemySpawn[1], then waves[0].enemySpawn[1].obj, the same form that
            // CheckFile's messages use.
            spawns.emplace_back(lookUp(entry.obj, Join(At(Join(At("waves", i), "enemySpawn"), j), "obj")),
                                entry.dir, entry.angle, entry.speed);
        }
        newWaves.emplace_back(waves[i].enemyOnScene, std::move(spawns));
    }

    std::vector<EnemySpawnList> newGroups;
    newGroups.reserve(enemySpawnerList.size());
    for (size_t i = 0; i < enemySpawnerList.size(); ++i) {
        std::vector<EnemySpawn> entries;
        for (size_t j = 0; j < enemySpawnerList[i].enemySpawnList.size(); ++j) {
            const WheelEntry& entry = enemySpawnerList[i].enemySpawnList[j];
            engine::TemplateRef obj =
                entry.obj.empty()
                    ? nullptr
                    : lookUp(entry.obj,
                             Join(At(Join(At("enemySpawnerList", i), "enemySpawnList"), j), "obj"));
            entries.emplace_back(entry.enemyType, entry.angle, obj);
        }
        newGroups.emplace_back(std::move(entries), enemySpawnerList[i].indexSpawn);
    }

    // The last lookup; it must stay above the assignments to keep a failed Apply from leaving the
    // spawners half changed.
    engine::TemplateRef boss = bossObj.empty() ? nullptr : lookUp(bossObj, "bossObj");

    asteroids.repeat = repeat;
    asteroids.waves = std::move(newWaves);
    // Copied, not moved: Apply is const and leaves this object whole, so it can be applied again.
    asteroids.bonus = bonus;
    enemies.enemySpawnerList = std::move(newGroups);
    enemies.bossObj = boss;
    enemies.spawnBoss = spawnBoss;
}

}  // namespace skyrail

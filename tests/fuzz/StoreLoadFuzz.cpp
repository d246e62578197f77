// Whatever store.db holds when the game starts, the store opens without a fault, keeps every good row, and
// saves. An input is one of:
//   'R' rows, one a line, "key|kind|type|value" (type i integer, r real, t text, b blob, n null): a store
//       file with exactly those rows, built through SQLite; every row that is a good value must read back;
//   'C' the same rows, then "\n--\n" and pairs of (4-byte offset, byte) that overwrite the built file;
//   anything else: the raw bytes of the file.
// After each load the store must save a new value and find it again when reopened.
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using Value = std::variant<std::int64_t, double, std::string, std::vector<std::uint8_t>, std::monostate>;

struct Row {
    std::string key;
    std::string kind;
    Value value;
};

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "store fault: %s\n", what.c_str());
    std::abort();
}

// One scratch data directory for the whole run, on a memory file system when there is one.
const std::string& DataDir() {
    static const std::string dir = [] {
        std::string pattern =
            (fs::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/skyrail-fuzz-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) Fault("no scratch directory");
        return pattern;
    }();
    return dir;
}

std::vector<Row> ParseRows(std::string_view text) {
    std::vector<Row> rows;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            const std::size_t bar = line.find('|', start);
            if (bar == std::string_view::npos) break;
            parts.emplace_back(line.substr(start, bar - start));
            start = bar + 1;
        }
        if (parts.size() != 3 || parts[2].size() != 1) continue;
        const std::string rest(line.substr(start));
        Row row{parts[0], parts[1], std::monostate{}};
        switch (parts[2][0]) {
            case 'i':
                row.value = static_cast<std::int64_t>(std::strtoll(rest.c_str(), nullptr, 10));
                break;
            case 'r':
                row.value = std::strtod(rest.c_str(), nullptr);
                break;
            case 't':
                row.value = rest;
                break;
            case 'b':
                row.value = std::vector<std::uint8_t>(rest.begin(), rest.end());
                break;
            default:
                break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void BuildFile(const std::string& path, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) Fault("cannot build the file");
    sqlite3_exec(
        db, "PRAGMA journal_mode=DELETE; CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    for (const Row& row : rows) {
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, row.kind.data(), static_cast<int>(row.kind.size()), SQLITE_TRANSIENT);
        if (const auto* i = std::get_if<std::int64_t>(&row.value)) {
            sqlite3_bind_int64(insert, 3, *i);
        } else if (const auto* r = std::get_if<double>(&row.value)) {
            sqlite3_bind_double(insert, 3, *r);
        } else if (const auto* t = std::get_if<std::string>(&row.value)) {
            sqlite3_bind_text(insert, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
        } else if (const auto* b = std::get_if<std::vector<std::uint8_t>>(&row.value)) {
            sqlite3_bind_blob(insert, 3, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(insert, 3);
        }
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The rows the store must keep: the last of each key, when its kind and value make a good value. A NaN
// real is stored by SQLite as NULL, so it is not one.
std::map<std::string, Row> GoodRows(const std::vector<Row>& rows) {
    std::map<std::string, Row> good;
    for (const Row& row : rows) {
        good.erase(row.key);
        if (row.kind == "int") {
            const auto* i = std::get_if<std::int64_t>(&row.value);
            if (i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
                good.emplace(row.key, row);
        } else if (row.kind == "float") {
            const auto* r = std::get_if<double>(&row.value);
            if (r && std::isfinite(*r) && std::fabs(*r) <= static_cast<double>(FLT_MAX))
                good.emplace(row.key, row);
        } else if (row.kind == "text") {
            if (std::get_if<std::string>(&row.value)) good.emplace(row.key, row);
        }
    }
    return good;
}

void Clear(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet;  // the store's warnings are expected here
    quiet.Clear();
    const std::string& dir = DataDir();
    const std::string path = dir + "/store.db";
    Clear(dir);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::map<std::string, Row> expected;
    if (!input.empty() && (input[0] == 'R' || input[0] == 'C')) {
        std::string_view text = input.substr(1);
        std::string_view patches;
        if (input[0] == 'C') {
            const std::size_t cut = text.find("\n--\n");
            if (cut != std::string_view::npos) {
                patches = text.substr(cut + 4);
                text = text.substr(0, cut);
            }
        }
        const std::vector<Row> rows = ParseRows(text);
        BuildFile(path, rows);
        if (input[0] == 'R') {
            expected = GoodRows(rows);
        } else {
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            const auto length = static_cast<std::uint32_t>(fs::file_size(path));
            for (std::size_t at = 0; at + 5 <= patches.size() && length > 0; at += 5) {
                std::uint32_t offset = 0;
                for (int b = 0; b < 4; ++b)
                    offset = offset << 8 | static_cast<std::uint8_t>(patches[at + b]);
                file.seekp(offset % length);
                file.put(patches[at + 4]);
            }
        }
    } else {
        std::ofstream(path, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    }

    {
        engine::SqliteStore store(dir);
        if (!store.Persistent()) Fault("a store in a good directory does not save");
        for (const auto& [key, row] : expected) {
            if (const auto* i = std::get_if<std::int64_t>(&row.value)) {
                if (store.GetInt(key, 0) != static_cast<int>(*i) ||
                    store.GetInt(key, 1) != static_cast<int>(*i))
                    Fault("the good int under '" + key + "' was lost");
            } else if (const auto* r = std::get_if<double>(&row.value)) {
                if (store.GetFloat(key, 0.f) != static_cast<float>(*r))
                    Fault("the good float under '" + key + "' was lost");
            } else if (const auto* t = std::get_if<std::string>(&row.value)) {
                if (store.GetString(key, "") != *t || !store.HasKey(key))
                    Fault("the good text under '" + key + "' was lost");
            }
        }
        store.SetInt("fuzz.saved", 12345);
        store.SetString("fuzz.text", std::string("a\0b", 3));
        if (!store.Flush()) Fault("a store that opened could not save");
    }
    engine::SqliteStore reopened(dir);
    if (reopened.GetInt("fuzz.saved", 0) != 12345 ||
        reopened.GetString("fuzz.text", "") != std::string("a\0b", 3))
        Fault("a saved value was not found again");
    for (const auto& [key, row] : expected) {
        if (key.starts_with("fuzz.")) continue;
        if (!reopened.HasKey(key)) Fault("the good row '" + key + "' was lost by a save");
    }
    return 0;
}

// The crash trials' two halves (see tools/crash-store.sh):
//   skyrail_crash_store write DIR [KILL_AT_SYNC [before|after]]
//       saves generation after generation of a fixed set of keys to the store in DIR, printing
//       "committed G" after each flush, until it is killed; with KILL_AT_SYNC it kills itself (SIGKILL)
//       right before or after the store's K-th file sync, counted from its first flush.
//   skyrail_crash_store syncs DIR
//       prints how many file syncs one flush takes.
//   skyrail_crash_store check DIR LAST
//       checks the store after a kill: the file passes SQLite's integrity check, the store opens without
//       setting it aside, and every key holds its value of generation LAST (the last one reported) or
//       LAST + 1 (the one being written). Prints one line of figures; exits 1 when something is wrong.
#include <sqlite3.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreValue.h"

namespace {

constexpr int kKeys = 300;
constexpr const char* kGenerationKey = "crash.generation";

std::uint32_t Hash(std::uint32_t generation, std::uint32_t key) {
    std::uint32_t h = generation * 0x9E3779B1u ^ (key + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

std::string Key(int k) {
    return "key" + std::to_string(k);
}

// What generation g does to key k: nothing, a new value, or a delete. Generation 1 sets every key.
enum class Change { NONE, SET, DELETE };
Change ChangeOf(int g, int k) {
    if (g == 1) return Change::SET;
    const std::uint32_t h = Hash(static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(k));
    if (h % 11 == 0) return Change::DELETE;
    return h % 3 == 0 ? Change::SET : Change::NONE;
}

// The value generation g gives key k: an int, a float or a text (some long enough to span pages).
engine::StoreValue ValueOf(int g, int k) {
    switch (k % 3) {
        case 0:
            return g * 1000 + k;
        case 1:
            return static_cast<float>(g % 4096) + static_cast<float>(k) / 1024.f;
        default: {
            std::string text = "g" + std::to_string(g) + "k" + std::to_string(k);
            text.append(Hash(static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(k)) % 5 * 600, '#');
            return text;
        }
    }
}

// The value key k holds once generation g is saved; none when absent.
std::optional<engine::StoreValue> StateOf(int g, int k) {
    for (int h = g; h >= 1; --h) {
        const Change change = ChangeOf(h, k);
        if (change == Change::SET) return ValueOf(h, k);
        if (change == Change::DELETE) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<engine::StoreValue> Read(const engine::SqliteStore& store, int k) {
    const std::string key = Key(k);
    if (!store.HasKey(key)) return std::nullopt;
    switch (k % 3) {
        case 0: {
            const int v = store.GetInt(key, -1);
            if (v == -1 && store.GetInt(key, -2) == -2) return std::string("<another kind>");
            return v;
        }
        case 1: {
            const float v = store.GetFloat(key, -1.f);
            if (v == -1.f && store.GetFloat(key, -2.f) == -2.f) return std::string("<another kind>");
            return v;
        }
        default:
            return store.GetString(key, "<another kind>");
    }
}

// --- File syncs, counted through a VFS laid over the default one ----------------------------------------

long gSyncTarget = 0;  // 0: count only
bool gKillBefore = true;
bool gCounting = false;
long gSyncs = 0;
sqlite3_vfs* gBase = nullptr;

struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real;  // the default VFS's file, allocated just after this struct
};
sqlite3_io_methods gMethods;

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<CountedFile*>(f)->real;
}

int CountedSync(sqlite3_file* f, int flags) {
    if (gCounting) ++gSyncs;
    const bool due = gCounting && gSyncTarget > 0 && gSyncs == gSyncTarget;
    if (due && gKillBefore) std::raise(SIGKILL);
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    if (due) std::raise(SIGKILL);
    return rc;
}

int CountedOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<CountedFile*>(file);
    counted->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(CountedFile));
    counted->base.pMethods = nullptr;
    const int rc = gBase->xOpen(gBase, name, counted->real, flags, outFlags);
    if (rc != SQLITE_OK || counted->real->pMethods == nullptr) return rc;
    static const bool ready = [&] {
        const sqlite3_io_methods& m = *counted->real->pMethods;
        gMethods = m;
        gMethods.xClose = [](sqlite3_file* f) {
            const int r = Real(f)->pMethods->xClose(Real(f));
            f->pMethods = nullptr;
            return r;
        };
        gMethods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), p, n, o);
        };
        gMethods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xWrite(Real(f), p, n, o);
        };
        gMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
            return Real(f)->pMethods->xTruncate(Real(f), s);
        };
        gMethods.xSync = CountedSync;
        gMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
            return Real(f)->pMethods->xFileSize(Real(f), s);
        };
        gMethods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        gMethods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        gMethods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
        };
        gMethods.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return Real(f)->pMethods->xFileControl(Real(f), op, a);
        };
        gMethods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        gMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // Shared memory and memory mapping are left out: the store keeps a rollback journal and maps nothing.
        gMethods.iVersion = 1;
        return true;
    }();
    (void)ready;
    (void)vfs;
    counted->base.pMethods = &gMethods;
    return rc;
}

void InstallCountingVfs() {
    gBase = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs = *gBase;
    vfs.zName = "skyrail-counted";
    vfs.szOsFile = static_cast<int>(sizeof(CountedFile)) + gBase->szOsFile;
    vfs.xOpen = CountedOpen;
    sqlite3_vfs_register(&vfs, 1);
}

// --- The three commands ------------------------------------------------------------------------------------

void SaveGeneration(engine::SqliteStore& store, int g) {
    for (int k = 0; k < kKeys; ++k) {
        switch (ChangeOf(g, k)) {
            case Change::SET:
                std::visit(
                    [&](const auto& v) {
                        using T = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, int>) store.SetInt(Key(k), v);
                        if constexpr (std::is_same_v<T, float>) store.SetFloat(Key(k), v);
                        if constexpr (std::is_same_v<T, std::string>) store.SetString(Key(k), v);
                    },
                    ValueOf(g, k));
                break;
            case Change::DELETE:
                store.DeleteKey(Key(k));
                break;
            case Change::NONE:
                break;
        }
    }
    store.SetInt(kGenerationKey, g);
}

int Write(const std::string& dir, long killAt, bool before) {
    gSyncTarget = killAt;
    gKillBefore = before;
    InstallCountingVfs();
    engine::LogCapture quiet;
    engine::SqliteStore store(dir);
    if (!store.Persistent()) return 3;
    for (int g = store.GetInt(kGenerationKey, 0) + 1;; ++g) {
        SaveGeneration(store, g);
        gCounting = true;
        if (!store.Flush()) return 3;
        gCounting = false;
        std::printf("committed %d\n", g);
        std::fflush(stdout);
    }
}

int Syncs(const std::string& dir) {
    InstallCountingVfs();
    engine::LogCapture quiet;
    engine::SqliteStore store(dir);
    constexpr int kFlushes = 5;
    for (int g = store.GetInt(kGenerationKey, 0) + 1, n = 0; n < kFlushes; ++g, ++n) {
        SaveGeneration(store, g);
        gCounting = true;
        if (!store.Flush()) return 3;
        gCounting = false;
    }
    std::printf("%ld\n", gSyncs / kFlushes);
    return 0;
}

int Check(const std::string& dir, int last) {
    const std::string path = dir + "/store.db";
    std::string integrity = "no file";
    if (std::filesystem::exists(path)) {
        // Opening for writing plays back a journal a killed flush left, as the game's own open does.
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            integrity = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            integrity = db ? sqlite3_errmsg(db) : "cannot open";
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    engine::LogCapture log;
    engine::SqliteStore store(dir);
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        setAside |= entry.path().filename().string().starts_with("store.db.damaged");
    const bool warned = log.Contains(engine::LogLevel::Warning, "");
    const int generation = store.GetInt(kGenerationKey, 0);
    int neither = 0;
    int fromNew = 0;
    for (int k = 0; k < kKeys; ++k) {
        const auto value = Read(store, k);
        const bool isOld = value == StateOf(last, k);
        const bool isNew = value == StateOf(last + 1, k);
        neither += !isOld && !isNew ? 1 : 0;
        fromNew += isNew && !isOld ? 1 : 0;
    }
    // One whole generation: every key as the generation key says.
    int mixed = 0;
    for (int k = 0; k < kKeys; ++k)
        mixed += Read(store, k) != StateOf(generation, k) ? 1 : 0;
    const bool generationOk = generation == last || generation == last + 1;
    const bool ok = integrity == "ok" && !setAside && !warned && neither == 0 && mixed == 0 && generationOk &&
                    store.Persistent();
    std::printf(
        "%s generation=%d last=%d integrity=%s set_aside=%d warned=%d neither_old_nor_new=%d "
        "new_values=%d mixed=%d\n",
        ok ? "ok" : "FAIL", generation, last, integrity.c_str(), setAside ? 1 : 0, warned ? 1 : 0, neither,
        fromNew, mixed);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "write" && (argc == 3 || argc == 4 || argc == 5)) {
        const long killAt = argc >= 4 ? std::strtol(argv[3], nullptr, 10) : 0;
        const bool before = argc < 5 || std::strcmp(argv[4], "after") != 0;
        return Write(argv[2], killAt, before);
    }
    if (command == "syncs" && argc == 3) return Syncs(argv[2]);
    if (command == "check" && argc == 4) return Check(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr,
                 "usage: skyrail_crash_store write DIR [KILL_AT_SYNC [before|after]]\n"
                 "       skyrail_crash_store syncs DIR\n"
                 "       skyrail_crash_store check DIR LAST\n");
    return 2;
}

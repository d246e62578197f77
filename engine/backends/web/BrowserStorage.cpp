/*
 * Keeps text entries in the page's localStorage through two small JavaScript functions whose
 * number codes become a Status. Read() takes over a heap copy made on the JavaScript side, while
 * Write() passes text with its byte length. OpenStore() wraps this storage in a WebStore and
 * ignores its argument.
 */
#include "engine/backends/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/store/OpenStore.h"

// 0: read (*out is the text, or null when there is none), 1: refused.
EM_JS(int, skyrail_storage_read, (const char* name, char** out), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(name));
        var p = 0;
        if (text !== null) {
            // The extra byte holds the terminating zero: "é" takes 2 bytes in UTF-8, so n is 3. An
            // empty entry still gets a block, which tells it from a missing one.
            var n = lengthBytesUTF8(text) + 1;
            p = _malloc(n);
            stringToUTF8(text, p, n);
        }
        HEAP32[out >> 2] = p;
        return 0;
    } catch (e) {
        return 1;
    }
});

// 0: written, 1: refused, 2: full.
EM_JS(int, skyrail_storage_write, (const char* name, const char* text, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text, length));
        return 0;
    } catch (e) {
        // Browsers name the quota error differently, hence the several tests; anything else thrown
        // counts as refused.
        var full = e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22);
        return full ? 2 : 1;
    }
});

namespace engine {

StoreStorage::Status BrowserStorage::Read(std::string_view name, std::optional<std::string>& text) {
    const std::string key(name);
    char* raw = nullptr;
    if (skyrail_storage_read(key.c_str(), &raw) != 0) return Status::Refused;
    if (raw) {
        text = std::string(raw);
        // The block came from _malloc in the script, so it is freed here once copied.
        std::free(raw);
    } else {
        text.reset();
    }
    return Status::Ok;
}

StoreStorage::Status BrowserStorage::Write(std::string_view name, std::string_view text) {
    const std::string key(name), value(text);
    switch (skyrail_storage_write(key.c_str(), value.c_str(), static_cast<int>(value.size()))) {
        case 0: return Status::Ok;
        case 2: return Status::Full;
        default: return Status::Refused;
    }
}

// The browser build keeps its store in the page's storage; there is no data folder.
std::unique_ptr<KeyValueStore> OpenStore(const std::string&) {
    return std::make_unique<WebStore>(std::make_unique<BrowserStorage>());
}

}  // namespace engine

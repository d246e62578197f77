#pragma once
// The page's local storage as a StoreStorage: kept across reloads and browser restarts, shared by the
// page's tabs, one synchronous write per entry. A private window or a browser that blocks the site's data
// refuses it; a full one reports Full.
#include "engine/backends/web/WebStore.h"

namespace engine {

class BrowserStorage : public StoreStorage {
public:
    Status Read(std::string_view name, std::optional<std::string>& text) override;
    Status Write(std::string_view name, std::string_view text) override;
};

}  // namespace engine

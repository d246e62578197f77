#pragma once
// Opens a web address in the system's browser (xdg-open), as a separate program given the address as its one
// argument: no shell reads it.
#include <string>

namespace skyrail {

class BrowserLink {
public:
    // Starts the browser on `url`; false (with a log line saying why) when the address is not a web address
    // or the browser could not be started. It does not wait for the browser.
    static bool Open(const std::string& url);
    // Whether `url` is an http or https address without spaces or control characters.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace skyrail

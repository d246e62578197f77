#pragma once
// A scratch directory for one test, under $SKYRAIL_TEST_TMP when ctest sets it, else under /tmp; removed
// after.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace store_test {

class ScratchDir {
public:
    ScratchDir() {
        std::filesystem::path root = "/tmp";
        if (const char* env = std::getenv("SKYRAIL_TEST_TMP"); env && *env) {
            root = env;
            std::filesystem::create_directories(root);
        }
        std::string pattern = (root / "store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Sub(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace store_test

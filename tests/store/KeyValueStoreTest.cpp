// What every store does the same way, whether it keeps its values in memory or in the save file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace {

using engine::KeyValueStore;

// Runs one set of tests against both MemoryStore and SqliteStore through the KeyValueStore
// interface. SetUp builds a fresh store for each test, in its own scratch directory where it needs
// one. Values are read back from the same open store, so these tests cover shared behaviour and
// not what survives a reopen.
template <typename T>
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Decided at compile time, so the default construction below is not compiled for
        // SqliteStore. Another store type must be default constructible or get its own branch.
        if constexpr (std::is_same_v<T, engine::SqliteStore>) {
            store_ = std::make_unique<engine::SqliteStore>(dir_.Sub("data"));
        } else {
            store_ = std::make_unique<T>();
        }
    }
    // Members are destroyed in reverse order: the store goes first, while its directory and the
    // log capture still exist.
    store_test::ScratchDir dir_;
    engine::LogCapture log_;
    std::unique_ptr<KeyValueStore> store_;
};

using StoreTypes = ::testing::Types<engine::MemoryStore, engine::SqliteStore>;
TYPED_TEST_SUITE(KeyValueStoreTest, StoreTypes);

TYPED_TEST(KeyValueStoreTest, AbsentKeysGiveTheDefault) {
    // The base class depends on the type parameter, so its members are found only through this->.
    KeyValueStore& s = *this->store_;
    EXPECT_FALSE(s.HasKey("volume"));
    EXPECT_EQ(s.GetInt("volume", 7), 7);
    EXPECT_EQ(s.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(s.GetString("volume", "none"), "none");
}

TYPED_TEST(KeyValueStoreTest, EachKindReadsBackAsStored) {
    KeyValueStore& s = *this->store_;
    s.SetInt("hiscore", 123456);
    s.SetFloat("volume", 0.75f);
    s.SetString("name", "Rail Rider");
    EXPECT_TRUE(s.HasKey("hiscore"));
    EXPECT_EQ(s.GetInt("hiscore", 0), 123456);
    // 0.75 is exact in binary, so plain equality is enough.
    EXPECT_EQ(s.GetFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(s.GetString("name", ""), "Rail Rider");
}

// A value read as another kind gives the caller's default, never a conversion.
TYPED_TEST(KeyValueStoreTest, ReadingAnotherKindGivesTheDefault) {
    KeyValueStore& s = *this->store_;
    s.SetInt("i", 3);
    s.SetFloat("f", 2.5f);
    // Text that would parse as 42, so a store that converted would be caught returning it instead
    // of -1.
    s.SetString("t", "42");
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("t", -1), -1);
    EXPECT_EQ(s.GetFloat("t", -1.0f), -1.0f);
}

TYPED_TEST(KeyValueStoreTest, SettingAKeyReplacesAValueOfAnyKind) {
    KeyValueStore& s = *this->store_;
    s.SetString("difficulty", "hard");
    s.SetInt("difficulty", 2);
    EXPECT_EQ(s.GetInt("difficulty", 0), 2);
    // A key holds one value, not one per kind: the int has to push the text out, not sit beside
    // it.
    EXPECT_EQ(s.GetString("difficulty", "gone"), "gone");
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    KeyValueStore& s = *this->store_;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "3");
    s.DeleteKey("a");
    // Deleting an absent key must do nothing, and leave the other keys alone.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b", 0), 2);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    // The store stays usable after being cleared, even for a key deleted earlier.
    s.SetInt("a", 5);
    EXPECT_EQ(s.GetInt("a", 0), 5);
}

// NaN and the infinities could not come back from the file as values, so none is taken in.
TYPED_TEST(KeyValueStoreTest, NonFiniteFloatsAreRefusedAndTheKeyKeepsItsValue) {
    KeyValueStore& s = *this->store_;
    struct Case {
        float value;
        const char* warning;
    };
    for (Case c : {Case{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                   Case{std::numeric_limits<float>::infinity(), "infinity"},
                   Case{-std::numeric_limits<float>::infinity(), "infinity"}}) {
        SCOPED_TRACE(c.value);
        // Each pass starts from a known good value. The log is cleared after it, or the warning
        // for plus infinity would also satisfy the check for minus infinity.
        s.SetFloat("sensitivity", 1.5f);
        this->log_.Clear();
        s.SetFloat("sensitivity", c.value);
        EXPECT_EQ(s.GetFloat("sensitivity", 0.0f), 1.5f);
        EXPECT_TRUE(this->log_.Contains(engine::LogLevel::Warning, c.warning));
        // With no earlier value to keep, a refused write must not create the key at all.
        s.SetFloat("fresh", c.value);
        EXPECT_FALSE(s.HasKey("fresh"));
    }
}

TYPED_TEST(KeyValueStoreTest, KeysAreExactBytes) {
    KeyValueStore& s = *this->store_;
    s.SetInt("Key", 1);
    s.SetInt("key", 2);
    // The length is given because a plain literal would end at the NUL and make the key "k". The
    // lookup of "k" below must find nothing, which shows the bytes after the NUL count.
    s.SetInt(std::string("k\0x", 3), 3);
    s.SetInt("", 4);
    EXPECT_EQ(s.GetInt("Key", 0), 1);
    EXPECT_EQ(s.GetInt("key", 0), 2);
    EXPECT_EQ(s.GetInt(std::string("k\0x", 3), 0), 3);
    EXPECT_EQ(s.GetInt("k", 0), 0);
    EXPECT_EQ(s.GetInt("", 0), 4);
}

TYPED_TEST(KeyValueStoreTest, FlushSucceeds) {
    this->store_->SetInt("a", 1);
    EXPECT_TRUE(this->store_->Flush());
    // By now nothing is pending, and that still counts as success.
    EXPECT_TRUE(this->store_->Flush());
}

}  // namespace

/*
 * Checks how WebStore keeps values as text in a browser's storage: what it encodes decodes
 * unchanged, a damaged line costs only itself, and tabs over one storage merge their saves. Apart
 * from the round trip, the tests put stores over a SharedStorage with OpenTab, and each store
 * reaches it through a Tab of its own. Changes reach the storage on Flush, so a test proves a save
 * by opening another store afterwards. The SharedStorage must outlive its stores, as a Tab holds
 * only a reference to it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/backends/web/WebStore.h"

namespace {

using engine::StoreStorage;
using engine::WebStore;
using Status = StoreStorage::Status;

// The page's storage as the tabs of one browser share it: named texts, and what the browser answers.
struct SharedStorage {
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> entries;
    Status answer = Status::Ok;
    // Counts only writes that were stored.
    int writes = 0;
};

class Tab : public StoreStorage {
public:
    explicit Tab(SharedStorage& shared) : shared_(shared) {}
    Status Read(std::string_view name, std::optional<std::string>& text) override {
        // Full storage can still be read, so only Refused stops a read.
        if (shared_.answer == Status::Refused) return Status::Refused;
        auto it = shared_.entries.find(name);
        // A missing entry is still Ok, with no text: that keeps it apart from a refusal and from
        // an entry that holds an empty text.
        text = it == shared_.entries.end() ? std::nullopt : std::optional<std::string>(it->second);
        return Status::Ok;
    }
    Status Write(std::string_view name, std::string_view text) override {
        // Returns before touching entries or the count, so a failed write leaves the shared state
        // as it was.
        if (shared_.answer != Status::Ok) return shared_.answer;
        shared_.entries[std::string(name)] = std::string(text);
        ++shared_.writes;
        return Status::Ok;
    }

private:
    SharedStorage& shared_;
};

std::unique_ptr<WebStore> OpenTab(SharedStorage& shared) {
    auto store = std::make_unique<WebStore>(std::make_unique<Tab>(shared));
    // Marks the keys whose saved value must not drop when tabs merge: unlockedLevels and whatever
    // starts with best_. Other keys, such as quality, may go down as well as up.
    store->SetRisingKeys([](std::string_view key) { return key == "unlockedLevels" || key.starts_with("best_"); });
    return store;
}

TEST(WebStoreText, EveryValueComesBackAsItWasAndTheTextStaysPlainAscii) {
    engine::MemoryStore::Values values;
    values["int max"] = 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int, so its negation would
    // not be an int either.
    values["int min"] = -2147483647 - 1;
    values["float"] = 0.1f;
    // Below the smallest normal float (about 1.18e-38), so it also tests a subnormal number.
    values["tiny"] = 1e-38f;
    // The explicit length carries the string past its zero byte, where a plain literal would end.
    values["text"] = std::string("a b\\c\nd\te\0f\xff\xc3\xa9", 13);
    values["empty"] = std::string();
    values[std::string("key\nwith\0odd bytes", 18)] = 7;
    const std::string text = WebStore::Encode(values);
    for (char c : text) {
        // Without the cast, bytes from 0x80 up could be negative and the message would print them
        // so.
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (u >= 0x20 && u < 0x7f)) << "byte " << int(u);
    }
    const WebStore::Decoded back = WebStore::Decode(text);
    EXPECT_TRUE(back.recognised);
    EXPECT_EQ(back.badLines, 0);
    EXPECT_EQ(back.values, values);
}

TEST(WebStoreText, AnUnreadableLineReadsAsItsDefaultAndTheRestIsKept) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"i big 2147483648", "an int out of range"},     {"i word twelve", "an int that is no number"},
        {"f nan nan", "a float that is not a number"}, {"f inf inf", "an infinite float"},
        {"x what 1", "a kind that does not exist"},     {"s bad \\x4", "a cut escape"},
        {"s bad \\q41", "an escape of another kind"},  {"i novalue", "no value"},
        {"i  5", "an empty key"},
    };
    for (const Case& c : cases) {
        // The bad line sits between two good ones, so the checks show that reading goes on after
        // it as well as before it.
        const std::string text = std::string("skyrail-store 1\ni before 1\n") + c.line + "\ni after 2\n";
        SharedStorage shared;
        shared.entries[std::string(WebStore::kEntry)] = text;
        auto store = OpenTab(shared);
        EXPECT_EQ(store->GetInt("before", 0), 1) << c.why;
        EXPECT_EQ(store->GetInt("after", 0), 2) << c.why;
        // The keys big, nan and bad are each in the text only in their own cases; in the others
        // the default comes back because the key is absent.
        EXPECT_EQ(store->GetInt("big", -1), -1) << c.why;
        EXPECT_EQ(store->GetFloat("nan", -1.f), -1.f) << c.why;
        EXPECT_EQ(store->GetString("bad", "default"), "default") << c.why;
        EXPECT_EQ(WebStore::Decode(text).badLines, 1) << c.why;
    }
}

// The text lacks the "skyrail-store 1" line that opens a save, so none of it is read as values,
// but it is kept whole under another entry. The next flush can then replace the main entry without
// losing it.
TEST(WebStoreText, ATextThatIsNoSaveIsSetAsideAndTheGameStartsAfresh) {
    SharedStorage shared;
    shared.entries[std::string(WebStore::kEntry)] = "{\"unlockedLevels\": 40}";
    auto store = OpenTab(shared);
    EXPECT_FALSE(store->HasKey("unlockedLevels"));
    EXPECT_EQ(shared.entries[std::string(WebStore::kSetAsideKey)], "{\"unlockedLevels\": 40}");
    store->SetInt("quality", 2);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(OpenTab(shared)->GetInt("quality", 0), 2);
}

TEST(WebStoreTabs, TwoTabsNeverLowerEachOthersProgressNorUndoEachOthersSettings) {
    SharedStorage shared;
    auto first = OpenTab(shared);
    auto second = OpenTab(shared);  // opened before the first one made any progress

    first->SetInt("unlockedLevels", 3);
    first->SetFloat("musicVolume", 0.25f);
    ASSERT_TRUE(first->Flush());

    // The second tab still holds the old progress and saves a change of its own, then lower progress.
    second->SetInt("quality", 1);
    // Storage now holds 3 unlocked levels and the first tab's volume, neither of which this tab
    // had when it opened. The flush must add quality and leave both in place.
    ASSERT_TRUE(second->Flush());
    EXPECT_EQ(second->GetInt("unlockedLevels", 0), 3) << "the other tab's progress is taken up";
    // Lower than the stored 3, so the merge has to keep 3.
    second->SetInt("unlockedLevels", 1);
    second->SetInt("best_0", 500);
    ASSERT_TRUE(second->Flush());

    // This tab has not seen the 500 the second one saved. Its 300 is a rise from its own view, yet
    // the stored 500 must win.
    first->SetInt("best_0", 300);
    ASSERT_TRUE(first->Flush());

    auto reloaded = OpenTab(shared);
    EXPECT_EQ(reloaded->GetInt("unlockedLevels", 0), 3);
    EXPECT_EQ(reloaded->GetInt("best_0", 0), 500);
    EXPECT_EQ(reloaded->GetFloat("musicVolume", 1.f), 0.25f) << "a setting the other tab did not touch";
    EXPECT_EQ(reloaded->GetInt("quality", 0), 1);
}

TEST(WebStoreTabs, DeleteAllLowersProgressAndDeletedKeysStayDeleted) {
    SharedStorage shared;
    auto store = OpenTab(shared);
    store->SetInt("unlockedLevels", 9);
    store->SetInt("gone", 1);
    ASSERT_TRUE(store->Flush());
    // Storage still holds gone = 1 at this point, so a merge that only added keys would bring it
    // back.
    store->DeleteKey("gone");
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(OpenTab(shared)->HasKey("gone"));

    // The one way down for a rising key: after DeleteAll the 2 is saved as it is, although 9 was
    // stored, where a plain SetInt would have kept 9.
    store->DeleteAll();
    store->SetInt("unlockedLevels", 2);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(OpenTab(shared)->GetInt("unlockedLevels", 0), 2);
}

TEST(WebStoreProblems, RefusedOrFullStoragePlaysOnSaysWhyAndSavesOnceItCan) {
    struct Case {
        Status answer;
        const char* says;
    };
    // With Refused the read on opening fails too; with Full it succeeds and finds nothing, and
    // only the write fails.
    for (const Case& c : {Case{Status::Refused, "does not let the page keep data"}, Case{Status::Full, "is full"}}) {
        SharedStorage shared;
        shared.answer = c.answer;
        auto store = OpenTab(shared);
        store->SetInt("unlockedLevels", 4);
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(store->GetInt("unlockedLevels", 0), 4) << "the session keeps what it has";
        EXPECT_NE(store->SaveProblem().find(c.says), std::string::npos) << store->SaveProblem();
        EXPECT_EQ(shared.writes, 0);

        // No value is set again before this flush, so it can save the 4 only if the failed one
        // left the change pending. Success also clears the problem text.
        shared.answer = Status::Ok;
        EXPECT_TRUE(store->Flush()) << "the change waited for the next flush";
        EXPECT_EQ(store->SaveProblem(), "");
        EXPECT_EQ(OpenTab(shared)->GetInt("unlockedLevels", 0), 4);
    }
}

}  // namespace

// The power-up buttons: stock, the shared cooldown with its dials and dimming, the count labels, the keys,
// and the store page's counts.
#include <array>
#include <functional>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsManager.h"
#include "game/powerups/PowerUpKeys.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpsCount.h"
#include "tests/game_powerups/PowerUpsWorld.h"

namespace game_powerups_test {
namespace {

using skyrail::PowerUpManager;
using skyrail::SettingsManager;

// Builds a five-button panel by hand in a test world, then drives it with direct PowerUp calls,
// key and gamepad state, and stepped frames. MakeManager writes the stock to the settings store
// first, registers templates that count their own creation, and wires the widgets before the first
// frame. The tests then compare the stored count, the label, the number of creations and the
// cooldown, which have to agree after a press. The last test uses the plain world instead, for the
// store page's counter.
class PowerUpButtons : public PowerUpsWorld {
public:
    // Five buttons, each with an image, a label and a cooldown dial, and templates that count what the
    // robot creates. `stock` is stored first (a negative entry stores nothing).
    void MakeManager(std::array<int, 5> stock) {
        for (int i = 0; i < 5; ++i) {
            // Skipping the write leaves the id without an entry, which is a different case from a
            // stored 0.
            if (stock[static_cast<size_t>(i)] >= 0)
                SettingsManager::SetPowerUpCount(PowerUpManager::PowerUpId(i), stock[static_cast<size_t>(i)]);
            // The builder runs each time the robot creates this power-up, so created[i] counts
            // uses that really went through.
            world.RegisterTemplate(std::string(Player::kPowerUpPaths[i]),
                                   [this, i](GameObject&) { ++created[static_cast<size_t>(i)]; });
        }
        GameObject& panel = world.CreateObject("PowerUps");
        manager = &panel.AddComponent<PowerUpManager>();
        // The four lists are parallel: position i in each belongs to button i, so one pass fills
        // them all in the same order.
        for (int i = 0; i < 5; ++i) {
            GameObject& button = panel.AddChild("Button" + std::to_string(i));
            manager->powerUpsObj.push_back(&button);
            manager->imgPowerUps.push_back(&button.AddChild("Icon").AddComponent<engine::Image>());
            manager->textPowerUpsCount.push_back(&button.AddChild("Count").AddComponent<engine::Text>());
            manager->cooldownTimeViewer.push_back(&button.AddChild("Dial").AddComponent<engine::Image>());
        }
        // The first frame reads the stock and shows or hides the buttons, so the lists have to be
        // full by now.
        Step();
    }
    PowerUpManager& Manager() { return *manager; }
    // The case lambdas in PressesThatChangeNothing get the fixture as a plain PowerUpButtons
    // reference and reach the game through this.
    skyrail::GameManager& Game() { return *game; }
    bool Shown(int i) const { return manager->powerUpsObj[static_cast<size_t>(i)]->ActiveSelf(); }
    std::string Label(int i) const { return manager->textPowerUpsCount[static_cast<size_t>(i)]->String(); }
    // Reads the settings store rather than the manager's own list, so a use that was not saved
    // would show.
    int Stock(int i) const { return SettingsManager::GetPowerUpCount(PowerUpManager::PowerUpId(i)); }
    float IconAlpha(int i) const { return manager->imgPowerUps[static_cast<size_t>(i)]->GetColor().a; }

    PowerUpManager* manager = nullptr;
    // Counts for the whole test; calling MakeManager again does not reset them.
    std::array<int, 5> created{};
};

TEST(PowerUpIds, AreBuiltFromTheIndex) {
    // The index starts at 0 and the number in the id at 1, so index 4 gives "05_powerup".
    EXPECT_EQ(PowerUpManager::PowerUpId(0), "01_powerup");
    EXPECT_EQ(PowerUpManager::PowerUpId(4), "05_powerup");
}

TEST(PowerUpCountText, PutsAZeroBeforeASingleDigit) {
    // 9 and 10 sit on either side of the padding limit; 123 shows that two digits are a minimum
    // width, not a cut.
    const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {11, "11"}, {123, "123"}};
    for (auto [count, text] : cases) EXPECT_EQ(PowerUpManager::CountText(count), text) << count;
}

TEST_F(PowerUpButtons, FirstFrameHidesEmptyButtonsAndLabelsTheOthers) {
    MakeManager({12, 0, -1, 9, 1});  // index 2 has no stored entry at all
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Label(0), "12");
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(Label(3), "09");
    EXPECT_EQ(Label(4), "01");
    // The missing entry at index 2 is read as 0, the same as the stored 0 at index 1.
    EXPECT_EQ(manager->powerUpCountList, (std::vector<int>{12, 0, 0, 9, 1}));
}

TEST_F(PowerUpButtons, TheLastUnitCreatesThePowerUpStoresZeroAndHidesTheButton) {
    MakeManager({0, 0, 1, 0, 0});
    manager->PowerUp(2);
    // No frame is stepped after the press, so PowerUp itself has to create, store, relabel and
    // hide before it returns.
    EXPECT_EQ(created[2], 1);
    EXPECT_EQ(Stock(2), 0);
    EXPECT_EQ(Label(2), "00");
    EXPECT_FALSE(Shown(2));
}

TEST_F(PowerUpButtons, EachUseCountsDownFromTheStore) {
    MakeManager({12, 0, 0, 0, 0});
    manager->PowerUp(0);
    EXPECT_EQ(Label(0), "11");
    EXPECT_EQ(Stock(0), 11);
    // The store, not the count read at the start, decides: a unit spent elsewhere is gone here too.
    SettingsManager::SetPowerUpCount(PowerUpManager::PowerUpId(0), 10);
    // The first press started the shared cooldown, which would refuse the second one.
    manager->cooldownTime = 0.f;
    manager->PowerUp(0);
    // 10 in the store less 1 gives "09"; counting on from the manager's earlier 11 would give
    // "10".
    EXPECT_EQ(Label(0), "09");
    EXPECT_EQ(created[0], 2);
}

TEST_F(PowerUpButtons, PressesThatChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(PowerUpButtons&)> setUp;
        int index;
    };
    // Each entry breaks one condition and leaves the others good, so a refused press points to
    // that condition alone.
    const Case cases[] = {
        {"stock 0 in the store", [](PowerUpButtons&) { SettingsManager::SetPowerUpCount("02_powerup", 0); }, 1},
        {"an index past the last", [](PowerUpButtons&) {}, 5},
        {"a negative index", [](PowerUpButtons&) {}, -1},
        {"a dead robot", [](PowerUpButtons&) { Player::alive = false; }, 1},
        {"the level is over", [](PowerUpButtons& t) { t.Game().gameRunning = false; }, 1},
        {"during the cooldown", [](PowerUpButtons& t) { t.Manager().cooldownTime = 0.01f; }, 1},
    };
    for (const Case& c : cases) {
        MakeManager({3, 3, 3, 3, 3});
        // The two flags outlive a round: without resetting them, the dead robot would also block
        // the cases after it and hide what they check.
        Player::alive = true;
        game->gameRunning = true;
        c.setUp(*this);
        // Taken after setUp, because some cases change the cooldown or the stock themselves.
        const float cooldown = manager->cooldownTime;
        std::array<int, 5> stock;
        for (int i = 0; i < 5; ++i) stock[static_cast<size_t>(i)] = Stock(i);
        manager->PowerUp(c.index);
        EXPECT_EQ(created, (std::array<int, 5>{})) << c.what;
        EXPECT_EQ(manager->cooldownTime, cooldown) << c.what;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Stock(i), stock[static_cast<size_t>(i)]) << c.what;
        // Holds for the empty-store case too: the refused press leaves the label at the count read
        // on the first frame.
        EXPECT_EQ(Label(1), "03") << c.what;
        world.Destroy(&manager->gameObject());
        Step();
    }
}

TEST_F(PowerUpButtons, OneCooldownForAllButtonsWithDialsAndDimming) {
    MakeManager({2, 2, 0, 0, 0});
    manager->PowerUp(0);
    EXPECT_FLOAT_EQ(manager->cooldownTime, 21.f);
    EXPECT_FLOAT_EQ(IconAlpha(0), 0.5f);
    // Button 1 was not pressed, but it dims as well because the cooldown is shared.
    EXPECT_FLOAT_EQ(IconAlpha(1), 0.5f);
    EXPECT_FLOAT_EQ(manager->textPowerUpsCount[1]->GetColor().a, 0.5f);

    manager->PowerUp(1);  // another button within the 21 s: nothing
    EXPECT_EQ(created[1], 0);
    EXPECT_EQ(Stock(1), 2);

    StepSeconds(10.5f);
    // 10.5 of 21 seconds are left, so the dial is half full; the tolerance absorbs rounding summed
    // over many frames.
    EXPECT_NEAR(manager->cooldownTimeViewer[0]->FillAmount(), 0.5f, 1e-4f);
    // Button 4 has no stock and is hidden, yet its dial runs with the others.
    EXPECT_NEAR(manager->cooldownTimeViewer[4]->FillAmount(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(IconAlpha(1), 0.5f);

    StepSeconds(10.5f);  // the cooldown has just reached 0: the dials are empty, the next press is taken
    EXPECT_LE(manager->cooldownTime, 0.f);
    EXPECT_FLOAT_EQ(manager->cooldownTimeViewer[1]->FillAmount(), 0.f);
    manager->PowerUp(1);
    EXPECT_EQ(created[1], 1);

    // The press just above started a new cooldown. The full alpha comes back in the frame update,
    // hence the step.
    manager->cooldownTime = 0.f;
    Step();
    EXPECT_FLOAT_EQ(IconAlpha(0), 1.f);
    EXPECT_FLOAT_EQ(manager->textPowerUpsCount[0]->GetColor().a, 1.f);
}

TEST_F(PowerUpButtons, AFullyTransparentFirstImageKeepsItsLook) {
    MakeManager({2, 0, 0, 0, 0});
    // With no cooldown running, a frame would normally bring the icon back to full alpha; an alpha
    // of 0 has to survive that.
    manager->imgPowerUps[0]->SetColor(engine::Color(1.f, 1.f, 1.f, 0.f));  // the HUD faded it out
    Step();
    EXPECT_FLOAT_EQ(IconAlpha(0), 0.f);
}

TEST_F(PowerUpButtons, KeysOneToFivePressTheButtonsExceptWhilePaused) {
    MakeManager({0, 0, 4, 0, 0});
    auto& keys = manager->gameObject().AddComponent<skyrail::PowerUpKeys>();
    keys.manager = manager;
    world.time().timeScale = 0.f;
    world.input().SetKey(engine::Key::Num3, true);
    Step();
    EXPECT_EQ(created[2], 0);
    // Released for a frame while still paused, so that the next key-down counts as a new press.
    world.input().SetKey(engine::Key::Num3, false);
    Step();
    world.time().timeScale = 1.f;
    world.input().SetKey(engine::Key::Num3, true);
    Step();
    EXPECT_EQ(created[2], 1);
    EXPECT_EQ(Stock(2), 3);
}

TEST_F(PowerUpButtons, ShoulderButtonsCycleThroughTheStockedPowerUpsAndUseTheSelectedOne) {
    MakeManager({0, 3, 0, 2, 1});
    auto& keys = manager->gameObject().AddComponent<skyrail::PowerUpKeys>();
    keys.manager = manager;
    GameObject& frame = manager->gameObject().AddChild("Frame");
    keys.selectionFrame = &frame;
    // One frame down and one frame up, so every call is a separate press.
    auto press = [this](engine::GamepadButton b) {
        world.input().SetGamepadButton(b, true);
        Step();
        world.input().SetGamepadButton(b, false);
        Step();
    };
    Step();
    EXPECT_FALSE(frame.ActiveSelf());  // no controller: no selection frame
    world.input().SetGamepadCount(1);
    Step();
    EXPECT_EQ(keys.selected, 1);  // the first one in stock
    EXPECT_TRUE(frame.ActiveSelf());
    // The frame is moved under the selected button in the hierarchy.
    EXPECT_EQ(frame.transform().Parent(), &manager->powerUpsObj[1]->transform());
    press(engine::GamepadButton::LeftShoulder);
    EXPECT_EQ(keys.selected, 3);  // past the empty one
    // The stocked indices are 1, 3 and 4, so these two presses go from 3 to 4 and then wrap to 1.
    press(engine::GamepadButton::LeftShoulder);
    press(engine::GamepadButton::LeftShoulder);
    EXPECT_EQ(keys.selected, 1);  // round again
    press(engine::GamepadButton::LeftShoulder);
    press(engine::GamepadButton::LeftShoulder);
    EXPECT_EQ(keys.selected, 4);
    press(engine::GamepadButton::RightShoulder);
    EXPECT_EQ(created[4], 1);
    EXPECT_EQ(Stock(4), 0);
    // Index 4 ran out, and the search for the next stocked one wraps past the empty 0 to 1.
    EXPECT_EQ(keys.selected, 1);  // the used-up one left the selection
    press(engine::GamepadButton::RightShoulder);
    // Index 1 still has 3 units, so only the cooldown started by index 4 refuses this press.
    EXPECT_EQ(created[1], 0);  // cooling down
}

TEST_F(PowerUpsWorld, StorePageShowsPlainCounts) {
    SettingsManager::SetPowerUpCount("01_powerup", 7);
    SettingsManager::SetPowerUpCount("05_powerup", 12);
    std::vector<engine::Text*> labels;
    {
        // As a page builder makes it: the labels are wired before the counter wakes.
        engine::World::BuildScope scope(world);
        GameObject& page = world.CreateObject("Store");
        auto& counts = page.AddComponent<skyrail::PowerUpsCount>();
        for (int i = 0; i < 5; ++i) {
            labels.push_back(&page.AddChild("Count" + std::to_string(i)).AddComponent<engine::Text>());
            counts.listTexts.push_back(labels.back());
        }
    }
    // No frame is stepped: the labels are filled by the time the build scope has closed. Unlike
    // the panel's "07", the count has no leading zero.
    EXPECT_EQ(labels[0]->String(), "7");
    // Nothing was stored for this id, and the page shows 0 rather than an empty label.
    EXPECT_EQ(labels[1]->String(), "0");
    EXPECT_EQ(labels[4]->String(), "12");
}

}  // namespace
}  // namespace game_powerups_test

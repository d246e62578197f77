// The robot's health bar as a player reads it: every hurt flashes it and leaves the part lost trailing
// behind the bar, shrinking; the name under it is the player's when one is known, else nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "HudWorld.h"
#include "game/hud/GamesService.h"
#include "tests/support/ScopedEnv.h"

using skyrail::HudManager;
using skyrail::Player;

namespace game_hud_test {
namespace {

class HealthBar : public HudWorld {
protected:
    // A started HUD with the flash and icon images, and the robot alive in a running level.
    void MakeBar() {
        MakeLevel();
        MakeHud();
        flash = &hudObject->AddChild("Flash").AddComponent<engine::Image>();
        icon = &hudObject->AddChild("Icon").AddComponent<engine::Image>();
        icon->SetColor(engine::Color(1.f, 0.3f, 0.35f, 1.f));
        hud->imgHealthFlash = flash;
        hud->imgHealthIcon = icon;
        Step();
        Player::alive = true;
    }
    float LostPart() { return hud->imgSecondHealthBar->FillAmount() - hud->imgHealthBar->FillAmount(); }

    engine::Image* flash = nullptr;
    engine::Image* icon = nullptr;
};

struct HurtCase {
    const char* name;
    void (*hurt)(Player&);
};

class HealthBarHurts : public HealthBar, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(HealthBarHurts, FlashTheBarAndLeaveTheLostPartToShrink) {
    MakeBar();
    EXPECT_EQ(flash->GetColor().a, 0.f) << "no flash before a hurt";
    GetParam().hurt(*player);  // 50 of 150
    Step();
    EXPECT_GT(flash->GetColor().a, 0.5f);
    EXPECT_GT(icon->GetColor().g, 0.8f) << "the heart lights up white";
    Step(3);
    const float early = LostPart();
    EXPECT_GT(early, 0.05f) << "the part lost shows behind the bar";
    // The flash is gone after its time, the heart back to its colour; the lost part keeps shrinking to none.
    Step(static_cast<int>(HudManager::kHealthFlashSeconds / kFrame) + 1);
    EXPECT_EQ(flash->GetColor().a, 0.f);
    EXPECT_EQ(icon->GetColor(), engine::Color(1.f, 0.3f, 0.35f, 1.f));
    float last = LostPart();
    EXPECT_GT(last, 0.f);
    for (int i = 0; i < 60 && last > 0.f; ++i) {
        Step(2);
        EXPECT_LE(LostPart(), last);
        last = LostPart();
    }
    EXPECT_FLOAT_EQ(LostPart(), 0.f);
    EXPECT_NEAR(hud->imgHealthBar->FillAmount(), 100.f / 150.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    RobotOrCity, HealthBarHurts,
    ::testing::Values(HurtCase{"AShotOnTheRobot", [](Player& p) { p.ReceiveDamageFrom(50.f, {10.f, 5.f, 0.f}); }},
                      HurtCase{"AnAsteroidOnTheCity", [](Player& p) { p.ReceiveCityDamage(50.f, {0.f, 0.f, 30.f}); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HealthBar, ASecondHurtLightsTheFlashAgain) {
    MakeBar();
    player->ReceiveDamage(10.f);
    Step(static_cast<int>(HudManager::kHealthFlashSeconds / kFrame) + 2);
    ASSERT_EQ(hud->HealthFlash(), 0.f);
    player->ReceiveDamage(10.f);
    Step();
    EXPECT_GT(hud->HealthFlash(), 0.9f);
}

using test_support::ScopedEnv;

struct NameCase {
    const char* name;
    std::optional<std::string> user;
    std::optional<std::string> logname;
    std::string shown;
};

class PlayerNames : public HudWorld, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PlayerNames, UnderTheBarIsTheKnownNameOrNothing) {
    const NameCase& c = GetParam();
    ScopedEnv user("USER", c.user);
    ScopedEnv logname("LOGNAME", c.logname);
    MakeLevel();
    MakeHud();  // its label starts with a text of its own
    Step();
    EXPECT_EQ(hud->textUsername->String(), c.shown);
}

// A name typed in the options stands under the bar, whatever the account says.
TEST_F(HudWorld, UnderTheBarIsTheNameThePlayerChose) {
    ScopedEnv user("USER", "ada");
    skyrail::SettingsManager::SetPlayerName("Zo\xc3\xab");
    MakeLevel();
    MakeHud();
    Step();
    EXPECT_EQ(hud->textUsername->String(), "Zo\xc3\xab");
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, PlayerNames,
    ::testing::Values(NameCase{"TheUser", "ada", "root", "ada"}, NameCase{"TheLogName", std::nullopt, "bo", "bo"},
                      NameCase{"NoNameAtAll", std::nullopt, std::nullopt, ""},
                      NameCase{"EmptyNames", "", "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game_hud_test

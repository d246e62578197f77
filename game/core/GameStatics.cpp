/*
 * Wipes the state that would otherwise carry over from one world to the next, one plain assignment
 * or Clear per static, grouped by subsystem. Manager references are only emptied here; nothing in
 * Reset destroys the objects they pointed to. The start values are written out by hand rather than
 * read from the classes, so a changed initialiser in a header has to be changed here as well.
 */
#include "game/core/GameStatics.h"

#include "game/bosses/SentinelBossManager.h"
#include "game/core/AnimationManager.h"
#include "game/core/CameraManager.h"
#include "game/core/FadeTransition.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"
#include "game/effects/ScorePopups.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/WaveData.h"
#include "game/hud/HintsManager.h"
#include "game/hud/HudManager.h"
#include "game/menu/MuteKey.h"
#include "game/menu/ShowInfoWindow.h"
#include "game/menu/SubPage.h"
#include "game/menu/ToggleStoreColorsManager.h"
#include "game/platform/AdManager.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"

namespace skyrail {

void GameStatics::Reset() {
    // The frame of a level run (subsystem 1).
    GameManager::instance = nullptr;
    AnimationManager::instance = nullptr;
    CameraManager::SetInstance(nullptr);
    SoundManager::instance = nullptr;
    LoadingManager::gameType = LoadingManager::GameType::MENU;
    FadeTransition::instance = nullptr;
    FadeTransition::onDoneFadeOUT.Clear();
    FadeTransition::onDoneFadeIN.Clear();
    // These four values repeat the initialisers in FadeTransition.h: a clear black image, heading
    // for opacity 0 at speed 2, with no fade just started.
    FadeTransition::color = engine::Color(0.f, 0.f, 0.f, 0.f);
    FadeTransition::alphaTarget = 0.f;
    FadeTransition::_speed = 2.f;
    FadeTransition::start = false;
    // The subscribers go first, so neither setter below can reach a listener from an earlier world
    // through this event.
    SettingsManager::OnVolumeUpdated.Clear();
    SettingsManager::SetStore(nullptr);
    SettingsManager::SetVolumeFade(1.f);

    // The robot and its controls.
    Player::instance = nullptr;
    Player::alive = false;
    Player::OnPlayerDead.Clear();
    Player::OnHurt.Clear();
    InputManager::instance = nullptr;
    SimpleShot::launched = 0;

    // Waves, enemies and bosses.
    AsteroidSpawner::onSpawnChanged.Clear();
    WaveData::SetUnusableLevel({});
    SentinelBossManager::instance = nullptr;

    // The HUD, the score pop-ups and the menus.
    HudManager::instance = nullptr;
    HudManager::OnGameFinished.Clear();
    HudManager::OnVolumeUpdatedInGame.Clear();
    HintsManager::instance = nullptr;
    ScorePopups::OnScored.Clear();
    ToggleStoreColorsManager::SetInstance(nullptr);
    SubPage::current = nullptr;
    // All 64 bits set gives the largest value, which a frame count does not reach in practice; 0
    // could equal a real early frame number.
    SubPage::closedInFrame_ = ~std::uint64_t{0};
    SubPage::closedIn_ = nullptr;
    MuteKey::muted_ = false;
    ShowInfoWindow::giftOwed_ = false;
    ShowInfoWindow::framesSinceRead_ = 0;

    // The platform bridges.
    AdManager::instance = nullptr;
    AdManager::OnRewardedFinished.Clear();
}

}  // namespace skyrail

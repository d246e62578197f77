/*
 * Runs the menu scene: Awake subscribes to the fades and sliders, Start fills the controls from
 * SettingsManager, and the button handlers then switch windows, change options or leave for a
 * game. The marks are the only record of the open window, so ChangeLayout sets them together with
 * the animator's trigger. Volumes are stored as their sliders move, while the controller and the
 * quality wait for SaveOptions on the way from options to home. Starting a game goes through
 * FadeOut, whose tag comes back in OnDoneFadeOUT and selects the scene to load.
 */
#include "game/menu/MenuManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/FadeTransition.h"
#include "game/core/LoadingManager.h"
#include "game/core/Quality.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorManager.h"
#include "game/hud/GamesService.h"
#include "game/menu/BrowserLink.h"
#include "game/menu/PlayerColor.h"
#include "game/menu/ShowInfoWindow.h"
#include "game/menu/ToggleStoreColors.h"
#include "game/menu/ToggleStoreColorsManager.h"
#include "game/platform/AdManager.h"
#include "game/player/ControllerChoices.h"

namespace skyrail {

namespace {

// SetController walks the values 0 to 3 with this, so it must grow with the Controller enum.
constexpr int kControllerChoices = 4;
constexpr int kLowestQuality = static_cast<int>(Quality::VERY_LOW);
constexpr int kHighestQuality = static_cast<int>(Quality::VERY_HIGH);

}  // namespace

// --- Lifecycle ---------------------------------------------------------------------------------------------

void MenuManager::Awake() {
    // The time scale belongs to the world, not to this menu, so a value left by other code is put
    // back to normal.
    world().time().timeScale = 1.f;
    fadeOutDone_ =
        FadeTransition::onDoneFadeOUT.Subscribe([this](const std::string& tag) { OnDoneFadeOUT(tag); });
    // The end of the fade in needs no reaction.
    fadeInDone_ = FadeTransition::onDoneFadeIN.Subscribe([](const std::string&) {});
    // The subscriptions are kept in sliderChanges_ so that OnDestroy can end them; a slider that
    // is not set is left out.
    for (engine::Slider* slider : {sliderSound.Get(), sliderMusic.Get(), sliderSfx.Get()}) {
        if (slider)
            sliderChanges_.push_back(
                slider->onValueChanged.Subscribe([this](float) { ValueChangedOptions(); }));
    }
    // Looked up here because Start already needs it for SetPlayerColors.
    playerColor = world().FindComponent<PlayerColor>();
    world().time().timeScale = 1.f;
}

void MenuManager::Start() {
    FadeTransition::FadeIN(kFadeInSpeed, "");
    SettingsManager::SetJumpToBoss(0);
    SettingsManager::SetSaveScore(0);

    // Filling a slider can report a change, and ValueChangedOptions stores all three volumes at
    // once. Without this flag, setting the sound slider would write the music and effects sliders'
    // unfilled values over the stored ones.
    initializedSavedOptions = false;
    // Tilt stored on a device that has not been allowed to report it yet reads as the arrows until the
    // player taps tilt again.
    Controller shown = ControllerChoices::Usable(SettingsManager::Controller(), world().input());
    // This changes only the choice held by the menu. The stored scheme stays tilt until
    // SaveOptions runs.
    if (shown == Controller::ACCELEROMETER && !TiltAsk::TiltReady(world().input())) shown = Controller::ARROW;
    SetController(static_cast<int>(shown));
    if (sliderSound) sliderSound->SetValue(SettingsManager::SoundVolume());
    if (sliderMusic) sliderMusic->SetValue(SettingsManager::MusicVolume());
    if (sliderSfx) sliderSfx->SetValue(SettingsManager::SfxVolume());
    if (sliderQuality)
        sliderQuality->SetValue(static_cast<float>(static_cast<int>(SettingsManager::Quality())));
    initializedSavedOptions = true;
    if (textUsername) textUsername->SetString(GamesService::UserName());

    SetPlayerColors();
    // Reads the level from the slider, so it has to come after the slider was filled.
    ApplyQuality();

    // With the count at 0, three openings raise it to 1, 2 and 3; the fourth finds 3, sets it back
    // to 0 and asks for the video. Without an AdManager the count stays at 3, and the next opening
    // tries again.
    if (SettingsManager::IndexOnMenu() < kMenuOpeningsPerVideo) {
        SettingsManager::SetIndexOnMenu(SettingsManager::IndexOnMenu() + 1);
    } else if (AdManager* ads = AdManager::instance.Get()) {
        SettingsManager::SetIndexOnMenu(0);
        ads->ShowSkippedVideo();
    }

    // The rate window is asked before the first start is noted, so it never opens on the very first start;
    // a build without an address to rate the game at never asks.
    if (!rateUrl.empty() && SettingsManager::FirstTimeOnMenu() == 1 && SettingsManager::ShowRateWindow() >= 1 &&
        SettingsManager::UnlockedLevels() >= kRateFromUnlockedLevel) {
        SetTrigger(kRateIn);
        // The stored number is how many more times the window may open by itself: each opening
        // takes one, and Rate() sets it to 0.
        SettingsManager::SetShowRateWindow(SettingsManager::ShowRateWindow() - 1);
    }
    if (SettingsManager::FirstTimeOnMenu() == 0) {
        SettingsManager::SetFirstTimeOnMenu(1);
        ShowInfo();
    }
    world().time().timeScale = 1.f;
}

void MenuManager::Update() {
    ShowInfoWindow::SettleGift();
    // The device's answer to a tap on tilt can come in a later frame, so it is polled here and
    // then applied like any other choice.
    if (auto answer = tiltAsk_.Answer(world().input())) SetController(static_cast<int>(*answer));
    currentSkyboxRotation += kSkyTurnSpeed * world().DeltaTime();
    // At 2 degrees a second a full turn takes 180 seconds. The small overshoot past 360 is
    // dropped, not carried over.
    if (currentSkyboxRotation >= 360.f) currentSkyboxRotation = 0.f;
    if (skyboxMaterial) skyboxMaterial->SetFloat("_Rotation", currentSkyboxRotation);
}

// The fade events are static and outlive the menu, and the fade-out handler holds this object's
// pointer. It must be unsubscribed before the object is gone.
void MenuManager::OnDestroy() {
    fadeOutDone_.Reset();
    fadeInDone_.Reset();
    sliderChanges_.clear();
}

// --- Windows -----------------------------------------------------------------------------------------------

bool MenuManager::Shown(const engine::Ref<engine::GameObject>& object) {
    // A missing object counts as not shown, so a menu built without a leaderboard or a quit
    // question simply answers false.
    return object && object->ActiveSelf();
}

void MenuManager::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// ChangeLayout passes exactly one true, which keeps a single window marked open. The size tests
// allow for lists with fewer than two marks.
void MenuManager::SetMarks(bool home, bool options, bool store, bool play) {
    if (selectedImg.size() > 0) Show(selectedImg[0], home);
    if (selectedImg.size() > 1) Show(selectedImg[1], options);
    if (topTitle.size() > 0) Show(topTitle[0], store);
    if (topTitle.size() > 1) Show(topTitle[1], play);
}

int MenuManager::OpenWindow() const {
    // Should several marks be on, the first in this order wins: home, options, store, play.
    Window open = Window::DEFAULT;
    if (selectedImg.size() > 0 && Shown(selectedImg[0])) open = Window::HOME;
    else if (selectedImg.size() > 1 && Shown(selectedImg[1])) open = Window::OPTIONS;
    else if (topTitle.size() > 0 && Shown(topTitle[0])) open = Window::STORE;
    else if (topTitle.size() > 1 && Shown(topTitle[1])) open = Window::PLAY;
    return open == Window::DEFAULT ? -1 : static_cast<int>(open);
}

void MenuManager::ChangeLayout(int windowIndex) {
    PlayClick();
    // Read before the switch, because SetMarks turns the store's mark off.
    const bool storeOpen = IsOpen(Window::STORE);
    switch (static_cast<Window>(windowIndex)) {
        case Window::OPTIONS:
            if (storeOpen) SetPlayerColors();
            // The window is already open, so its opening animation is not triggered again.
            if (IsOpen(Window::OPTIONS)) return;
            SetMarks(false, true, false, false);
            SetTrigger(kOptionsIn);
            return;
        case Window::STORE:
            SetMarks(false, false, true, false);
            SetTrigger(kStoreIn);
            return;
        case Window::PLAY:
            SetMarks(false, false, false, true);
            SetTrigger(kPlayIn);
            return;
        case Window::HOME:
            // Leaving the store puts the stored colour set back on the robot, whatever the preview
            // was showing.
            if (storeOpen) SetPlayerColors();
            // Must come before SetMarks, which turns off the options mark this test reads.
            if (IsOpen(Window::OPTIONS)) SaveOptions();
            if (IsOpen(Window::HOME)) return;
            SetMarks(true, false, false, false);
            SetTrigger(kHomeIn);
            return;
        case Window::DEFAULT:
            return;
    }
    // Any other number only clicks.
}

// The click follows the master and effects volumes multiplied: 0.5 and 0.5 play it at 0.25. The
// music volume has no part in it.
void MenuManager::PlayClick() {
    if (audioSource && selectionClip)
        audioSource->PlayOneShot(selectionClip,
                                 SettingsManager::SoundVolume() * SettingsManager::SfxVolume());
}

void MenuManager::SetTrigger(std::string_view trigger) {
    if (anim) anim->SetTrigger(trigger);
}

// --- Options -----------------------------------------------------------------------------------------------

bool MenuManager::ControllerOffered(int index) const {
    // The index is checked first, so only a known number is cast to Controller and asked about.
    return ControllerChoices::IsKnown(index) &&
           ControllerChoices::IsOffered(static_cast<Controller>(index), world().input());
}

void MenuManager::SetController(int index) {
    if (!ControllerChoices::IsKnown(index)) {
        engine::Log::Error("There is no controller " + std::to_string(index) +
                           " (0 stick, 1 tilt, 2 arrows, 3 keys and mouse); the choice stays as it was.");
        return;
    }
    controller = static_cast<Controller>(index);
    // The slot in both lists is the Controller value. Either list may be shorter than four or have
    // empty entries; those slots are skipped.
    for (int i = 0; i < kControllerChoices; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (slot < pointerDownObj.size() && pointerDownObj[slot]) pointerDownObj[slot]->SetActive(i == index);
        if (slot < iconToggle.size() && iconToggle[slot])
            iconToggle[slot]->SetColor(i == index ? engine::Color::White() : engine::Color::Black());
    }
}

void MenuManager::ChooseController(int index) {
    // Tap() returning false means the choice has to wait for the device, and Update applies the
    // answer. An unknown number skips the tap and goes to SetController, which logs it and keeps
    // the old choice.
    if (ControllerChoices::IsKnown(index) && !tiltAsk_.Tap(static_cast<Controller>(index), world().input())) return;
    SetController(index);
}

void MenuManager::ValueChangedOptions() {
    if (!initializedSavedOptions) return;
    if (sliderSound) SettingsManager::SetSoundVolume(sliderSound->Value());
    if (sliderMusic) SettingsManager::SetMusicVolume(sliderMusic->Value());
    if (sliderSfx) SettingsManager::SetSfxVolume(sliderSfx->Value());
}

// Called only when home is chosen while the options are open. It stores the volumes once more,
// along with the controller and the quality, then applies the quality.
void MenuManager::SaveOptions() {
    SettingsManager::SetController(controller);
    if (sliderSound) SettingsManager::SetSoundVolume(sliderSound->Value());
    if (sliderMusic) SettingsManager::SetMusicVolume(sliderMusic->Value());
    if (sliderSfx) SettingsManager::SetSfxVolume(sliderSfx->Value());
    if (sliderQuality) SettingsManager::SetQuality(static_cast<Quality>(QualitySliderLevel()));
    ApplyQuality();
}

int MenuManager::QualitySliderLevel() const {
    // The cast drops the fraction, so 3.9 gives 3, and the clamp keeps the result a valid Quality.
    // The slider is used without a test here; both callers check it first.
    return engine::math::Clamp(static_cast<int>(sliderQuality->Value()), kLowestQuality, kHighestQuality);
}

void MenuManager::ApplyQuality() {
    if (!sliderQuality) return;
    const int level = QualitySliderLevel();
    // The level is set only when it differs, which spares a needless quality switch.
    if (world().QualityLevel() != level) world().SetQualityLevel(level);
}

// --- Colours -----------------------------------------------------------------------------------------------

void MenuManager::SetPlayerColors() {
    ToggleStoreColorsManager* sets = toggleStoreColorsManager.Get();
    // The reference set in the scene comes first; the manager's own instance is the fallback.
    if (!sets) sets = ToggleStoreColorsManager::Instance();
    if (!sets || !playerColor) return;
    const std::string chosen = SettingsManager::SelectedColor();
    for (const auto& set : sets->listToggeStoreColors) {
        // The first set whose Id matches the stored colour is used. With no match the robot keeps
        // the colours it has.
        if (set && set->toggle && set->Id() == chosen) {
            playerColor->ChangeColor(set->Colors());
            return;
        }
    }
}

// --- Info, rate, leaderboard, quit
// ---------------------------------------------------------------------------

void MenuManager::ShowInfo() {
    // The pages are passed one by one, so a page added to kInfoPages has to be added here too.
    if (showInfoWindow) showInfoWindow->ShowWindow({kInfoPages[0], kInfoPages[1], kInfoPages[2]});
}

void MenuManager::Rate() {
    // Done before the address is looked at, so the window stops coming back even in a build that
    // opens no browser.
    SettingsManager::SetShowRateWindow(0);
    SetTrigger(kHomeIn);
    Show(rateWindowObj, false);
    if (rateUrl.empty()) {
        engine::Log::Info("This build has no address for rating the game; no browser is opened.");
        return;
    }
    BrowserLink::Open(rateUrl);
}

// Leaves the stored number alone, so the window can come back on a later start while openings
// remain.
void MenuManager::CloseRate() {
    SetTrigger(kHomeIn);
    Show(rateWindowObj, false);
}

bool MenuManager::RateWindowOpen() const {
    return Shown(rateWindowObj);
}

void MenuManager::LeaderboardUI() {
    PlayClick();
    Show(leaderboardObj, true);
}

void MenuManager::CloseLeaderboard() {
    PlayClick();
    Show(leaderboardObj, false);
}

bool MenuManager::LeaderboardOpen() const {
    return Shown(leaderboardObj);
}

void MenuManager::AskQuit() {
    PlayClick();
    Show(quitQuestionObj, true);
}

void MenuManager::CancelQuit() {
    PlayClick();
    Show(quitQuestionObj, false);
}

bool MenuManager::QuitQuestionOpen() const {
    return Shown(quitQuestionObj);
}

void MenuManager::QuitGame() {
    engine::Log::Info("Leaving the game from the menu.");
    world().Quit();
}

// --- Play --------------------------------------------------------------------------------------------------

void MenuManager::FadeOut(const char* tag) {
    // Nothing in this class clears leaving_ again, so a second press during the fade cannot start
    // another one or change its tag. MenuKeys also stops listening once it is set.
    if (leaving_) return;
    leaving_ = true;
    FadeTransition::FadeOUT(kFadeOutSpeed, tag);
}

void MenuManager::PlayChallenge() {
    FadeOut(kChallengeTag);
}

void MenuManager::PlaySurvivor() {
    // A run in the city the selection screen shows, when that city is open.
    const int city = SettingsManager::SelectedCity();
    // Cities count from 0: with UnlockedCitys() at 1, cities 0 and 1 pass. A locked city returns
    // before the click, the new run and the fade.
    if (city > SettingsManager::UnlockedCitys()) return;
    PlayClick();
    // The run is set up before the fade, so it is in place when the scene loads at the fade's end.
    SurvivorManager::NewRun(city);
    FadeOut(kSurvivorTag);
}

void MenuManager::PlayEvent() {
    FadeOut(kEventTag);
}

// Runs when the fade out has ended, so the scene changes behind a faded screen. The tag is
// compared by its text, and it must be one that FadeOut was given.
void MenuManager::OnDoneFadeOUT(const std::string& tag) {
    if (tag == kChallengeTag) LoadingManager::LoadScene(world(), LoadingManager::GameType::CHALLENGE);
    if (tag == kSurvivorTag) LoadingManager::LoadScene(world(), LoadingManager::GameType::SURVIVOR);
}

}  // namespace skyrail

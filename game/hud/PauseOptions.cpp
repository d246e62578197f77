#include "game/hud/PauseOptions.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/SettingsManager.h"
#include "game/hud/HudManager.h"
#include "game/player/ControllerChoices.h"
#include "game/player/InputManager.h"

namespace skyrail {

namespace {

constexpr int kLowestQuality = static_cast<int>(Quality::VERY_LOW);
constexpr int kHighestQuality = static_cast<int>(Quality::VERY_HIGH);

// The controller buttons of the options: joystick, tilt, arrows, keys and mouse.
constexpr int kControllerButtons = 4;

bool IsController(int index) {
    return ControllerChoices::IsKnown(index);
}

void UseController(Controller controller) {
    if (InputManager::instance)
        InputManager::instance->controllerType = static_cast<InputManager::ControllerType>(controller);
}

}  // namespace

void PauseOptions::Load() {
    engine::World& world = hud_.world();
    Controller stored = SettingsManager::Controller();
    bool notOffered = false;
    if (!IsController(static_cast<int>(stored))) {
        engine::Log::Warning("The stored controller " + std::to_string(static_cast<int>(stored)) +
                             " is unknown; the arrow buttons are used.");
        stored = Controller::ARROW;
    } else if (!ControllerChoices::IsOffered(stored, world.input()) ||
               (stored == Controller::ACCELEROMETER && !TiltAsk::TiltReady(world.input()))) {
        // A choice this device cannot use (tilt without a sensor): the arrows, which work everywhere.
        engine::Log::Info("The stored controller cannot be used on this device; the arrow buttons are used.");
        stored = Controller::ARROW;
        notOffered = true;
    }
    hud_.controller = stored;
    UseController(hud_.controller);
    SetController(static_cast<int>(hud_.controller));
    keepStoredController_ = notOffered;
    if (hud_.sliderSound) hud_.sliderSound->SetValueWithoutNotify(SettingsManager::SoundVolume());
    if (hud_.sliderMusic) hud_.sliderMusic->SetValueWithoutNotify(SettingsManager::MusicVolume());
    if (hud_.sliderSfx) hud_.sliderSfx->SetValueWithoutNotify(SettingsManager::SfxVolume());
    if (hud_.sliderQuality)
        hud_.sliderQuality->SetValueWithoutNotify(
            static_cast<float>(static_cast<int>(SettingsManager::Quality())));
    SetQuality();
    if (InputManager::instance) InputManager::instance->Init();
}

void PauseOptions::Save() {
    // A stored choice this device cannot use (tilt from a phone) is kept until the player picks another: it
    // only reads as the arrows here.
    if (!keepStoredController_) SettingsManager::SetController(hud_.controller);
    if (hud_.sliderSound) SettingsManager::SetSoundVolume(hud_.sliderSound->Value());
    if (hud_.sliderMusic) SettingsManager::SetMusicVolume(hud_.sliderMusic->Value());
    if (hud_.sliderSfx) SettingsManager::SetSfxVolume(hud_.sliderSfx->Value());
    if (hud_.sliderQuality) SettingsManager::SetQuality(static_cast<Quality>(QualitySliderLevel()));
    HudManager::OnVolumeUpdatedInGame.Raise();
    // The chosen controller takes effect here, not when its button is pressed.
    UseController(hud_.controller);
    SetQuality();
}

int PauseOptions::QualitySliderLevel() const {
    const int level = static_cast<int>(hud_.sliderQuality->Value());
    return engine::math::Clamp(level, kLowestQuality, kHighestQuality);
}

void PauseOptions::SetQuality() {
    if (!hud_.sliderQuality) return;
    const int level = QualitySliderLevel();
    engine::World& world = hud_.world();
    if (world.QualityLevel() != level) world.SetQualityLevel(level);
}

void PauseOptions::FollowTiltAnswer() {
    if (auto answer = tiltAsk_.Answer(hud_.world().input())) SetController(static_cast<int>(*answer));
}

void PauseOptions::ChooseController(int index) {
    if (IsController(index) && !tiltAsk_.Tap(static_cast<Controller>(index), hud_.world().input())) return;
    SetController(index);
}

void PauseOptions::SetController(int index) {
    if (!IsController(index)) {
        engine::Log::Error("There is no controller " + std::to_string(index) +
                           " (0 joystick, 1 tilt, 2 arrows, 3 keys and mouse); the choice stays as it was.");
        return;
    }
    hud_.controller = static_cast<Controller>(index);
    keepStoredController_ = false;
    if (hud_.objBtnCalibrate) hud_.objBtnCalibrate->SetActive(hud_.controller == Controller::ACCELEROMETER);
    for (int i = 0; i < kControllerButtons; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (slot < hud_.pointerDownObj.size() && hud_.pointerDownObj[slot])
            hud_.pointerDownObj[slot]->SetActive(i == index);
        if (slot < hud_.iconToggle.size() && hud_.iconToggle[slot])
            hud_.iconToggle[slot]->SetColor(i == index ? engine::Color::White() : engine::Color::Black());
    }
}

}  // namespace skyrail

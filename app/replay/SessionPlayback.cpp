/*
 * Runs a second world beside the session's and swaps the game's process-wide statics between the
 * two, so that both can use the same singletons in turn. Start plays a kept run and StartBot lets
 * the bot play; both go through Open, which snapshots the session's statics and builds the new
 * world, and both hand the statics back to the session before returning. Frame steps the session
 * unseen, brings the replay's statics in front, advances or holds the replay, and swaps back. Stop
 * destroys the replay's world under that world's own statics, and only then restores the
 * session's.
 */
#include "app/replay/SessionPlayback.h"

#include <algorithm>

#include "app/Bot.h"
#include "app/replay/Playback.h"
#include "app/replay/SessionStore.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/bosses/SentinelBossManager.h"
#include "game/core/AnimationManager.h"
#include "game/core/FadeTransition.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SurvivorManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"
#include "game/hud/HintsManager.h"
#include "game/hud/HudManager.h"
#include "game/menu/ReplayLinks.h"
#include "game/menu/SubPage.h"
#include "game/platform/AdManager.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"

namespace app::replay {

using namespace skyrail;

// Each world's components set these when created; the world in front has them while it steps.
struct SessionPlayback::Statics {
    // The defaults here matter: Open restores a default-built Statics to give the new world empty
    // managers and the MENU game type. A static added to the game needs a field here and a line in
    // both Capture and Restore, or its value leaks from one world into the other.
    engine::Ref<Player> player;
    bool alive = false;
    engine::Ref<HudManager> hud;
    engine::Ref<HintsManager> hints;
    engine::Ref<AdManager> ads;
    engine::Ref<SentinelBossManager> sentinel;
    engine::Ref<SubPage> subPage;
    engine::Ref<InputManager> input;
    int shotsLaunched = 0;
    LoadingManager::GameType gameType = LoadingManager::GameType::MENU;
    engine::Ref<SurvivorManager> survivor;
    int survivorCity = 0;
    uint64_t survivorSeed = 0;
    engine::Ref<AnimationManager> animation;
    engine::Ref<GameManager> game;
    engine::Ref<FadeTransition> fade;
    engine::Color fadeColor;
    float fadeAlpha = 0.f;
    float fadeSpeed = 2.f;
    bool fadeStart = false;
    engine::Ref<SoundManager> sound;
    // Not owned. It is null until the first Capture, so restoring a default-built Statics must be
    // followed by a SetStore before settings are used.
    engine::KeyValueStore* store = nullptr;
    // Each world goes on with its own random sequence; without this the session's draws between
    // two replay frames would shift the replay's and make it leave the recorded run.
    std::array<uint32_t, 4> random{};

    void Capture() {
        player = Player::instance;
        alive = Player::alive;
        hud = HudManager::instance;
        hints = HintsManager::instance;
        ads = AdManager::instance;
        sentinel = SentinelBossManager::instance;
        subPage = SubPage::current;
        input = InputManager::instance;
        shotsLaunched = SimpleShot::launched;
        gameType = LoadingManager::gameType;
        survivor = SurvivorManager::instance;
        survivorCity = SurvivorManager::runCity;
        survivorSeed = SurvivorManager::runSeed;
        animation = AnimationManager::instance;
        game = GameManager::instance;
        fade = FadeTransition::instance;
        fadeColor = FadeTransition::color;
        fadeAlpha = FadeTransition::alphaTarget;
        fadeSpeed = FadeTransition::_speed;
        fadeStart = FadeTransition::start;
        sound = SoundManager::instance;
        store = &SettingsManager::Store();
        random = engine::Random::State();
    }
    // Leaves the snapshot as it is, so it can be put back more than once. What the statics held
    // before is lost unless it was captured first.
    void Restore() const {
        Player::instance = player;
        Player::alive = alive;
        HudManager::instance = hud;
        HintsManager::instance = hints;
        AdManager::instance = ads;
        SentinelBossManager::instance = sentinel;
        SubPage::current = subPage;
        InputManager::instance = input;
        SimpleShot::launched = shotsLaunched;
        LoadingManager::gameType = gameType;
        SurvivorManager::instance = survivor;
        SurvivorManager::runCity = survivorCity;
        SurvivorManager::runSeed = survivorSeed;
        AnimationManager::instance = animation;
        GameManager::instance = game;
        FadeTransition::instance = fade;
        FadeTransition::color = fadeColor;
        FadeTransition::alphaTarget = fadeAlpha;
        FadeTransition::_speed = fadeSpeed;
        FadeTransition::start = fadeStart;
        SoundManager::instance = sound;
        SettingsManager::SetStore(store);
        engine::Random::SetState(random);
    }
    // The state a fresh world starts from: nothing of the other world's.
    void Clear() {
        *this = Statics{};
    }
};

namespace {
// The music of the waiting session while the attract mode plays.
constexpr float kAttractMusic = 0.35f;
// How long the run's end window stays before the session comes back.
constexpr float kEndHoldSeconds = 2.5f;
// The most real time a playback catches up on at once (a slow machine plays it slower instead).
constexpr float kMostBehind = 0.25f;
}  // namespace

// The session is held by reference, so its world must outlive this object.
SessionPlayback::SessionPlayback(engine::World& session) : session_(session) {}

// Has to be defined here, where Playback, Bot and Statics are complete types: the header only
// declares them, and the unique_ptr members need them whole to delete them.
SessionPlayback::~SessionPlayback() {
    Stop();
}

// Returns with the replay's statics still in front, so that the caller can start the run in them.
// The caller must then either capture them and restore the session's, or call Stop.
bool SessionPlayback::Open(const std::vector<Setting>& settings, bool attract) {
    attract_ = attract;
    endHold_ = -1.f;
    behind_ = 0.f;
    sessionStatics_ = std::make_unique<Statics>();
    sessionStatics_->Capture();
    sessionFade_ = SettingsManager::VolumeFade();
    // A session fade of 0.8 becomes 0.28 while the attract mode plays. The fade is kept apart from
    // Statics, so swapping worlds does not undo it; Stop sets it back.
    if (attract) SettingsManager::SetVolumeFade(sessionFade_ * kAttractMusic);
    sessionStatics_->Capture();

    world_ = std::make_unique<engine::World>();
    auto store = std::make_unique<engine::MemoryStore>();
    for (const Setting& s : settings) store->Set(s.key, s.value);
    world_->SetStore(std::move(store));
    world_->screen() = session_.screen();
    world_->SetQualityLevel(session_.QualityLevel());
    replayStatics_ = std::make_unique<Statics>();
    replayStatics_->Restore();  // a fresh world: no managers yet, the session's store left alone below
    // Comes after the Restore above, which left the store pointer null, and before the content is
    // registered, so that settings read from here on are the replay's.
    SettingsManager::SetStore(&world_->Store());
    content::RegisterAll(*world_);
    world_->SetPresenter(session_.presenter());
    ReplayLinks::watching = true;
    return true;
}

bool SessionPlayback::Start(const std::string& path, bool attract) {
    // A playback already running is left to go on; the new request is refused.
    if (Active()) return false;
    ReadResult read = ReadFile(path);
    if (!read.replay) return false;
    // Moved into the member before Open and Playback use it: Playback is built over this replay
    // and this world, and both have to stay in place until it is gone.
    replay_ = std::move(read.replay);
    Open(replay_->header.settings, attract);
    playback_ = std::make_unique<Playback>(*world_, *replay_);
    // Asked only once the world is built, so a refusal has to go through Stop, which removes the
    // world and brings back the session's statics and volume.
    if (!Playback::CanStart(*world_, *replay_)) {
        Stop();
        return false;
    }
    playback_->Start();
    engine::Log::Info(std::string(attract ? "The attract mode plays" : "Watching") + " the kept run of level " +
                      std::to_string(replay_->header.level) + ".");
    AddOverlay(attract);
    // Taken last, once the run has started and the overlay exists, so that the first Frame resumes
    // from exactly this state; the session's statics are then in front until that call.
    replayStatics_->Capture();
    sessionStatics_->Restore();
    return true;
}

bool SessionPlayback::StartBot(int level, uint64_t seed) {
    if (Active()) return false;
    std::vector<Setting> settings;
    for (const char* key : {"controller", "unlockedLevels", "selectedColorId", "quality"}) {
        // Read before Open, while the settings still point at the session's store. A key the store
        // does not hold is left out, so the replay's world sees its usual default.
        if (auto v = SessionStore::ValueOf(SettingsManager::Store(), key)) settings.push_back({key, *v});
    }
    settings.push_back({"selectedLevel", level});
    // Level 29 still gives city 0, level 30 gives city 1.
    settings.push_back({"selectedCity", level < 30 ? 0 : 1});
    Open(settings, true);
    // The seed and the game type are set after Open, whose Restore would overwrite both, and
    // before the scene loads, so that loading already runs under them.
    engine::Random::Seed(seed);
    LoadingManager::gameType = LoadingManager::GameType::CHALLENGE;
    world_->LoadSceneNow(LoadingManager::kLoadingScene);
    bot_ = std::make_unique<Bot>(level, BotSkill::EXPERT, seed);
    engine::Log::Info("The attract mode plays the bot on level " + std::to_string(level) + ".");
    AddOverlay(true);
    replayStatics_->Capture();
    sessionStatics_->Restore();
    return true;
}

void SessionPlayback::AddOverlay(bool attract) {
    engine::Canvas& canvas = engine::Ui::CreateCanvas(*world_, "Replay Overlay", 900);
    // The overlay is made in the replay's world, so it disappears with it, but it must survive the
    // scene changes the run goes through on its way.
    world_->DontDestroyOnLoad(&canvas.gameObject());
    engine::Image& band = engine::Ui::CreatePanel(canvas.gameObject(), "TitleBand",
                                                  engine::Color::Hex(0x0b1226).WithAlpha(0.72f));
    // None of the overlay's parts take pointer hits, so clicks in the replayed world still reach
    // the game's own controls beneath them.
    band.SetRaycastTarget(false);
    if (attract) {
        // The title band under the score, and the call to come back low over the play.
        band.rectTransform().Place(engine::Anchor::Top, {0.f, -150.f}, {1400.f, 104.f});
        engine::Text& title = engine::Ui::CreateText(band.gameObject(), "Title", "SKYRAIL", 72.f);
        title.SetStyle(engine::FontStyle::Bold);
        title.SetRaycastTarget(false);
        title.rectTransform().Stretch();
        engine::Image& call = engine::Ui::CreatePanel(canvas.gameObject(), "CallBand",
                                                      engine::Color::Hex(0x0b1226).WithAlpha(0.72f));
        call.SetRaycastTarget(false);
        call.rectTransform().Place(engine::Anchor::Bottom, {0.f, 150.f}, {420.f, 60.f});
        engine::Text& press = engine::Ui::CreateText(call.gameObject(), "PressAnyKey", "Press any key", 34.f);
        press.SetColor(engine::Color::Hex(0xffd34a));
        press.SetStyle(engine::FontStyle::Bold);
        press.SetRaycastTarget(false);
        press.rectTransform().Stretch();
    } else {
        band.rectTransform().Place(engine::Anchor::Bottom, {0.f, 26.f}, {520.f, 46.f});
        engine::Text& line = engine::Ui::CreateText(band.gameObject(), "Line", "REPLAY  \xC2\xB7  Esc returns", 24.f);
        line.SetRaycastTarget(false);
        line.rectTransform().Stretch();
    }
}

// Looks at the session's input, which holds the real devices; the replay's world has an input of
// its own. A watched run ends only at Escape, so other keys pressed meanwhile do nothing.
bool SessionPlayback::AnyInput() const {
    const engine::Input& in = session_.input();
    if (!attract_) return in.GetKeyDown(engine::Key::Escape);
    return in.AnyKeyDown() || in.GetPointerButtonDown(0) || in.GetPointerButtonDown(1) ||
           in.GetPointerButtonDown(2) || in.TouchCount() > 0 || in.MouseWheel() != 0.f ||
           in.GetGamepadButtonDown(engine::GamepadButton::A) || in.GetGamepadButtonDown(engine::GamepadButton::Start);
}

bool SessionPlayback::Frame(float realSeconds) {
    if (!Active()) return false;
    if (AnyInput()) {
        Stop();
        // The key or click that ended it goes no further.
        session_.input().EndFrame();
        return false;
    }
    // The session waits: no input reaches it, its game time stands, its sound goes on; it is not drawn.
    engine::Presenter* presenter = session_.presenter();
    session_.SetPresenter(nullptr);
    // Kept rather than assumed to be 1, because the session may already be paused. Whatever the
    // session sets during its step is overwritten by this value afterwards.
    const float scale = session_.time().timeScale;
    session_.time().timeScale = 0.f;
    const std::vector<unsigned char> real = session_.input().FedState();
    engine::Input idle;
    // The idle input reports the same devices and window state as the real one, so the session
    // sees nothing pressed but no keyboard or touch screen vanishing either.
    idle.SetHasKeyboard(session_.input().HasKeyboard());
    idle.SetHasTouchScreen(session_.input().HasTouchScreen());
    idle.SetFullscreen(session_.input().IsFullscreen());
    idle.SetAccelerometerAccess(session_.input().AccelerometerAccess());
    const std::vector<unsigned char> none = idle.FedState();
    session_.input().SetFedState(none.data(), none.size());
    session_.Step(realSeconds);
    session_.input().SetFedState(real.data(), real.size());
    session_.input().EndFrame();
    session_.time().timeScale = scale;
    session_.SetPresenter(presenter);
    // The step may have moved the session's statics on, its random state or fade for instance, so
    // they are captured again before the replay's replace them.
    sessionStatics_->Capture();

    replayStatics_->Restore();
    bool over = false;
    // While the end window is held the replay's world is no longer stepped, only drawn again.
    if (endHold_ >= 0.f) {
        endHold_ += realSeconds;
        if (presenter) presenter->Present(*world_);
        over = endHold_ >= kEndHoldSeconds;
    } else if (playback_) {
        // At the recorded pace whatever the window's: as many recorded frames as the real time covers.
        behind_ = std::min(behind_ + realSeconds, kMostBehind);
        int steps = 0;
        while (!playback_->Done() && behind_ >= replay_->frames[static_cast<size_t>(playback_->Frame())].seconds) {
            behind_ -= replay_->frames[static_cast<size_t>(playback_->Frame())].seconds;
            ++steps;
        }
        for (int i = 0; i < steps; ++i) {
            // Only the last step of a batch has a presenter, so three steps caught up in one call
            // still draw one picture.
            world_->SetPresenter(i + 1 == steps ? presenter : nullptr);
            playback_->Step();
        }
        world_->SetPresenter(presenter);
        // With no recorded frame due yet, the last state is drawn again, since the session's world
        // draws nothing in its place.
        if (steps == 0 && presenter) presenter->Present(*world_);
        over = playback_->Done();
    } else if (bot_) {
        bot_->Drive(*world_);
        world_->Step(realSeconds);
        // Random draws made inside the check are undone, so asking whether the run is over does
        // not change how it goes on.
        const auto random = engine::Random::State();
        over = bot_->Check(*world_).has_value();
        engine::Random::SetState(random);
    }
    // The replay's statics are in front, so this is its own HUD. Moving from -1 to 0 starts the
    // hold at the next call, and the test for a negative value keeps a window that stays open from
    // restarting it.
    if (HudManager* hud = HudManager::instance.Get(); hud && hud->EndLayoutOpen() && endHold_ < 0.f) endHold_ = 0.f;
    // Must come before the Stop below, which puts this snapshot back while it destroys the world.
    replayStatics_->Capture();
    sessionStatics_->Restore();
    if (over) {
        Stop();
        return false;
    }
    return true;
}

// Does nothing without a world, so a second call, or the destructor's after an explicit one, is
// harmless.
void SessionPlayback::Stop() {
    if (!world_) return;
    // Components that touch the statics as they are destroyed must find the replay's there, not
    // the session's.
    replayStatics_->Restore();
    playback_.reset();
    bot_.reset();
    world_->SetPresenter(nullptr);
    world_.reset();  // its components go with the replay's store still in place
    replay_.reset();
    sessionStatics_->Restore();
    if (attract_) SettingsManager::SetVolumeFade(sessionFade_);
    ReplayLinks::watching = false;
    engine::Log::Info("The replay has ended; back where it was asked for.");
    // The snapshots go last: both were needed above, and the replay's may still point at a store
    // that went with its world.
    sessionStatics_.reset();
    replayStatics_.reset();
}

}  // namespace app::replay

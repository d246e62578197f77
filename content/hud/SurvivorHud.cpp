/*
 * Builds the extra labels of a survivor run and keeps them up to date from SurvivorManager.
 * AddSurvivorHud creates the time and note labels and hands them to a SurvivorClock on the HUD's
 * root, which polls the run every frame. It also puts a SurvivorEndWindow on the end window, whose
 * OnEnable enters the run on the city's board and then writes the result over the window's texts.
 */
#include "content/hud/SurvivorHud.h"

#include <ctime>

#include "content/hud/TextShadow.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorBoard.h"
#include "game/core/SurvivorManager.h"
#include "game/hud/EndWindow.h"
#include "game/hud/GamesService.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"
#include "game/powerups/PowerUpManager.h"

namespace content {

using engine::Anchor;
using engine::Color;
using engine::RectTransform;
using engine::Ui;
using skyrail::SurvivorManager;

void SurvivorClock::Update() {
    const SurvivorManager* run = SurvivorManager::instance.Get();
    if (!run) return;
    // Whole seconds, cut rather than rounded: 75.9 gives 75. The label is rewritten only when this
    // number changes, and since shownSecond_ starts at -1, second 0 is written too.
    const int second = static_cast<int>(run->secondsSurvived);
    if (time && second != shownSecond_) {
        shownSecond_ = second;
        time->SetString(SurvivorManager::Clock(run->secondsSurvived));
    }
    // powerUpsEarned is a running count, so comparing it with the count already noted finds new
    // ones without an event. Two earned between frames give a single note, for the last; one
    // earned while a note still shows replaces it and starts the three seconds again.
    if (run->powerUpsEarned > notedPowerUps_ && run->lastPowerUp >= 0) {
        notedPowerUps_ = run->powerUpsEarned;
        noteLeft_ = kNoteSeconds;
        if (note) note->SetString("+1 " + skyrail::PowerUpManager::PowerUpName(run->lastPowerUp));
    }
    // Unscaled time lets the note run out even while the game's time is stopped or slowed.
    noteLeft_ = std::max(0.f, noteLeft_ - world().time().unscaledDeltaTime);
    if (noteHolder && noteHolder->ActiveSelf() != (noteLeft_ > 0.f)) noteHolder->SetActive(noteLeft_ > 0.f);
}

std::string SurvivorEndWindow::Ordinal(int place) {
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" whatever their last digit, in every hundred: 12 and 112 skip this
    // block, while 22 enters it and becomes "22nd".
    if (place % 100 < 11 || place % 100 > 13) {
        if (place % 10 == 1) suffix = "st";
        if (place % 10 == 2) suffix = "nd";
        if (place % 10 == 3) suffix = "rd";
    }
    return std::to_string(place) + suffix;
}

void SurvivorEndWindow::OnEnable() {
    const SurvivorManager* run = SurvivorManager::instance.Get();
    skyrail::EndWindow* window = GetComponent<skyrail::EndWindow>();
    if (!run || !window) return;
    const int city = run->Waves().City();
    // place_ is below zero only until the run has been recorded. Later openings skip this block
    // and reuse the stored place, so one run cannot take two places on the board.
    if (place_ < 0) {
        skyrail::SurvivorBoard::Entry entry;
        entry.name = skyrail::SettingsManager::PlayerName(skyrail::GamesService::UserName());
        const skyrail::Player* player = skyrail::Player::instance.Get();
        entry.score = player ? player->currentScore : 0;
        entry.seconds = static_cast<int>(run->secondsSurvived);
        entry.date = static_cast<int64_t>(std::time(nullptr));
        // The replay hook is optional. It has to fill the entry before Record is given it on the
        // next line.
        if (skyrail::SurvivorBoard::replayOfRun) entry.replay = skyrail::SurvivorBoard::replayOfRun(city);
        place_ = skyrail::SurvivorBoard::Record(city, entry);
        // Cities count from 0 in the code and from 1 in what the player and the log read, hence
        // the + 1.
        engine::Log::Info("Survived " + SurvivorManager::Clock(run->secondsSurvived) + " with " +
                          std::to_string(entry.score) + " points: " +
                          (place_ > 0
                               ? Ordinal(place_) + " place on the board of city " + std::to_string(city + 1)
                               : std::string("not on the board of city ") + std::to_string(city + 1)) +
                          ".");
    }
    const std::string cityName = "City " + std::to_string(city + 1);
    if (window->textTitle)
        window->textTitle->SetString("Survived " + SurvivorManager::Clock(run->secondsSurvived));
    if (window->textLevel) window->textLevel->SetString(cityName + " \xC2\xB7 Survivor");
    if (window->textCenterTitle) window->textCenterTitle->SetString(skyrail::EndWindow::kCaptionComplete);
    if (window->textReason) {
        // Only a place above 0 counts as being on the board; it is shown in gold, a miss in the
        // subtler colour.
        window->textReason->SetString(place_ > 0 ? Ordinal(place_) + " place on the " + cityName + " board"
                                                 : "Not on the " + cityName + " board this time");
        window->textReason->SetColor(place_ > 0 ? ui::kGold : ui::kSubtle);
    }
    if (window->nextObj) window->nextObj->SetActive(false);
}

void AddSurvivorHud(skyrail::HudManager& hud) {
    if (!SurvivorManager::Active()) return;
    engine::GameObject& root = hud.gameObject();
    engine::Transform* top = root.transform().Find("Top");
    // Without a "Top" child the labels hang directly under the HUD's root.
    engine::GameObject& parent = top ? top->gameObject() : root;
    // Under the health bar, clear of the score and the boss bar.
    engine::Text& time =
        ui::Label(parent, "SurvivorTime", "0:00", 38.f, Anchor::Left, Color::Hex(0x9fe4ff), true);
    time.rectTransform().Place(Anchor::TopLeft, {36.f, -72.f}, {220.f, 50.f});
    time.SetRaycastTarget(false);
    TextShadow::Add(time, 3.f);
    // In a holder of its own, so that its shadow (a sibling) hides with it.
    RectTransform& holder = Ui::CreateRect(parent, "SurvivorNote");
    holder.Place(Anchor::Top, {0.f, -120.f}, {420.f, 44.f});
    engine::Text& note =
        ui::Label(holder.gameObject(), "Note", "", 30.f, Anchor::Center, ui::kGold, true);
    note.rectTransform().Stretch();
    note.SetRaycastTarget(false);
    TextShadow::Add(note, 2.f);
    holder.gameObject().SetActive(false);
    // The clock sits on the root and not on the note's holder, because it must keep updating while
    // the holder is hidden in order to show it again.
    auto& clock = root.AddComponent<SurvivorClock>();
    clock.time = &time;
    clock.note = &note;
    clock.noteHolder = &holder.gameObject();
    // Must be the object that carries the EndWindow component: SurvivorEndWindow looks for it on
    // its own object and does nothing without it.
    if (engine::Transform* end = root.transform().Find("EndWindow"))
        end->gameObject().AddComponent<SurvivorEndWindow>();
}

}  // namespace content

/*
 * Lays out the menu's survivor widgets once and leaves the rest to callbacks. AddSurvivorMenu
 * creates the button, a panel of blank rows and the tab that shows or hides it, and stores a
 * reference to each text in the page component on that panel. Showing the panel leads to OnEnable
 * and from there to Refresh, which loads the board again and writes the texts in place. The page's
 * city index is the state that OnEnable, OtherCity and Refresh share.
 */
#include "content/menu/SurvivorMenu.h"

#include <iterator>

#include "content/menu/MenuAnimations.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorBoard.h"
#include "game/core/SurvivorManager.h"
#include "game/menu/MenuManager.h"

namespace content {

using engine::Anchor;
using engine::Button;
using engine::GameObject;
using engine::RectTransform;
using engine::Text;
using engine::Ui;
using skyrail::MenuManager;
using skyrail::SurvivorBoard;
namespace M = ui;

namespace {
constexpr const char* kNobody = "\xE2\x80\x94";

// Gives null when there is no such child, so callers test the result before using it.
engine::Transform* Child(GameObject& object, const char* name) {
    return object.transform().Find(name);
}
}  // namespace

void SurvivorBoardPage::OnEnable() {
    // Taken anew at each showing, so a switch made with OtherCity lasts only until the page is
    // next enabled.
    city = skyrail::SettingsManager::SelectedCity();
    Refresh();
}

void SurvivorBoardPage::OtherCity() {
    city = city == 0 ? 1 : 0;
    Refresh();
}

void SurvivorBoardPage::Refresh() {
    // The index counts from 0 and the title from 1: city 0 reads "CITY 1". The space after \xB7
    // matters, since a C directly behind it would be read as another hex digit.
    if (title) title->SetString("SURVIVOR \xC2\xB7 CITY " + std::to_string(city + 1));
    const SurvivorBoard board = SurvivorBoard::Load(city);
    // Walks the rows, not the entries: with three entries, rows 0 to 2 are filled and the others
    // get the placeholder, while entries beyond the last row are not shown.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const bool reached = i < board.entries.size();
        // Points into the local board, so it must not be kept after this function returns.
        const SurvivorBoard::Entry* e = reached ? &board.entries[i] : nullptr;
        if (row.place) row.place->SetString(std::to_string(i + 1));
        if (row.name) row.name->SetString(e ? e->name : kNobody);
        if (row.time)
            row.time->SetString(e ? skyrail::SurvivorManager::Clock(static_cast<float>(e->seconds)) : "");
        // Empty places are written too, as blanks; skipping them would leave the other city's
        // figures standing after a switch.
        if (row.score) row.score->SetString(e ? std::to_string(e->score) : "");
        if (row.date) row.date->SetString(e ? SurvivorBoard::DateText(e->date) : "");
    }
}

void AddSurvivorMenu(GameObject& root, MenuManager& menu) {
    // Under PLAY, as its child: the padlock of a locked city hides both.
    if (engine::Transform* play = Child(root, menu_path::kPlay)) {
        if (engine::Transform* playButton = play->Find("PlayButton")) {
            Button& survivor = M::TextButton(playButton->gameObject(), "SurvivorButton", "SURVIVOR",
                                             M::kControl, {300.f, 58.f}, Anchor::Bottom, {0.f, -72.f}, 26.f);
            M::OnClick<MenuManager>(survivor, menu, [](MenuManager& m) { m.PlaySurvivor(); });
        }
    }

    // On the leaderboard screen: a SURVIVOR tab that lays the boards over the level list, and LEVELS back.
    engine::GameObject* screen = menu.leaderboardObj.Get();
    engine::Transform* window = screen ? Child(*screen, "Window") : nullptr;
    // All that follows hangs on this window; without it the button under PLAY is the only thing
    // added.
    if (!window) return;
    GameObject& w = window->gameObject();
    engine::Image& panel = M::WindowPanel(w, "SurvivorBoard", {0.f, 0.f});
    panel.rectTransform().Stretch(24.f, 104.f, 24.f, 128.f);
    GameObject& p = panel.gameObject();
    auto& page = p.AddComponent<SurvivorBoardPage>();
    Text& title = M::Label(p, "Title", "", 28.f, Anchor::Left, M::kGold, true);
    title.rectTransform().Place(Anchor::TopLeft, {24.f, -10.f}, {420.f, 44.f});
    page.title = &title;
    Button& other = M::TextButton(p, "OtherCity", "OTHER CITY", M::kControl, {190.f, 44.f}, Anchor::TopRight,
                                  {-16.f, -10.f}, 20.f);
    M::OnClick<SurvivorBoardPage>(other, page, [](SurvivorBoardPage& b) { b.OtherCity(); });
    constexpr float kLine = 36.f;
    struct Column {
        const char* name;
        float left, width;
        Anchor align;
    };
    // The order must match `slots` below, as one index picks from both. The boxes do not overlap:
    // Name runs from 62 to 258, where Time begins.
    const Column columns[] = {{"Place", 8.f, 40.f, Anchor::Right},
                              {"Name", 62.f, 196.f, Anchor::Left},
                              {"Time", 258.f, 84.f, Anchor::Right},
                              {"Score", 346.f, 128.f, Anchor::Right},
                              {"Date", 500.f, 124.f, Anchor::Right}};
    for (int i = 0; i < SurvivorBoard::kPlaces; ++i) {
        RectTransform& line = Ui::CreateRect(p, "Row_" + std::to_string(i));
        line.SetAnchors({0.f, 1.f}, {1.f, 1.f})
            .SetPivot({0.5f, 1.f})
            .SetSizeDelta({-20.f, kLine})
            .SetAnchoredPosition({0.f, -64.f - kLine * static_cast<float>(i)});
        SurvivorBoardPage::Row row;
        // Addresses of the local row's fields, so the loop can fill them by column index.
        engine::Ref<Text>* slots[] = {&row.place, &row.name, &row.time, &row.score, &row.date};
        for (size_t c = 0; c < std::size(columns); ++c) {
            Text& t = M::Label(line.gameObject(), columns[c].name, "", 22.f, columns[c].align,
                               c == 0 ? M::kSubtle : M::kText, c == 2);
            t.rectTransform().Place(Anchor::Left, {columns[c].left, 0.f}, {columns[c].width, kLine});
            *slots[c] = &t;
        }
        // Copies the row, so it has to come after its five slots are set.
        page.rows.push_back(row);
    }
    // Starts hidden, which matches the tab's first caption: the first click then shows the board.
    p.SetActive(false);
    engine::Ref<GameObject> board = &p;
    Button& tab = M::TextButton(w, "SurvivorTab", "SURVIVOR", M::kAccent, {170.f, 48.f}, Anchor::TopRight,
                                {-40.f, -30.f}, 22.f);
    engine::Ref<Text> caption;
    if (engine::Transform* label = tab.gameObject().transform().Find("Label"))
        caption = label->gameObject().GetComponent<Text>();
    // The shown state is read from the panel itself, so no separate flag can drift from it. The
    // caption names where the next click leads, and the toggle still works if no label was found.
    tab.onClick.AddListener([board, caption] {
        if (!board) return;
        const bool show = !board->ActiveSelf();
        board->SetActive(show);
        if (caption) caption->SetString(show ? "LEVELS" : "SURVIVOR");
    });
}

}  // namespace content

#pragma once
// The info window: news for the player as a short series of pages, each a text with up to three pictures.
// Closing a page shows the next; closing the last grants the first-run gift, once: two more energy and two
// more pulsar power-ups in the stock.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace skyrail {

// The pictures of one page.
struct ListSprite {
    std::vector<engine::Sprite> listSprite;
};

class ShowInfoWindow : public engine::Component {
public:
    static constexpr std::string_view kInfoIn = "MenuInfoIn";
    static constexpr std::string_view kHomeIn = "MenuHomeIn";
    // The gift: two of each of these power-ups (energy and pulsar).
    static constexpr std::string_view kGiftIds[] = {"01_powerup", "03_powerup"};
    static constexpr int kGiftCount = 2;
    // While the saved progress cannot be read, how often an owed gift tries again (frames).
    static constexpr int kFramesBetweenReads = 30;

    engine::Ref<engine::Animator> anim;                 // the menu's windows
    engine::Ref<engine::Text> textInfo;                 // the page's text
    std::vector<engine::Ref<engine::Image>> listImage;  // the picture slots of a page
    std::vector<ListSprite> listSprite;                 // per page, its pictures

    // Opens the window on the first of the given pages; with none, shows the next page of the current ones.
    void ShowWindow(const std::vector<std::string>& texts = {});
    // Closes the page: the next one opens, or, after the last, the window closes and the gift is given once.
    void Close();
    // Gives the first-run gift once it is owed and the saved progress has been read: while the store's file
    // could not be read yet (another program holds it), its gift flag is unknown, and a gift given then would
    // be given a second time on top of the one already saved. The menu calls it every frame; it retries the
    // read about once a second while the gift waits.
    static void SettleGift();
    // Whether a gift waits for the saved progress to be read.
    static bool GiftOwed() { return giftOwed_; }

    // The page that will be shown next (1 while the first is open).
    int Index() const { return index; }
    const std::vector<std::string>& Pages() const { return listInfo; }

private:
    friend class GameStatics;  // puts these back for a fresh start
    std::vector<std::string> listInfo;
    int index = 0;
    bool canDisable = false;
    static inline bool giftOwed_ = false;
    static inline int framesSinceRead_ = 0;
    // Where the picture slots stand as built; a page with fewer pictures centres its row on them.
    std::vector<engine::Vec2> slotHome_;
    void CentrePictures(size_t pictures);
};

}  // namespace skyrail

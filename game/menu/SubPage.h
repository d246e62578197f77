#pragma once
// A page opened over a window (How to play, the keys): while one is open it owns the keyboard. Escape (or a
// controller's B) closes it, and the window's own keys (the menu's, the pause key, the HUD's focus frame)
// leave that frame alone: they ask Busy() first. A page closed in this frame still counts as busy, so the
// Escape that closed it does not also close the window under it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace skyrail {

class SubPage : public engine::Component {
public:
    // The page open now, if any.
    static inline engine::Ref<SubPage> current;

    // Whether a page is open, or one was closed during the frame being stepped.
    static bool Busy(const engine::World& world);

    // Shows the page over what is open.
    void Open();
    // Hides it.
    void Close();
    bool IsOpen() const;

    // When it is shown: it becomes the open page.
    void OnEnable() override;
    // When it is hidden: no page is open, from the next frame.
    void OnDisable() override;
    // Every frame (also while time stands still): Escape or B closes the page unless EscapePressed takes it.
    void Update() override;

protected:
    // Escape was pressed on the page; return true when the page used it itself (a key choice cancelled).
    virtual bool EscapePressed() { return false; }

private:
    friend class GameStatics;  // puts these back for a fresh start
    static inline std::uint64_t closedInFrame_ = ~std::uint64_t{0};
    static inline const engine::World* closedIn_ = nullptr;
};

}  // namespace skyrail

/*
 * Turns each frame's touches, or the mouse when there are none, into samples and runs each through
 * a per-pointer state machine that calls handler components. For one sample the order is raycast,
 * hover, press or move, then release; each step reads what the earlier ones stored in the Pointer.
 * Pointers live in a map by id from one frame to the next, which is how a press, its drag and its
 * click are tied together. Targets are found by walking up from the hovered object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

template <class H>
H* HandlerOn(Component* c) {
    // Disabled components count as not there, so a search goes on past them to the parents. The
    // cast is dynamic because the handler interfaces do not derive from Component.
    if (!c->IsAlive() || !c->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<H*>(c);
}

template <class H>
bool Takes(const GameObject& g) {
    for (const auto& c : g.Components()) {
        if (HandlerOn<H>(c.get())) return true;
    }
    return false;
}

// The nearest object, from `from` up through its parents, with an active component that takes H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* g = from; g;
         g = g->transform().Parent() ? &g->transform().Parent()->gameObject() : nullptr) {
        if (g->ActiveInHierarchy() && Takes<H>(*g)) return g;
    }
    return nullptr;
}

// Calls `call` on every active component of `g` that takes H. Handlers may add components meanwhile.
template <class H, class F>
void Send(GameObject* g, F&& call) {
    // The count is taken before the first call, so components added by a handler do not hear this
    // event; the second bound covers a list that shrinks. Indexing, unlike iterators, survives the
    // list growing.
    if (!g || !g->IsAlive()) return;
    size_t count = g->Components().size();
    for (size_t i = 0; i < count && i < g->Components().size(); ++i) {
        if (H* h = HandlerOn<H>(g->Components()[i].get())) call(*h);
    }
}

}  // namespace

void EventSystem::OnInput(World& world) {
    // Process sets the flag again for each pointer sampled this frame; those left unset are ended
    // by the last loop.
    for (auto& [id, p] : pointers_)
        p.seen = false;

    const Input& in = world.input();
    if (in.TouchCount() > 0) {
        for (const Touch& t : in.Touches()) {
            Sample s;
            s.id = t.fingerId;
            s.position = t.position;
            s.down = t.phase == TouchPhase::Began;
            // Began counts as held, or Process would release the finger in the frame it went down.
            s.held = t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved ||
                     t.phase == TouchPhase::Stationary;
            s.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            s.cancelled = t.phase == TouchPhase::Canceled;
            Process(world, s);
        }
    } else {
        Sample s;
        s.id = kMousePointerId;
        s.position = in.PointerPosition();
        s.down = in.GetPointerButtonDown(0);
        s.held = in.GetPointerButton(0);
        s.up = in.GetPointerButtonUp(0);
        s.mouse = true;
        Process(world, s);
    }

    // A pointer that is gone without a word (a finger lost, the mouse replaced by touches) ends where it was.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        Pointer& p = it->second;
        if (p.seen) {
            ++it;
            continue;
        }
        // Release must come before Leave: its click test reads the hovered object, which Leave
        // clears.
        if (p.pressed) Release(p, true);
        Leave(p);
        it = pointers_.erase(it);
    }
}

void EventSystem::Process(World& world, const Sample& s) {
    auto found = pointers_.find(s.id);
    // A finger that ended before we knew it has nothing to tell.
    if (found == pointers_.end() && s.up && !s.down && !s.mouse) return;
    bool fresh = found == pointers_.end();
    Pointer& p = fresh ? pointers_[s.id] : found->second;
    p.id = s.id;
    p.seen = true;
    // A new pointer starts at its own position, so its first delta is zero and not a jump from the
    // origin.
    if (fresh) p.position = s.position;
    p.delta = s.position - p.position;
    p.position = s.position;

    const UiSystem* ui = world.Find<UiSystem>();
    Graphic* hit = ui ? ui->Raycast(p.position) : nullptr;
    // Set before the press and release below, since both pick their targets from it.
    p.hovered = hit ? &hit->gameObject() : nullptr;
    UpdateHover(p);

    // A tap that goes down and up within one frame passes through Press here and Release below, so
    // it still clicks.
    if (s.down && !p.pressed) {
        Press(p);
    } else if (p.pressed && (p.delta.x != 0.f || p.delta.y != 0.f)) {
        Move(p);
    }
    // Testing held as well as up ends the press even if the up edge was never sampled.
    if (p.pressed && (s.up || !s.held)) Release(p, !s.cancelled);
    // A lifted finger hovers over nothing, so its entry goes; the mouse keeps its entry and goes
    // on hovering. The erase leaves `p` dangling, so nothing may use it afterwards.
    if (!s.mouse && s.up) {
        Leave(p);
        pointers_.erase(s.id);
    }
}

PointerEvent EventSystem::MakeEvent(const Pointer& p) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = p.delta;
    e.pressPosition = p.pressPosition;
    e.pressedObject = p.press.Get();
    e.hoveredObject = p.hovered.Get();
    e.pressCamera = nullptr;  // overlay canvases only
    e.dragging = p.dragging;
    return e;
}

// Compares the old chain of entered objects with the new one and tells only the differences. Exits
// run from the child up, enters from the root down. Moving from one button to another in the same
// panel sends an exit and an enter to the buttons, and nothing to the panel, which is in both
// chains.
void EventSystem::UpdateHover(Pointer& p) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = p.hovered.Get(); g;
         g = g->transform().Parent() ? &g->transform().Parent()->gameObject() : nullptr) {
        chain.emplace_back(g);
    }
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
        return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
    };
    PointerEvent e = MakeEvent(p);
    for (const Ref<GameObject>& old : p.entered) {
        if (old && !contains(chain, old.Get()))
            Send<PointerExitHandler>(old.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!contains(p.entered, it->Get()))
            Send<PointerEnterHandler>(it->Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
    p.entered = std::move(chain);
}

void EventSystem::Leave(Pointer& p) {
    // With nothing hovered the new chain is empty, so each object still in `entered` hears the
    // exit.
    p.hovered = nullptr;
    UpdateHover(p);
}

void EventSystem::Press(Pointer& p) {
    p.pressed = true;
    p.dragging = false;
    p.pressPosition = p.position;
    p.delta = {};
    GameObject* hit = p.hovered.Get();
    GameObject* press = FindHandler<PointerDownHandler>(hit);
    // Click handlers are looked at only when no object up the chain takes the press itself.
    if (!press) press = FindHandler<ClickHandler>(hit);
    // Both targets are stored before the event is made, so OnPointerDown already sees the pressed
    // object in it.
    p.press = press;
    p.drag = FindHandler<DragHandler>(hit);
    PointerEvent e = MakeEvent(p);
    Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(Pointer& p) {
    GameObject* drag = p.drag.Get();
    if (!drag) return;
    if (!p.dragging) {
        GameObject* press = p.press.Get();
        bool same = drag == press;
        // With the default threshold of 8, a finger 5 pixels from its press point sends nothing,
        // and one exactly 8 away starts the drag. Once dragging, the distance is no longer tested,
        // so moving back does not stop it. A drag with no pressed object waits for the threshold
        // too.
        if (!same && Vec2::Distance(p.position, p.pressPosition) < dragThreshold_) return;
        p.dragging = true;
        if (press && !same) {
            // The drag takes the press over: the pressed control lets go, and will not be clicked.
            PointerEvent up = MakeEvent(p);
            Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(up); });
            p.press = nullptr;
        }
        PointerEvent begin = MakeEvent(p);
        Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(begin); });
    }
    PointerEvent e = MakeEvent(p);
    Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Pointer& p, bool allowClick) {
    GameObject* press = p.press.Get();
    // Looked up before OnPointerUp is sent, so changes made by that handler do not alter which
    // object counts as clicked.
    GameObject* clickTarget = FindHandler<ClickHandler>(p.hovered.Get());
    PointerEvent e = MakeEvent(p);
    Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // A press taken over by a drag is null here and gets no click; a cancelled touch gets
    // OnPointerUp but no click.
    if (press && allowClick && clickTarget == press) {
        Send<ClickHandler>(press, [&](ClickHandler& h) { h.OnPointerClick(e); });
    }
    if (p.dragging) Send<DragHandler>(p.drag.Get(), [&](DragHandler& h) { h.OnEndDrag(e); });
    // Cleared only after the calls, so handlers that ask for PressedObject meanwhile still get it.
    p.pressed = false;
    p.dragging = false;
    p.press = nullptr;
    p.drag = nullptr;
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // An unknown id, such as a finger already lifted, is over nothing.
    return it != pointers_.end() && it->second.hovered;
}

bool EventSystem::IsPointerOverUi() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const auto& kv) { return static_cast<bool>(kv.second.hovered); });
}

GameObject* EventSystem::PressedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.press.Get();
}

GameObject* EventSystem::HoveredObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.hovered.Get();
}

}  // namespace engine

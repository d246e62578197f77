/*
 * Walks the object tree of each active canvas and hands the graphics it finds to a visitor, with
 * their frame and clip. Drawing and pointer queries share this walk, so what is drawn last is also
 * what the pointer meets first. AddCanvas and RemoveCanvas keep the list of canvases, and each
 * draw or query works on a sorted copy of it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/OverlayRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Icons.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Rectangles that do not meet get size 0, not a negative one: x spans 0 to 10 and 20 to 30 give x0
// = 20, x1 = 10 and a width of max(0, -10) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// What the walk finds on one object.
struct Parts {
    RectTransform* rect = nullptr;
    bool mask = false;
    bool canvas = false;
    Graphic* graphics[4] = {};
    int graphicCount = 0;
};

// The first live RectTransform wins, one enabled RectMask is enough, and active graphics past the
// fourth are left out because the array holds four. A Canvas counts even when it is disabled.
Parts Scan(const GameObject& g) {
    Parts p;
    for (const auto& owned : g.Components()) {
        Component* c = owned.get();
        if (!c->IsAlive()) continue;
        if (auto* gr = dynamic_cast<Graphic*>(c)) {
            if (p.graphicCount < 4 && gr->IsActiveAndEnabled()) p.graphics[p.graphicCount++] = gr;
        } else if (auto* rt = dynamic_cast<RectTransform*>(c)) {
            if (!p.rect) p.rect = rt;
        } else if (auto* m = dynamic_cast<RectMask*>(c)) {
            p.mask = p.mask || m->Enabled();
        } else if (dynamic_cast<Canvas*>(c)) {
            p.canvas = true;
        }
    }
    return p;
}

// Visits the graphics of a canvas in drawing order (parents before children, siblings in order), with each
// element's frame and the clip that applies to it. A nested canvas is drawn by itself, so its subtree is left
// out.
template <class Visitor>
void WalkChildren(const GameObject& parent, const RectFrame& frame, const Rect* clip, Visitor& v) {
    for (Transform* t : parent.transform().Children()) {
        const GameObject& g = t->gameObject();
        if (!g.ActiveInHierarchy() || !g.IsAlive()) continue;
        Parts p = Scan(g);
        if (p.canvas) continue;
        RectFrame f = p.rect ? p.rect->ChildFrame(frame) : frame;
        for (int i = 0; i < p.graphicCount; ++i)
            v.Visit(*p.graphics[i], f, clip);
        if (t->ChildCount() == 0) continue;
        // The mask cuts only what is below it: the object's own graphics were visited above with
        // the outer clip. `inner` lives only until the recursion returns, so a visitor must not
        // keep the pointer.
        if (p.mask) {
            Rect own = f.ScreenRect();
            Rect inner = clip ? Intersect(*clip, own) : own;
            v.PushClip(inner);
            WalkChildren(g, f, &inner, v);
            v.PopClip();
        } else {
            WalkChildren(g, f, clip, v);
        }
    }
}

// The canvas's own object is handled here because WalkChildren stops at an object that has a
// Canvas.
template <class Visitor>
void WalkCanvas(const Canvas& canvas, Visitor& v) {
    const GameObject& root = canvas.gameObject();
    RectFrame frame = canvas.RootFrame();
    Parts p = Scan(root);
    for (int i = 0; i < p.graphicCount; ++i)
        v.Visit(*p.graphics[i], frame, nullptr);
    WalkChildren(root, frame, nullptr, v);
}

struct DrawVisitor {
    DrawList2D& out;
    void Visit(Graphic& g, const RectFrame& f, const Rect*) { g.Populate(out, f); }
    void PushClip(const Rect& r) { out.PushClip(r); }
    void PopClip() { out.PopClip(); }
};

struct HitVisitor {
    Vec2 point;
    std::vector<Graphic*>* all = nullptr;  // every hit in drawing order, when asked for
    Graphic* last = nullptr;
    void Visit(Graphic& g, const RectFrame& f, const Rect* clip) {
        if (!g.RaycastTarget()) return;
        if (clip && !clip->Contains(point)) return;
        Rect r = f.ScreenRect();
        if (r.width <= 0.f || r.height <= 0.f || !r.Contains(point)) return;
        // Later graphics are drawn over earlier ones, so overwriting leaves the topmost hit here.
        last = &g;
        if (all) all->push_back(&g);
    }
    void PushClip(const Rect&) {}
    void PopClip() {}
};

}  // namespace

UiSystem::~UiSystem() {
    // While the world goes down its services are no longer found; then there is nothing to leave.
    if (world_) {
        if (auto* overlays = world_->Find<OverlayRegistry>()) overlays->Remove(this);
    }
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (!world_) {
        world_ = &canvas.world();
        world_->Get<OverlayRegistry>().Add(this);
        world_->Get<EventSystem>();
    }
    // A canvas already listed returns before it takes a new serial and so keeps its place; one
    // that was removed and comes back goes above others of equal sort order.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvas.enableSerial_ = nextSerial_++;
    canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out = canvases_;
    // The serial breaks ties, so the result does not depend on how std::sort treats equals: sort
    // orders 1, 0, 1 with serials 1, 2, 3 come out as serials 2, 1, 3.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

void UiSystem::BuildOverlay(DrawList2D& out) {
    // The plain panels read the icon atlas's white: the list may flatten what they cover.
    out.SetPlainRegion(Icons::White().texture.get(), Icons::White().uv);
    DrawVisitor v{out};
    for (Canvas* c : CanvasesInDrawOrder()) {
        if (c->IsActiveAndEnabled()) WalkCanvas(*c, v);
    }
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) const {
    auto order = CanvasesInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!(*it)->IsActiveAndEnabled()) continue;
        HitVisitor v{screenPoint};
        WalkCanvas(**it, v);
        if (v.last) return v.last;
    }
    return nullptr;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<Graphic*> out;
    auto order = CanvasesInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!(*it)->IsActiveAndEnabled()) continue;
        std::vector<Graphic*> hits;
        HitVisitor v{screenPoint, &hits};
        WalkCanvas(**it, v);
        // Both levels run backwards: with hits a1, a2 on the lower canvas and b1, b2 on the upper
        // one, the result is b2, b1, a2, a1.
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

}  // namespace engine

/*
 * Stacks the end window's lines from the top down every frame and breaks the reward text when it
 * has changed. The reward is broken first, because the stacking reads its line count to find its
 * height. Measuring is done through the reward's own label, whose text is swapped during the
 * search and put back.
 */
#include "content/hud/EndWindowLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

constexpr const char* kItemGap = "  ";

std::vector<std::string> Items(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(kItemGap, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) items.push_back(text.substr(start, end - start));
        // Steps over the two characters of kItemGap, so the two must change together. After the
        // last item it passes the text's end and stops the loop.
        start = end + 2;
    }
    return items;
}

// Leaves `text` in the label; the caller has to restore what was there.
float WidthOf(engine::Text& label, const std::string& text) {
    label.SetString(text);
    return label.PreferredSize().x;
}

int LineCount(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

std::string EndWindowLayout::BreakItems(engine::Text& label, const std::string& text, float width) {
    const std::string original = label.String();
    std::string out;
    std::string line;
    for (const std::string& item : Items(text)) {
        const std::string longer = line.empty() ? item : line + kItemGap + item;
        // Fills each line greedily. The first item of a line is taken unmeasured, so one that is
        // too wide still gets placed.
        if (line.empty() || WidthOf(label, longer) <= width) {
            line = longer;
        } else {
            out += (out.empty() ? "" : "\n") + line;
            line = item;
        }
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    label.SetString(original);
    return out;
}

void EndWindowLayout::LateUpdate() {
    // Compares with the broken text last written, so the label's own line breaks do not start
    // another pass but a new reward does.
    if (reward && reward->String() != brokenTo_) {
        brokenFrom_ = reward->String();
        brokenTo_ = BreakItems(*reward, brokenFrom_, maxWidth);
        reward->SetString(brokenTo_);
    }
    float y = top;
    for (const Line& line : lines) {
        if (!line.rect) continue;
        engine::GameObject& object = line.rect->gameObject();
        const auto* text = object.GetComponent<engine::Text>();
        const bool shows = object.ActiveSelf() && (!text || !text->String().empty());
        if (!shows && !line.keepRoom) continue;
        // A reward of height 34 on two lines takes 68; an object without text counts as one line.
        const float height = line.height * static_cast<float>(text ? LineCount(text->String()) : 1);
        // Spans the window's width (or keeps its own), its top `y` below the window's top.
        const engine::Vec2 anchored{line.rect->AnchoredPosition().x, -y};
        line.rect->SetAnchoredPosition(anchored);
        line.rect->SetSizeDelta({line.rect->SizeDelta().x, height});
        y += height + line.gapAfter;
    }
}

}  // namespace content

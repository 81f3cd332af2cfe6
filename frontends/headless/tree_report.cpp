/*
 * Turns the live widget tree into JSON. A report on the whole scene walks down from the scene
 * node, derives each child's standing from its parent's and appends one flat entry per visited
 * node, so nesting shows only in the paths. A report on one popup skips that walk: it fetches the
 * labels and buttons through the popup helpers and asks for their addresses directly. Both use the
 * same code to read a button's text out of the nodes inside it.
 */
#include "frontends/headless/tree_report.h"

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "frontends/headless/node_paths.h"
#include "frontends/headless/popups.h"

namespace headless {

namespace {

// A button shows the labels inside it.
std::string ButtonText(const Node& node, bool plain) {
    // A child that is inactive or about to be destroyed is skipped with everything under it. The
    // search goes deeper through nodes that are not labels and stops at each label.
    std::string text;
    for (const auto& child : node.Children()) {
        if (child->IsDestroyRequested() || !child->ActiveSelf()) continue;
        std::string part;
        if (auto* label = dynamic_cast<const Label*>(child.get()))
            part = plain ? label->PlainText() : label->text;
        else
            part = ButtonText(*child, plain);
        if (part.empty()) continue;
        // Empty parts are gone by now, so no doubled blanks appear: "Buy", "" and "5" give "Buy
        // 5".
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

// Where a node stands, worked out from its parent's standing on the way down the tree.
struct Standing {
    std::string path;
    // True only while the node and all its ancestors up to the scene are active.
    bool active = true;
    bool blocked = false;  // under the topmost popup, not inside it

    // Once the walk steps into the top popup `blocked` turns false, and since it is and-ed with
    // the parent's value it stays false for everything inside. Another open popup outside the top
    // one keeps true.
    Standing Below(const PopupCanvas* top, const Node& child) const {
        return {AddressBelow(path, child), active && child.ActiveSelf(), blocked && &child != top};
    }
};

// The first cast that succeeds picks the fields, so a class derived from another one tested here
// has to come before its base. A node that matches none keeps just the common fields.
Json Describe(const Node& node, const Standing& at) {
    Json entry = {{"path", at.path}, {"kind", node.KindName()}, {"active", at.active}};
    if (!node.tag.empty()) entry["tag"] = node.tag;
    bool usable = false;
    if (auto* label = dynamic_cast<const Label*>(&node)) {
        entry["text"] = label->text;
        entry["plain"] = label->PlainText();
        if (!label->description.empty()) entry["description"] = label->description;
    } else if (auto* button = dynamic_cast<const Button*>(&node)) {
        entry["text"] = ButtonText(node, false);
        entry["plain"] = ButtonText(node, true);
        entry["interactable"] = button->interactable;
        if (!button->keys.empty()) entry["keys"] = button->keys;
        usable = true;
    } else if (auto* slider = dynamic_cast<const Slider*>(&node)) {
        entry["value"] = FloatJson(slider->Value());
        entry["min"] = FloatJson(slider->minValue);
        entry["max"] = FloatJson(slider->maxValue);
        entry["interactable"] = slider->interactable;
        usable = true;
    } else if (auto* field = dynamic_cast<const InputField*>(&node)) {
        entry["text"] = field->text;
        entry["placeholder"] = field->placeholder;
        entry["interactable"] = field->interactable;
        usable = true;
    } else if (auto* popup = dynamic_cast<const PopupCanvas*>(&node)) {
        entry["sortingOrder"] = popup->sortingOrder;
    } else if (auto* image = dynamic_cast<const Image*>(&node)) {
        entry["picture"] = image->picture.path;
        entry["found"] = image->picture.found;
    } else if (auto* board = dynamic_cast<const Board*>(&node)) {
        entry["width"] = board->width;
        entry["height"] = board->height;
        entry["scale"] = FloatJson(board->scaleX);
    } else if (auto* pin = dynamic_cast<const BoardPin*>(&node)) {
        entry["x"] = pin->x;
        entry["y"] = pin->y;
    }
    // Written only when true, and only for widgets that take input; readers must treat a missing
    // key as not blocked.
    if (usable && at.blocked) entry["blocked"] = true;
    return entry;
}

// Each node's path is made once, from its parent's.
void Collect(const PopupCanvas* top, const Node& node, const Standing& at, bool hidden,
             Json& into) {
    // Without `hidden` an inactive child cuts off its whole subtree. The node the walk starts from
    // gets no entry of its own.
    for (const auto& child : node.Children()) {
        if (child->IsDestroyRequested() || (!hidden && !child->ActiveSelf())) continue;
        Standing below = at.Below(top, *child);
        into.push_back(Describe(*child, below));
        Collect(top, *child, below, hidden, into);
    }
}

Json TextOf(const Label* label, bool plain) {
    // A missing label becomes null, which readers can tell from a label whose text is empty.
    if (!label) return nullptr;
    return plain ? label->PlainText() : label->text;
}

}  // namespace

Json ScreenReport(Scene& scene, bool hidden) {
    std::vector<PopupCanvas*> open = OpenPopups(scene);
    // Relies on OpenPopups putting the topmost popup first; another order would flag the wrong
    // nodes as blocked.
    const PopupCanvas* top = open.empty() ? nullptr : open.front();
    Json nodes = Json::array();
    // With no popup open `blocked` starts false and stays false for the whole walk.
    Collect(top, scene, {scene.name, scene.ActiveSelf(), top != nullptr}, hidden, nodes);
    return {{"scene", scene.name},
            {"modal", top ? Json(AddressOf(*top)) : Json(nullptr)},
            {"nodes", std::move(nodes)}};
}

Json PopupReport(const PopupCanvas& popup) {
    // A label that is not there is passed on as null, so the report has the same keys for every
    // popup.
    const Label* title = PopupLabel(popup, "Title");
    const Label* text = PopupLabel(popup, "Text");
    const Label* quality = PopupLabel(popup, "Quality");
    Json buttons = Json::array();
    for (const Button* button : PopupButtons(popup)) {
        buttons.push_back({{"path", AddressOf(*button)},
                           {"name", button->name},
                           {"plain", ButtonText(*button, true)},
                           {"interactable", button->interactable}});
    }
    return {{"path", AddressOf(popup)},
            {"sortingOrder", popup.sortingOrder},
            {"title", TextOf(title, false)},
            {"text", TextOf(text, false)},
            {"quality", TextOf(quality, false)},
            {"plain",
             {{"title", TextOf(title, true)},
              {"text", TextOf(text, true)},
              {"quality", TextOf(quality, true)}}},
            {"buttons", std::move(buttons)}};
}

}  // namespace headless

/*
 * Turns a scene tree into a JSON array of commands that bring a page's copy of it up to date:
 * "reset", "make", "set", "order", "drop" and "popups". Update walks the tree through Visit, which
 * writes each shown node's state as text and sends it only if it differs from the text kept in the
 * node's entry, while SyncChildren does the same for lists of children. Entries are keyed by node
 * address, and the Ref in each tells whether that address still holds the node it was made for.
 * When nothing changed the result is an empty string.
 */
#include "frontends/web/page_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/json/shortest_float.h"
#include "engine/widgets/animated_value.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/popup_canvas.h"
#include "engine/widgets/slider.h"
#include "frontends/web/asset_file.h"

namespace {

using Kind = PageView::Kind;

// The first match wins, so a class derived from another one tested here has to come before it.
// WriteState and WriteDerived cast by this answer without checking again.
Kind KindOf(const Node& node) {
    if (dynamic_cast<const PopupCanvas*>(&node)) return Kind::Popup;
    if (dynamic_cast<const Label*>(&node)) return Kind::Label;
    if (dynamic_cast<const Button*>(&node)) return Kind::Button;
    if (dynamic_cast<const Slider*>(&node)) return Kind::Slider;
    if (dynamic_cast<const InputField*>(&node)) return Kind::Input;
    if (dynamic_cast<const Image*>(&node)) return Kind::Image;
    if (dynamic_cast<const ScrollingBackground*>(&node)) return Kind::Background;
    if (dynamic_cast<const AnimatedValue*>(&node)) return Kind::Swing;
    if (dynamic_cast<const Row*>(&node)) return Kind::Row;
    if (dynamic_cast<const Grid*>(&node)) return Kind::Grid;
    if (dynamic_cast<const Overlay*>(&node)) return Kind::Overlay;
    if (dynamic_cast<const Column*>(&node)) return Kind::Column;
    if (dynamic_cast<const Board*>(&node)) return Kind::Board;
    if (dynamic_cast<const BoardPin*>(&node)) return Kind::Pin;
    return Kind::Node;
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Label:
            return "label";
        case Kind::Button:
            return "button";
        case Kind::Slider:
            return "slider";
        case Kind::Input:
            return "input";
        case Kind::Image:
            return "image";
        case Kind::Background:
            return "background";
        case Kind::Swing:
            return "swing";
        case Kind::Column:
            return "column";
        case Kind::Row:
            return "row";
        case Kind::Grid:
            return "grid";
        case Kind::Overlay:
            return "overlay";
        case Kind::Popup:
            return "popup";
        case Kind::Board:
            return "board";
        case Kind::Pin:
            return "pin";
        case Kind::Node:
            break;
    }
    return "node";
}

// Looks at the node's own flag, not at its parents'. Visit covers those by not going below a node
// that is not shown.
bool Shown(const Node& node) {
    return node.ActiveSelf() && !node.IsDestroyRequested();
}

// Writing JSON into a kept buffer, so a look that finds nothing new allocates nothing.
void Text(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would pass for
        // control characters below. As unsigned they are 0x80 or more and are copied unchanged.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void Number(std::string& out, double value) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(value)) value = 0;
    char digits[32];
    // Narrowed to float first, so two values that differ only beyond float precision give the same
    // text and count as no change.
    out.append(digits, ShortestFloat(static_cast<float>(value), digits));
}

void Number(std::string& out, int value) {
    // Room enough for a 32-bit int, whose longest text, -2147483648, has 11 characters.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void Flag(std::string& out, bool value) {
    out += value ? "true" : "false";
}

// A colour as CSS wants it: "rgba(r,g,b,a)"; null for untinted opaque white.
void Colour(std::string& out, const Color& color) {
    if (color == Color{}) {
        out += "null";
        return;
    }
    auto byte = [](float value) {
        // Out-of-range parts are clamped before scaling, and halves round up: 0.5 gives 127.5 and
        // so 128, 1.7 gives 255. Alpha is not scaled, as CSS takes it as a fraction from 0 to 1.
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    out += "\"rgba(";
    Number(out, byte(color.r));
    out += ',';
    Number(out, byte(color.g));
    out += ',';
    Number(out, byte(color.b));
    out += ',';
    Number(out, static_cast<double>(std::clamp(color.a, 0.0f, 1.0f)));
    out += ")\"";
}

// Begins with a comma, so the object must already hold a member; WriteState sees to that by
// writing "on" first. The name is not escaped and has to be plain text.
void Member(std::string& out, const char* name) {
    out += ",\"";
    out += name;
    out += "\":";
}

// Where the focus goes when what held it leaves the screen; said only of the few that are.
void MainAction(std::string& out, bool main) {
    if (!main) return;
    Member(out, "main");
    Flag(out, true);
}

// What a label shows by its colour alone, in words; left out when there is none.
void Description(std::string& out, const std::string& description) {
    if (description.empty()) return;
    Member(out, "description");
    Text(out, description);
}

// The picture as the page fetches it: its file below the asset root; "" when missing.
void PictureFile(std::string& out, const Picture& picture) {
    Member(out, "file");
    Text(out, picture.found ? AssetFile(picture.file) : "");
}

// Each span becomes a pair of text and colour. The colour is null both for a span without one and,
// through Colour, for one equal to the default Color.
void Spans(std::string& out, const Label& label) {
    Member(out, "spans");
    out += '[';
    bool first = true;
    for (const TextSpan& span : label.Spans()) {
        if (!first) out += ',';
        first = false;
        out += '[';
        Text(out, span.text);
        out += ',';
        if (span.color)
            Colour(out, *span.color);
        else
            out += "null";
        out += ']';
    }
    out += ']';
}

}  // namespace

// An id that was never given out, or whose entry was dropped, gives null.
Node* PageView::NodeOf(int id) const {
    auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second.GetNode();
}

// Ids only count up, even across a reset, so an old id never comes to mean another node. The new
// entry's state is empty, which makes the first Visit send a "set". An entry already at this
// address must be dropped first, or its old id would stay in byId_. Visit and SyncChildren hold
// Entry references across this call, so entries_ must be a container whose insertions leave
// references valid.
PageView::Entry& PageView::Make(const Node& node) {
    Entry& entry = entries_[&node];
    entry.id = nextId_++;
    entry.node = Ref<Node>(const_cast<Node*>(&node));
    entry.kind = KindOf(node);
    byId_[entry.id] = entry.node;
    return entry;
}

// Forgets a node and the subtree last recorded under it, without touching the nodes themselves. It
// writes no command: the caller sends one "drop" for the top node, and must read its id before
// calling.
void PageView::Drop(const Node* node) {
    auto found = entries_.find(node);
    if (found == entries_.end()) return;
    // The children's pointers may dangle: they are only keys here.
    std::vector<const Node*> children = std::move(found->second.children);
    byId_.erase(found->second.id);
    entries_.erase(found);
    for (const Node* child : children)
        Drop(child);
}

void PageView::Begin() {
    out_.clear();
    out_ += '[';
}

// The returned reference is to the buffer that the next Update clears, so the text has to be used
// or copied before then.
const std::string& PageView::Update(const Scene& scene) {
    Begin();
    // On the first call or for another scene, all that was known is forgotten. "reset" names the
    // new root's id, and the walk below then sends the whole shown tree as new.
    if (scene_.GetNode() != &scene) {
        entries_.clear();
        byId_.clear();
        lastPopups_.clear();
        scene_ = Ref<Node>(const_cast<Scene*>(&scene));
        Entry& root = Make(scene);
        out_ += "[\"reset\",";
        Number(out_, root.id);
        out_ += "],";
    }
    popups_.clear();
    Visit(scene, entries_.at(&scene));
    // Drawing order: higher sorting orders on top, of equal orders the later in the tree.
    for (size_t i = 1; i < popups_.size(); ++i) {
        // An insertion sort in place. Only a strictly greater order moves back, so equals keep
        // their tree order: a with 5, b with 1 and c with 5 end as b, a, c.
        for (size_t j = i; j > 0 && popups_[j - 1].first > popups_[j].first; --j)
            std::swap(popups_[j - 1], popups_[j]);
    }
    shownPopups_.clear();
    for (const auto& popup : popups_)
        shownPopups_.push_back(popup.second);
    // The list goes out whole, and only when the ids or their sequence changed. A new sorting
    // order that moves no popup past another shows only in that popup's own "set".
    if (shownPopups_ != lastPopups_) {
        lastPopups_ = shownPopups_;
        out_ += "[\"popups\",[";
        for (size_t i = 0; i < shownPopups_.size(); ++i) {
            if (i) out_ += ',';
            Number(out_, shownPopups_[i]);
        }
        out_ += "]],";
    }
    // Just the opening bracket from Begin means there is nothing to tell.
    if (out_.size() == 1) {
        out_.clear();
    } else {
        // Every command ends with a comma, so the last comma becomes the closing bracket:
        // [["drop",5], turns into [["drop",5]].
        out_.back() = ']';
    }
    return out_;
}

// The node's own state goes first, then changes to its children, then each child's visit. This way
// the page hears "make" for a child before the first "set" that names it.
void PageView::Visit(const Node& node, Entry& entry) {
    WriteState(node, entry.kind);
    if (state_ != entry.state) {
        entry.state = state_;
        out_ += "[\"set\",";
        Number(out_, entry.id);
        out_ += ',';
        out_ += state_;
        // Takes off the closing brace so that the derived members land inside the same object; the
        // "}]," below puts it back. The copy in entry.state stays without them, so they play no
        // part in the next comparison.
        out_.pop_back();
        WriteDerived(node, entry.kind);
        out_ += "}],";
    }
    // Below a hidden node nothing is compared or sent, and its popups stay out of the list.
    // Changes made there meanwhile go out when it is shown again.
    if (!Shown(node)) return;
    if (entry.kind == Kind::Popup) CollectPopup(node, entry);
    SyncChildren(node, entry);
    for (const auto& child : node.Children())
        Visit(*child, entries_.at(child.get()));
}

void PageView::CollectPopup(const Node& node, const Entry& entry) {
    popups_.emplace_back(static_cast<const PopupCanvas&>(node).sortingOrder, entry.id);
}

// Compares the children with the list recorded last time and writes nothing if they match.
// Otherwise it drops those that are gone, makes those that are new, and sends the full order.
// Afterwards every child has an entry, which the at() calls here and in Visit rely on.
void PageView::SyncChildren(const Node& node, Entry& entry) {
    const auto& children = node.Children();
    bool same = children.size() == entry.children.size();
    for (size_t i = 0; same && i < children.size(); ++i) {
        const Node* child = children[i].get();
        if (entry.children[i] != child) {
            same = false;
            break;
        }
        // A new node may sit where a destroyed one was.
        auto known = entries_.find(child);
        same = known != entries_.end() && known->second.node.GetNode() == child;
    }
    if (same) return;
    // An old pointer may belong to a destroyed node, so it is only compared and looked up. The
    // node is read through alive, and only once that equals the old pointer.
    for (const Node* old : entry.children) {
        bool kept = std::any_of(children.begin(), children.end(),
                                [&](const auto& child) { return child.get() == old; });
        auto known = entries_.find(old);
        if (known == entries_.end()) continue;
        Node* alive = known->second.node.GetNode();
        // Moved to another parent, which places it when its own children are looked at.
        if (!kept && alive == old && alive->Parent() != &node) continue;
        // True for a child that is gone, and also for an address still in the list whose earlier
        // node is gone. In that second case the loop below makes the newcomer under a fresh id.
        if (!kept || alive != old) {
            out_ += "[\"drop\",";
            Number(out_, known->second.id);
            out_ += "],";
            Drop(old);
        }
    }
    entry.children.clear();
    for (const auto& child : children) {
        entry.children.push_back(child.get());
        auto known = entries_.find(child.get());
        // A child that stayed, or came from another parent, keeps its id and gets no "make"; the
        // "order" below is what puts it under this parent.
        if (known != entries_.end() && known->second.node.GetNode() == child.get()) continue;
        if (known != entries_.end()) {
            // A new node where a destroyed one was.
            out_ += "[\"drop\",";
            Number(out_, known->second.id);
            out_ += "],";
            Drop(child.get());
        }
        // The command holds the id, the parent's id, the kind, the name and the tag, as in
        // ["make",7,3,"button","Ok",""]. Name and tag are sent only here, not in later "set"
        // commands.
        Entry& made = Make(*child);
        out_ += "[\"make\",";
        Number(out_, made.id);
        out_ += ',';
        Number(out_, entry.id);
        out_ += ",\"";
        out_ += KindName(made.kind);
        out_ += "\",";
        Text(out_, child->name);
        out_ += ',';
        Text(out_, child->tag);
        out_ += "],";
    }
    // Lists all children, not just the moved ones: ["order",3,[8,7]] puts 8 before 7 under node 3.
    out_ += "[\"order\",";
    Number(out_, entry.id);
    out_ += ",[";
    for (size_t i = 0; i < children.size(); ++i) {
        if (i) out_ += ',';
        Number(out_, entries_.at(children[i].get()).id);
    }
    out_ += "]],";
}

// What the page needs that follows from the state: worked out only when the state changed.
void PageView::WriteDerived(const Node& node, Kind kind) {
    // These members are not compared, so whatever they depend on must also show in WriteState's
    // text, or a change to it would not be sent. For pictures, path and found stand in for the
    // file.
    if (kind == Kind::Label) Spans(out_, static_cast<const Label&>(node));
    if (kind == Kind::Image) PictureFile(out_, static_cast<const Image&>(node).picture);
    if (kind == Kind::Background)
        PictureFile(out_, static_cast<const ScrollingBackground&>(node).picture);
}

// Writes the full state, not a difference, into a buffer that is reused for each node. Since the
// texts are compared as they are, the same state must always give the same members in the same
// order.
void PageView::WriteState(const Node& node, Kind kind) {
    std::string& out = state_;
    out.clear();
    out += "{\"on\":";
    Flag(out, Shown(node));
    // Left out at the usual scale of 1 by 1. Going back to that still changes the text, so the
    // page gets a "set" without the member.
    if (node.scaleX != 1 || node.scaleY != 1) {
        Member(out, "scale");
        out += '[';
        Number(out, static_cast<double>(node.scaleX));
        out += ',';
        Number(out, static_cast<double>(node.scaleY));
        out += ']';
    }
    // The casts below hold because the kind was found from the node's real class when its entry
    // was made, and an address taken over by another node gets a new entry.
    switch (kind) {
        case Kind::Label: {
            const auto& label = static_cast<const Label&>(node);
            Member(out, "text");
            Text(out, label.text);
            Member(out, "color");
            Colour(out, label.color);
            Description(out, label.description);
            break;
        }
        case Kind::Button: {
            const auto& button = static_cast<const Button&>(node);
            Member(out, "enabled");
            Flag(out, button.interactable);
            MainAction(out, button.mainAction);
            // Left out when the button has no keys, so an absent member means none.
            if (!button.keys.empty()) {
                Member(out, "keys");
                out += '[';
                for (size_t i = 0; i < button.keys.size(); ++i) {
                    if (i) out += ',';
                    Text(out, button.keys[i]);
                }
                out += ']';
            }
            break;
        }
        case Kind::Slider: {
            const auto& slider = static_cast<const Slider&>(node);
            Member(out, "value");
            Number(out, static_cast<double>(slider.Value()));
            Member(out, "min");
            Number(out, static_cast<double>(slider.minValue));
            Member(out, "max");
            Number(out, static_cast<double>(slider.maxValue));
            Member(out, "enabled");
            Flag(out, slider.interactable);
            // A hold-to-act bar hears presses; another only shows its value.
            Member(out, "holds");
            Flag(out, !slider.onPress.empty());
            MainAction(out, slider.mainAction);
            break;
        }
        case Kind::Input: {
            const auto& input = static_cast<const InputField&>(node);
            Member(out, "text");
            Text(out, input.text);
            Member(out, "placeholder");
            Text(out, input.placeholder);
            Member(out, "limit");
            Number(out, input.characterLimit);
            Member(out, "enabled");
            Flag(out, input.interactable);
            break;
        }
        case Kind::Image: {
            const auto& image = static_cast<const Image&>(node);
            Member(out, "picture");
            Text(out, image.picture.path);
            Member(out, "found");
            Flag(out, image.picture.found);
            Member(out, "color");
            Colour(out, image.color);
            break;
        }
        case Kind::Background: {
            const auto& background = static_cast<const ScrollingBackground&>(node);
            Member(out, "picture");
            Text(out, background.picture.path);
            Member(out, "found");
            Flag(out, background.picture.found);
            // While the offset moves, the text differs at each look, and the whole state with its
            // picture file is sent again.
            Member(out, "offset");
            out += '[';
            Number(out, static_cast<double>(background.offsetX));
            out += ',';
            Number(out, static_cast<double>(background.offsetY));
            out += ']';
            Member(out, "order");
            Number(out, background.drawOrder);
            break;
        }
        case Kind::Swing:
            Member(out, "position");
            Number(out, static_cast<const AnimatedValue&>(node).position);
            break;
        case Kind::Column: {
            const auto& column = static_cast<const Column&>(node);
            Member(out, "spacing");
            Number(out, column.spacing);
            Member(out, "framed");
            Flag(out, column.framed);
            Member(out, "title");
            Text(out, column.title);
            break;
        }
        case Kind::Row: {
            const auto& row = static_cast<const Row&>(node);
            Member(out, "spacing");
            Number(out, row.spacing);
            Member(out, "framed");
            Flag(out, row.framed);
            Member(out, "title");
            Text(out, row.title);
            break;
        }
        case Kind::Grid: {
            const auto& grid = static_cast<const Grid&>(node);
            Member(out, "columns");
            Number(out, grid.columns);
            Member(out, "framed");
            Flag(out, grid.framed);
            Member(out, "title");
            Text(out, grid.title);
            break;
        }
        case Kind::Board: {
            const auto& board = static_cast<const Board&>(node);
            Member(out, "width");
            Number(out, board.width);
            Member(out, "height");
            Number(out, board.height);
            Member(out, "pinWidth");
            Number(out, board.pinWidth);
            Member(out, "ground");
            Text(out, board.ground);
            Member(out, "framed");
            Flag(out, board.framed);
            Member(out, "title");
            Text(out, board.title);
            break;
        }
        // A pin's place belongs to its own state, so moving one sends a "set" for that pin and
        // none for the board.
        case Kind::Pin: {
            const auto& pin = static_cast<const BoardPin&>(node);
            Member(out, "x");
            Number(out, pin.x);
            Member(out, "y");
            Number(out, pin.y);
            break;
        }
        case Kind::Popup:
            // Sent for the popup itself; the stacking of all popups goes out separately from
            // Update.
            Member(out, "order");
            Number(out, static_cast<const PopupCanvas&>(node).sortingOrder);
            break;
        // These have nothing beyond "on" and scale. They are listed rather than left to a default
        // case, so that a compiler's switch warning can point out a kind added later.
        case Kind::Overlay:
        case Kind::Node:
            break;
    }
    out += '}';
}

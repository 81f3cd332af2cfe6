#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "frontends/terminal/draw/cell_grid.h"
#include "frontends/terminal/draw/text.h"

// What a frame shows, worked out from the node tree before anything is drawn: the screen
// and each open popup as a layer of placed items, and the widgets that take input.

enum class ItemKind { Text, Frame, Button, Slider, Input, Icon, Swing };

// Everything a drawn item shows is copied in when the layout is made, so two layouts that
// compare equal draw the same picture.
struct DrawItem {
    ItemKind kind = ItemKind::Text;
    const Node* node = nullptr;
    Rect rect;                      // in the layer's own coordinates
    std::vector<StyledLine> lines;  // Text, Button
    std::string text;               // Frame title, Icon glyphs, Input text
    std::string hint;               // Input placeholder
    Style style;                    // Frame, Icon; a Slider's fill colour
    bool current = false;           // a button that stands for the open tab
    bool enabled = true;            // Button, Slider, Input
    double fill = 0;                // Slider value, Swing position, both 0..1
    bool operator==(const DrawItem&) const = default;
};

// A widget that takes input, where it sits in its layer.
struct Target {
    Ref<Node> node;
    Rect rect;
    std::string wholeText;  // a button's words when its face is cut short, else empty
    bool main = false;      // the widget's mainAction
    bool operator==(const Target&) const = default;
};

struct Layer {
    Ref<Node> root;  // the popup, or the scene for the screen
    bool popup = false;
    Rect box;       // the popup's frame on screen; the screen's own area for the screen
    Rect viewport;  // where the layer's content shows on screen
    int contentHeight = 0;
    std::vector<DrawItem> items;
    std::vector<Target> targets;

    bool IsPopup() const { return popup; }
    bool operator==(const Layer&) const = default;
};

struct Layout {
    int width = 0;
    int height = 0;
    bool tooSmall = false;
    int needWidth = 0;
    int needHeight = 0;
    std::vector<Layer> layers;  // the screen first, the topmost popup last
    bool operator==(const Layout&) const = default;
};

constexpr int kMinWidth = 32;
constexpr int kMinHeight = 12;

// Lays out `scene` for a terminal of width × height (the last row is the status line).
// Active popup canvases anywhere in the tree become layers in sorting order; `extraPopups`
// (the front end's own prompts) go on top of them.
Layout BuildLayout(const Node& scene, int width, int height,
                   const std::vector<const Node*>& extraPopups = {});

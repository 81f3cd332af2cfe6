/*
 * Builds small boards of pins in code, lays them out on an 80 by 24 cell screen and checks where
 * the pins end up. Two tests paint the layout and look for text in the rows of cells; the zoom
 * test reads the rectangles of the layout's items directly, so it also covers controls whose text
 * is not searched for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"

namespace {

CellGrid Draw(const Node& root, int width, int height) {
    // A layout that does not fit is reported with the size it would need, which tells a board too
    // big for the screen from a pin in the wrong place.
    Layout layout = BuildLayout(root, width, height);
    EXPECT_FALSE(layout.tooSmall) << "needs " << layout.needWidth << "x" << layout.needHeight;
    CellGrid grid;
    Paint(layout, {}, grid);
    return grid;
}

// The place is in board cells at zoom 1. The pin gets a name, a button and a slider, so that the
// tests place a pin with controls in it and not a lone label.
BoardPin& AddPin(Board& board, const std::string& name, int x, int y) {
    auto& pin = board.Add<BoardPin>(name);
    pin.x = x;
    pin.y = y;
    pin.Add<Label>("Name", name);
    auto& row = pin.Add<Row>("Actions");
    row.Add<Button>("Info").Add<Label>("Label", "?");
    row.Add<Slider>("Go");
    return pin;
}

// Where the pin's name starts on screen, or (-1, -1).
std::pair<int, int> Find(const CellGrid& grid, const std::string& text) {
    for (int y = 0; y < grid.Height(); ++y) {
        // The offset counts bytes and equals the column only while everything to its left takes
        // one byte a cell, as on the plain unframed boards searched here.
        size_t at = grid.RowText(y).find(text);
        if (at != std::string::npos) return {static_cast<int>(at), y};
    }
    return {-1, -1};
}

TEST(BoardTest, PinsSitAtTheirScaledPlaces) {
    Node root("Screen");
    auto& board = root.Add<Board>("Board");
    board.width = 60;
    board.height = 10;
    board.pinWidth = 20;
    AddPin(board, "West", 0, 0);
    AddPin(board, "East", 40, 6);
    CellGrid grid = Draw(root, 80, 24);
    EXPECT_EQ(Find(grid, "West"), (std::pair{0, 0}));
    EXPECT_EQ(Find(grid, "East"), (std::pair{40, 6}));

    board.scaleX = board.scaleY = 0.5f;
    grid = Draw(root, 80, 24);
    // Zoom moves pins but does not shrink them. Half of 40 is 20, but the board is then 30 wide
    // and the pin still 20, so it is held at 30 − 20 = 10; the row is simply 6 × 0.5 = 3.
    EXPECT_EQ(Find(grid, "East"), (std::pair{10, 3}));
}
// Whatever the zoom, every pin stays inside the board's width and none covers another, so
// every control on a board can be seen and reached.
TEST(BoardTest, PinsNeverLeaveTheBoardNorCoverEachOther) {
    Node root("Screen");
    auto& board = root.Add<Board>("Board");
    board.width = 60;
    board.height = 8;
    board.pinWidth = 20;
    board.framed = true;
    board.title = "Map";
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    // Chosen to collide: the first two nearly coincide, and at zoom 1 those at 50 and 58 would run
    // past the width of 60 with pins 20 wide.
    const std::pair<int, int> places[] = {{0, 0}, {5, 1}, {50, 0}, {58, 7}, {25, 3}};
    for (int i = 0; i < 5; ++i)
        AddPin(board, names[i], places[i].first, places[i].second);
    // From a board narrower than one pin (60 × 0.3 = 18) to one far wider than the screen (60 × 3
    // = 180).
    for (float scale : {0.3f, 0.5f, 1.0f, 1.5f, 3.0f}) {
        board.scaleX = board.scaleY = scale;
        Layout layout = BuildLayout(root, 80, 24);
        ASSERT_FALSE(layout.tooSmall) << scale;
        const Layer& screen = layout.layers.front();
        std::vector<Rect> pins;
        for (const DrawItem& item : screen.items) {
            // The frame may reach the screen's edges; what lies within it has to stay in columns 1
            // to 78, as the checks below demand.
            if (item.kind == ItemKind::Frame) {
                EXPECT_LE(item.rect.w, 80) << scale;
                continue;
            }
            if (item.node == &board) continue;
            EXPECT_GE(item.rect.x, 1) << scale;
            EXPECT_LE(item.rect.x + item.rect.w, 79) << item.node->name << " at zoom " << scale;
        }
        for (const auto& child : board.Children()) {
            // Grows into the smallest rectangle around everything drawn for this pin, its name and
            // controls included.
            Rect around{};
            bool first = true;
            for (const DrawItem& item : screen.items) {
                const Node* owner = item.node;
                // Climbs from the item's node to the pin; running out of parents means the item
                // belongs to another pin or to the board.
                while (owner && owner != child.get())
                    owner = owner->Parent();
                if (!owner) continue;
                // Both far edges are worked out before x and y move, since w and h are measured
                // from the old corner.
                int right = std::max(around.x + around.w, item.rect.x + item.rect.w);
                int bottom = std::max(around.y + around.h, item.rect.y + item.rect.h);
                if (first) {
                    around = item.rect;
                    first = false;
                } else {
                    around.x = std::min(around.x, item.rect.x);
                    around.y = std::min(around.y, item.rect.y);
                    around.w = right - around.x;
                    around.h = bottom - around.y;
                }
            }
            for (const Rect& other : pins) {
                // The comparisons are strict, so pins that only touch do not count as covering:
                // one ending at column 20 and one starting there are fine.
                bool across = around.x < other.x + other.w && other.x < around.x + around.w;
                bool down = around.y < other.y + other.h && other.y < around.y + around.h;
                EXPECT_FALSE(across && down) << child->name << " covers a pin at zoom " << scale;
            }
            pins.push_back(around);
        }
        EXPECT_EQ(pins.size(), 5u);
    }
}

// The ground dots keep clear of the pins.
TEST(BoardTest, GroundIsDrawnAroundThePins) {
    Node root("Screen");
    auto& board = root.Add<Board>("Board");
    board.width = 40;
    board.height = 6;
    board.ground = ".";
    AddPin(board, "Town", 8, 2);
    CellGrid grid = Draw(root, 80, 24);
    EXPECT_NE(grid.RowText(0).find('.'), std::string::npos);
    std::string row = grid.RowText(2);
    // The name fills columns 8 to 11. Column 7, just left of the pin, must be blank as well, so
    // the dots leave a gap and do not run into the name.
    EXPECT_EQ(row.substr(7, 6), " Town ");
}

}  // namespace

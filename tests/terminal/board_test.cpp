#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"

namespace {

CellGrid Draw(const Node& root, int width, int height) {
    Layout layout = BuildLayout(root, width, height);
    EXPECT_FALSE(layout.tooSmall) << "needs " << layout.needWidth << "x" << layout.needHeight;
    CellGrid grid;
    Paint(layout, {}, grid);
    return grid;
}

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
    EXPECT_EQ(Find(grid, "East"), (std::pair{10, 3}));
}
}  // namespace

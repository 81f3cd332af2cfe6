#pragma once

#include "frontends/terminal/draw/cell_grid.h"
#include "frontends/terminal/tty/palette.h"

// The ncurses side: opens the terminal, and copies a cell grid to it, only the cells that
// changed since the last copy.
class CursesScreen {
public:
    CursesScreen() = default;
    CursesScreen(const CursesScreen&) = delete;
    CursesScreen& operator=(const CursesScreen&) = delete;
    ~CursesScreen() { Close(); }

    // False when there is no terminal to draw on.
    bool Open();
    void Close();

    int Width() const;
    int Height() const;
    // After the terminal changed size: takes the new size and draws everything again.
    void Resize();
    // Gives the terminal back to the shell for a while; Resize then takes it again, at the
    // size it has by then, and the next Show draws everything.
    void Suspend();
    void Show(const CellGrid& grid);

private:
    int ColorPair(const Style& style) const;

    bool open_ = false;
    bool full_ = true;
    ColorDepth depth_ = ColorDepth::None;
    CellGrid shown_;
};

#pragma once

#include "frontends/terminal/draw/cell_grid.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/view_state.h"

// Draws a laid-out frame into `grid` (sized to the layout): the screen, the popups above it
// in order, and the status line; or the "make the terminal larger" notice.
void Paint(const Layout& layout, const ViewState& state, CellGrid& grid);

#pragma once

#include "ui/twips.h"

namespace lookup {

// The list window's panes are laid out in twips.
using ui::kTwipsPerPixel;

// Where the splitter bar follows the pointer: never nearer than 500 twips to either edge.
int splitterBarLeft(int pointer, int windowWidth);

// SizeControls: the panes for a left pane of width x, clamped to 750 from either edge.
struct PaneLayout {
    int x = 0;
    int categoryBoxWidth = 0;
    int picture1Width = 0;
    int imgSplitterLeft = 0;
    int frame5Left = 0;
    int frame5Width = 0;
    int listWidth = 0;
};
PaneLayout SizeControls(int x, int windowWidth);

} // namespace lookup

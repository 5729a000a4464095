/*
 * Twip geometry for the list window's splitter and panes.
 */
#include "lookup/pane_layout.h"

#include <algorithm>

namespace lookup {

int splitterBarLeft(int pointer, int windowWidth) {
    if (pointer < 500)
        return 500;
    return pointer > windowWidth - 500 ? windowWidth - 500 : pointer;
}

PaneLayout SizeControls(int x, int windowWidth) {
    // The lower clamp runs first, so in a window under 1500 wide the upper clamp wins. Width 10000
    // and x 500 give x 750, frame5Width 9010 and listWidth 8860.
    x = std::max(x, 750);
    if (x > windowWidth - 750)
        x = windowWidth - 750;
    PaneLayout p;
    p.x = x;
    p.categoryBoxWidth = x - 750;
    p.picture1Width = x;
    p.imgSplitterLeft = x;
    p.frame5Left = x + 80;
    p.frame5Width = windowWidth - (p.picture1Width + 240);
    p.listWidth = p.frame5Width - 150;
    return p;
}

} // namespace lookup

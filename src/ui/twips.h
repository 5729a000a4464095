#pragma once

namespace ui {

// Sizes and positions of the windows are given in twips, 15 to the pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

} // namespace ui

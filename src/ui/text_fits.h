#pragma once

#include <QString>

class QLineEdit;

namespace ui {

// Whether the box's text fits its stored column of `length` characters. Longer text, a paste
// say, is refused with the limit named ("<caption> takes at most <length> characters."), never
// cut behind the clerk's back.
bool textFits(const QLineEdit& box, const QString& caption, int length);

} // namespace ui

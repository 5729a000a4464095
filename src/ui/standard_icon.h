#pragma once

#include <QIcon>
#include <QStyle>

namespace ui {

// The application style's standard picture, made once per run: the style decodes the picture
// again at every request, which windows with many buttons and lists pay for at each opening.
QIcon standardIcon(QStyle::StandardPixmap picture);

} // namespace ui

#pragma once

#include <QString>
#include <array>

class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace mainmenu {

// The report dialogs without a title bar show their title as a label over its shadow.
struct TitleLabels {
    QLabel* title;
    QLabel* shadow;
    QWidget* area; // both, stacked
};
TitleLabels titleLabels(QWidget* owner, const QString& titleName, const QString& shadowName,
                        const QString& text);

// Their flat button array: element 0 accepts ("&OK", also on Enter), element 1 cancels
// ("&Cancel").
std::array<QPushButton*, 2> okCancelButtons(QWidget* owner, const QString& arrayName);

// A dialog with neither title bar nor border.
void removeTitleBar(QDialog* dialog);
// Puts a shown window in the middle of the screen it is on.
void centreOnScreen(QWidget* window);

} // namespace mainmenu

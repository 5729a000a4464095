/*
 * Builds the parts the report dialogs share: a title label made bold and enlarged and set with a
 * plain shadow label in one area, a flat OK/Cancel pair with OK as the default button, a frameless
 * dialog given a drawn border, and centring on the current screen.
 */
#include "mainmenu/dialog_parts.h"

#include "ui/named.h"
#include "ui/shadowed_title.h"

#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace mainmenu {

TitleLabels titleLabels(QWidget* owner, const QString& titleName, const QString& shadowName,
                        const QString& text) {
    auto* shadow = ui::named(new QLabel(text, owner), shadowName);
    auto* title = ui::named(new QLabel(text, owner), titleName);
    QFont font = title->font();
    font.setBold(true);
    // Scales the inherited size by 1.4, so a 10-point font becomes 14 points; the shadow label
    // keeps the plain font.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    return {title, shadow, ui::shadowedTitle(title, shadow)};
}

std::array<QPushButton*, 2> okCancelButtons(QWidget* owner, const QString& arrayName) {
    std::array<QPushButton*, 2> buttons{
        ui::named(new QPushButton(QStringLiteral("&OK"), owner), arrayName, 0),
        ui::named(new QPushButton(QStringLiteral("&Cancel"), owner), arrayName, 1)};
    for (QPushButton* button : buttons)
        button->setFlat(true);
    // Enter accepts the dialog, unless the clerk is on Cancel.
    buttons[0]->setDefault(true);
    return buttons;
}

void removeTitleBar(QDialog* dialog) {
    // Setting flags replaces any earlier ones. The style sheet below selects the dialog by its
    // objectName, so callers set the name first.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Without a title bar the edge shows where the dialog ends.
    dialog->setStyleSheet(
        QStringLiteral("QDialog#%1 { border: 2px outset #909090; }").arg(dialog->objectName()));
}

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        // Centres the whole frame, title bar included, on the screen area not taken by task bars;
        // with no screen the window stays where it is.
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace mainmenu

/*
 * Builds the workspace's dark action bar of nine picture buttons and relays presses on the first
 * eight as index-numbered signals. Each button carries an icon label and a caption label in its
 * own layout, both letting the mouse through, so a click anywhere on the face reaches the button.
 * The bar filters mouse moves on the eight action buttons and highlights the caption of an enabled
 * one under the pointer; the ninth, the statement button, is neither filtered nor connected here.
 * FlatButton tells a press on its drop-down arrow from a press on its body.
 */
#include "inpatient/action_bar.h"

#include "ui/named.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace inpatient {

void FlatButton::mousePressEvent(QMouseEvent* event) {
    // Only a left press on a button in MenuButtonPopup mode is checked; every other press goes the
    // normal way.
    if (event->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                    QStyle::SC_ToolButtonMenu, this);
        // A press inside the arrow's rectangle emits dropDownClicked and returns before
        // QToolButton sees it, so no menu opens and clicked is not emitted for it.
        if (arrow.isValid() && arrow.contains(event->position().toPoint())) {
            emit dropDownClicked();
            return;
        }
    }
    QToolButton::mousePressEvent(event);
}

namespace {

// Puts the picture and the caption inside the button, so that the whole face takes the click.
void dress(QToolButton* button, const QIcon& picture, QLabel* caption, int rightMargin) {
    auto* icon = new QLabel(button);
    icon->setPixmap(picture.pixmap(32, 32));
    icon->setAlignment(Qt::AlignCenter);
    caption->setParent(button);
    caption->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {icon, caption})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* face = new QVBoxLayout(button);
    // The extra right margin keeps the caption clear of the drop-down arrow.
    face->setContentsMargins(6, 4, 6 + rightMargin, 4);
    face->setSpacing(2);
    face->addWidget(icon);
    face->addWidget(caption);
    // The layout's size hint becomes the minimum, so the face is never squeezed below it; the
    // width may grow but the height stays fixed.
    button->setMinimumSize(face->sizeHint());
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace

ActionBar::ActionBar(QWidget* parent) : QWidget(parent) {
    const char* const captions[] = {
        "Update Bill",    "Adjust Bill", "Rvk Adm. Clearance", "Discharge (Close Bill)",
        "Update Acct. #", "Reports",     "Next Patient",       "Exit",
        "Billing Letter"};
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileDialogDetailedView,
                                               QStyle::SP_FileDialogContentsView,
                                               QStyle::SP_DialogResetButton,
                                               QStyle::SP_DialogApplyButton,
                                               QStyle::SP_FileDialogInfoView,
                                               QStyle::SP_FileDialogListView,
                                               QStyle::SP_ArrowRight,
                                               QStyle::SP_DialogCloseButton,
                                               QStyle::SP_FileIcon};
    // Dark button faces, so that the white captions and the yellow highlight read on them.
    QPalette bar = palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 128));
    bar.setColor(QPalette::Button, QColor(24, 48, 128));
    bar.setColor(QPalette::WindowText, Qt::white);
    bar.setColor(QPalette::ButtonText, Qt::white);
    setPalette(bar);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(4);
    // The captions and pictures arrays are indexed together; index 8 is the statement button, so
    // cmdOption and the signals cover 0 to 7 only.
    for (int i = 0; i < 9; ++i) {
        lblDischarge[i] = ui::named(new QLabel(QString::fromLatin1(captions[i]), this),
                                    QStringLiteral("lblDischarge"), i);
        QToolButton* button = nullptr;
        if (i < 8) {
            auto* flat = ui::named(new FlatButton(this), QStringLiteral("cmdOption"), i);
            flat->setMouseTracking(true);
            // Mouse tracking delivers moves without a pressed button, and the bar's event filter
            // turns them into highlights.
            flat->installEventFilter(this);
            connect(flat, &QToolButton::clicked, this, [this, i] { emit clicked(i); });
            connect(flat, &FlatButton::dropDownClicked, this,
                    [this, i] { emit dropDownClicked(i); });
            cmdOption[i] = flat;
            button = flat;
        } else {
            button = ui::named(new QToolButton(this), QStringLiteral("cmdStatementOfAccounts"), 0);
            cmdStatementOfAccounts0 = button;
        }
        // The "Reports" button has a drop-down part, kept clear of the caption.
        if (i == 5)
            button->setPopupMode(QToolButton::MenuButtonPopup);
        // Only "Reports" at index 5 gets an arrow margin: the style's menu-indicator width plus 4
        // pixels.
        const int arrow = i == 5 ? style()->pixelMetric(QStyle::PM_MenuButtonIndicator) + 4 : 0;
        dress(button, style()->standardIcon(pictures[i]), lblDischarge[i], arrow);
        row->addWidget(button);
    }
}

void ActionBar::highlight(int index) {
    // Only the eight action captions are repainted; lblDischarge 8 keeps its colour and font, and
    // an index outside 0 to 7 leaves all eight white and plain.
    for (int i = 0; i < 8; ++i) {
        QLabel* label = lblDischarge[i];
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         i == index ? QColor(255, 255, 0) : QColor(Qt::white));
        label->setPalette(palette);
        QFont font = label->font();
        font.setUnderline(i == index);
        label->setFont(font);
    }
}

bool ActionBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        for (int i = 0; i < 8; ++i)
            if (watched == cmdOption[i] && cmdOption[i]->isEnabled())
                highlight(i);
    }
    // The filter never consumes the event, so the buttons still get their moves.
    return QWidget::eventFilter(watched, event);
}

} // namespace inpatient

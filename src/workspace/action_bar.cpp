#include "workspace/action_bar.h"

#include "ui/named.h"
#include "ui/standard_icon.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace workspace {

// Only a left press on a MenuButtonPopup button is tested against the style's arrow rectangle. A
// hit emits dropDownClicked and skips the base handler, so no menu opens and no click follows; any
// other press behaves normally.
void FlatButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                    QStyle::SC_ToolButtonMenu, this);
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
    // Both labels become children of the button, and they ignore the mouse (see below), so a press
    // anywhere on the face reaches the button.
    auto* icon = new QLabel(button);
    icon->setPixmap(picture.pixmap(32, 32));
    icon->setAlignment(Qt::AlignCenter);
    caption->setParent(button);
    caption->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {icon, caption})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* face = new QVBoxLayout(button);
    // The extra right margin keeps the caption clear of the drop-down arrow; it is 0 for ordinary
    // buttons.
    face->setContentsMargins(6, 4, 6 + rightMargin, 4);
    face->setSpacing(2);
    face->addWidget(icon);
    face->addWidget(caption);
    // The minimum size comes from the layout's hint, so the 32-pixel picture and the caption are
    // never clipped. Buttons stretch across the row but keep a fixed height.
    button->setMinimumSize(face->sizeHint());
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A caption reads in `colour` while its button is enabled and greyed while it is not.
void paintCaption(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    // The disabled colour is fixed, so a disabled button's caption stays grey whatever highlight()
    // paints for the active states.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 128, 160));
    label->setPalette(palette);
}

QStyle::StandardPixmap pictureOf(const QString& caption) {
    // Pictures are looked up by the exact caption text.
    static const QHash<QString, QStyle::StandardPixmap> pictures{
        {QStringLiteral("Update Bill"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Adjust Bill"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Rvk Adm. Clearance"), QStyle::SP_DialogResetButton},
        {QStringLiteral("Discharge (Close Bill)"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("Update Acct. #"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("Reports"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Next Patient"), QStyle::SP_ArrowRight},
        {QStringLiteral("Exit"), QStyle::SP_DialogCloseButton},
    };
    // Any caption not listed, such as "Billing Letter", falls back to SP_FileIcon.
    return pictures.value(caption, QStyle::SP_FileIcon);
}

} // namespace

// Eight actions; drop-down index 5 is "Reports", and "Billing Letter" captions the statement
// button.
ActionBarSettings inPatientActions() {
    return {{QStringLiteral("Update Bill"), QStringLiteral("Adjust Bill"),
             QStringLiteral("Rvk Adm. Clearance"), QStringLiteral("Discharge (Close Bill)"),
             QStringLiteral("Update Acct. #"), QStringLiteral("Reports"),
             QStringLiteral("Next Patient"), QStringLiteral("Exit")},
            5,
            QStringLiteral("Billing Letter")};
}

// Seven actions in a different order, where index 5 is again "Reports". The empty statement
// caption means no statement button.
ActionBarSettings outPatientActions() {
    return {{QStringLiteral("Update Bill"), QStringLiteral("Adjust Bill"),
             QStringLiteral("Discharge (Close Bill)"), QStringLiteral("Next Patient"),
             QStringLiteral("Exit"), QStringLiteral("Reports"), QStringLiteral("Update Acct. #")},
            5,
            QString()};
}

ActionBar::ActionBar(QWidget* parent, const ActionBarSettings& settings) : QWidget(parent) {
    // The actions are counted before the statement caption is appended, so any index at or past
    // that count builds the statement button. Example: in-patient has 8 actions and 9 captions,
    // and i = 8 is the statement button.
    QStringList captions = settings.captions;
    const int actions = int(captions.size());
    if (!settings.statementCaption.isEmpty())
        captions << settings.statementCaption;
    // Dark button faces, so that the white captions and the yellow highlight read on them.
    QPalette bar = palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 128));
    bar.setColor(QPalette::Button, QColor(24, 48, 128));
    bar.setColor(QPalette::WindowText, Qt::white);
    bar.setColor(QPalette::ButtonText, Qt::white);
    bar.setColor(QPalette::Disabled, QPalette::Button, QColor(40, 44, 72));
    setPalette(bar);
    // Without autofill, the Window colour set above would not be painted behind the buttons.
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(4);
    for (int i = 0; i < captions.size(); ++i) {
        // Every caption, including the statement's, lands in lblDischarge, but only actions land
        // in cmdOption. The two share an index only below the action count.
        lblDischarge.push_back(
            ui::named(new QLabel(captions[i], this), QStringLiteral("lblDischarge"), i));
        paintCaption(lblDischarge[i], Qt::white);
        QToolButton* button = nullptr;
        if (i < actions) {
            auto* flat = ui::named(new FlatButton(this), QStringLiteral("cmdOption"), i);
            // Mouse tracking delivers MouseMove without a held button, and the bar's filter uses
            // these moves to highlight captions.
            flat->setMouseTracking(true);
            flat->installEventFilter(this);
            // i is captured by value, so each button reports its own index.
            connect(flat, &QToolButton::clicked, this, [this, i] { emit clicked(i); });
            connect(flat, &FlatButton::dropDownClicked, this,
                    [this, i] { emit dropDownClicked(i); });
            cmdOption.push_back(flat);
            button = flat;
        } else {
            button = ui::named(new QToolButton(this), QStringLiteral("cmdStatementOfAccounts"), 0);
            cmdStatementOfAccounts0 = button;
        }
        // The drop-down button's arrow is kept clear of the caption.
        const bool dropDown = i == settings.dropDownButton;
        if (dropDown)
            button->setPopupMode(QToolButton::MenuButtonPopup);
        const int arrow = dropDown ? style()->pixelMetric(QStyle::PM_MenuButtonIndicator) + 4 : 0;
        dress(button, ui::standardIcon(pictureOf(captions[i])), lblDischarge[i], arrow);
        row->addWidget(button);
    }
}

// Only indices that have an action button are repainted, so the statement caption keeps its white.
// Any index outside that range, such as -1, leaves every action caption white and plain.
void ActionBar::highlight(int index) {
    for (int i = 0; i < cmdOption.size(); ++i) {
        QLabel* label = lblDischarge[i];
        paintCaption(label, i == index ? QColor(255, 255, 0) : QColor(Qt::white));
        QFont font = label->font();
        font.setUnderline(i == index);
        label->setFont(font);
    }
}

void ActionBar::focusFirstCommand() {
    for (FlatButton* command : cmdOption) {
        // Hidden or disabled commands are skipped; when none qualifies, focus stays where it was.
        if (command->isEnabled() && !command->isHidden()) {
            command->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool ActionBar::eventFilter(QObject* watched, QEvent* event) {
    // A move over a disabled button changes nothing. Nothing here clears the highlight when the
    // pointer leaves; it stays until another move or a highlight() call.
    if (event->type() == QEvent::MouseMove) {
        for (int i = 0; i < cmdOption.size(); ++i)
            if (watched == cmdOption[i] && cmdOption[i]->isEnabled())
                highlight(i);
    }
    // The event is never consumed, so the buttons still get their own mouse handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace workspace

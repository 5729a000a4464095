#include "workspace/action_bar.h"

#include "ui/named.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace workspace {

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

ActionBarSettings inPatientActions() {
    return {{QStringLiteral("Update Bill"), QStringLiteral("Adjust Bill"),
             QStringLiteral("Rvk Adm. Clearance"), QStringLiteral("Discharge (Close Bill)"),
             QStringLiteral("Update Acct. #"), QStringLiteral("Reports"),
             QStringLiteral("Next Patient"), QStringLiteral("Exit")},
            5,
            QStringLiteral("Billing Letter")};
}

ActionBarSettings outPatientActions() {
    return {{QStringLiteral("Update Bill"), QStringLiteral("Adjust Bill"),
             QStringLiteral("Discharge (Close Bill)"), QStringLiteral("Next Patient"),
             QStringLiteral("Exit"), QStringLiteral("Reports"), QStringLiteral("Update Acct. #")},
            5,
            QString()};
}

ActionBar::ActionBar(QWidget* parent, const ActionBarSettings& settings) : QWidget(parent) {
    QStringList captions = settings.captions;
    const int actions = int(captions.size());
    if (!settings.statementCaption.isEmpty())
        captions << settings.statementCaption;
    // The captions are white on the bar, as the highlight expects.
    QPalette bar = palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 128));
    bar.setColor(QPalette::WindowText, Qt::white);
    setPalette(bar);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < captions.size(); ++i) {
        lblDischarge.push_back(
            ui::named(new QLabel(captions[i], this), QStringLiteral("lblDischarge"), i));
        lblDischarge[i]->setAlignment(Qt::AlignCenter);
        QToolButton* button = nullptr;
        if (i < actions) {
            auto* flat = ui::named(new FlatButton(this), QStringLiteral("cmdOption"), i);
            flat->setMouseTracking(true);
            flat->installEventFilter(this);
            connect(flat, &QToolButton::clicked, this, [this, i] { emit clicked(i); });
            connect(flat, &FlatButton::dropDownClicked, this,
                    [this, i] { emit dropDownClicked(i); });
            cmdOption.push_back(flat);
            button = flat;
        } else {
            button = ui::named(new QToolButton(this), QStringLiteral("cmdStatementOfAccounts"), 0);
            cmdStatementOfAccounts0 = button;
        }
        button->setAutoRaise(true);
        grid->addWidget(button, 0, i, Qt::AlignCenter);
        grid->addWidget(lblDischarge[i], 1, i);
    }
    cmdOption[settings.dropDownButton]->setPopupMode(QToolButton::MenuButtonPopup);
}

void ActionBar::highlight(int index) {
    for (int i = 0; i < cmdOption.size(); ++i) {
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
        for (int i = 0; i < cmdOption.size(); ++i)
            if (watched == cmdOption[i] && cmdOption[i]->isEnabled())
                highlight(i);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace workspace

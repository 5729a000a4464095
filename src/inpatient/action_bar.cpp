#include "inpatient/action_bar.h"

#include "ui/named.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace inpatient {

ActionBar::ActionBar(QWidget* parent) : QWidget(parent) {
    const char* const captions[] = {
        "Update Bill",    "Adjust Bill", "Rvk Adm. Clearance", "Discharge (Close Bill)",
        "Update Acct. #", "Reports",     "Next Patient",       "Exit",
        "Billing Letter"};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 9; ++i) {
        lblDischarge[i] = ui::named(new QLabel(QString::fromLatin1(captions[i]), this),
                                    QStringLiteral("lblDischarge"), i);
        lblDischarge[i]->setAlignment(Qt::AlignCenter);
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        if (i < 8)
            cmdOption[i] = ui::named(button, QStringLiteral("cmdOption"), i);
        else
            cmdStatementOfAccounts0 =
                ui::named(button, QStringLiteral("cmdStatementOfAccounts"), 0);
        grid->addWidget(button, 0, i, Qt::AlignCenter);
        grid->addWidget(lblDischarge[i], 1, i);
    }
    // The "Reports" button pops its menu up from its drop-down part.
    cmdOption[5]->setPopupMode(QToolButton::MenuButtonPopup);
}

} // namespace inpatient

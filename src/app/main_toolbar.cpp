/*
 * Builds the main toolbar from a fixed table: each entry becomes an icon-only action named by its
 * key, with its hint as tooltip, and is stored in ToolbarActions.buttons; flagged entries get a
 * separator first. The Reports button then gets a drop-down menu of report actions, kept by key in
 * ToolbarActions.reports. addComputeHMOButton takes the ToolbarActions that buildToolbar returned
 * and appends one more button after the others.
 */
#include "app/main_toolbar.h"
#include "ui/standard_icon.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace app {

namespace {

struct Button {
    const char* key;
    const char* hint;
    QStyle::StandardPixmap picture;
    // Adds a separator ahead of this button; two entries of the table set it.
    bool separatorBefore = false;
};

QAction* addButton(QToolBar* toolbar, const QString& key, const QString& hint,
                   QStyle::StandardPixmap picture) {
    // The caption stays empty so the button shows only its icon; the tooltip carries the text, and
    // the object name is the key callers look the action up by.
    QAction* action = toolbar->addAction(ui::standardIcon(picture), QString());
    action->setObjectName(key);
    action->setToolTip(hint);
    return action;
}

} // namespace

ToolbarActions buildToolbar(QToolBar* toolbar) {
    static const Button buttons[] = {
        {"Verification", "Verification", QStyle::SP_DialogApplyButton},
        {"Reports", "Reports", QStyle::SP_FileDialogDetailedView},
        {"Discharge", "Discharge All Out Patients", QStyle::SP_DialogCloseButton, true},
        {"NoCredit", "Patients with balance higher than credit limit",
         QStyle::SP_MessageBoxWarning},
        {"RoomRates", "Room Rates", QStyle::SP_FileDialogListView},
        {"DischargeStatus", "Discharge Notice Status", QStyle::SP_FileDialogInfoView},
        {"Consolidate", "Consolidate In Patient and OPD Charges", QStyle::SP_ArrowDown},
        {"Unconsolidate", "Unconsolidate OPD and InPatient Charges", QStyle::SP_ArrowUp},
        {"AcctTransfer", "Partition Account", QStyle::SP_ArrowRight, true},
        {"keyPaymentRequest", "Request for Additional Partial Payment", QStyle::SP_DialogYesButton},
    };
    static const char* const reports[][2] = {
        {"AccountStatus", "Patient's Account Status"},
        {"Discharges", "Discharges With Open Bills"},
        {"PersonalAccounts", "Personal Accounts With Balances"},
        {"Admissions", "List of Admissions With Closed Bills"},
        {"DischargesForTheDay", "List of Discharges for the Day"},
        {"DailyCensus", "List of Daily Census"},
    };

    ToolbarActions actions;
    for (const Button& b : buttons) {
        if (b.separatorBefore)
            toolbar->addSeparator();
        actions.buttons.insert(
            QString::fromLatin1(b.key),
            addButton(toolbar, QString::fromLatin1(b.key), QString::fromLatin1(b.hint), b.picture));
    }
    // Parented to the toolbar, so the menu is destroyed with it.
    auto* menu = new QMenu(toolbar);
    for (const auto& [key, text] : reports) {
        QAction* entry = menu->addAction(QString::fromLatin1(text));
        entry->setObjectName(QString::fromLatin1(key));
        actions.reports.insert(entry->objectName(), entry);
    }
    // Relies on the table above holding the key Reports; the lookup would give nullptr otherwise.
    QAction* reportsButton = actions.buttons.value(QStringLiteral("Reports"));
    reportsButton->setMenu(menu);
    // MenuButtonPopup splits the button: its main part triggers the Reports action and its arrow
    // opens the menu.
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(reportsButton)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    return actions;
}

QAction* addComputeHMOButton(QToolBar* toolbar, ToolbarActions& actions) {
    QAction* button = addButton(toolbar, QStringLiteral("ComputeHMO"), QString(),
                                QStyle::SP_FileDialogContentsView);
    actions.buttons.insert(button->objectName(), button);
    return button;
}

} // namespace app

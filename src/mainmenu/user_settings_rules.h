#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace mainmenu {

// The per-user financial settings windows, without their widgets.

// What frmUserSettings.FormType selects: the page shown, the kind of row it edits, the department
// its user search asks for and the boxes its enable step switches.
struct SettingsPage {
    std::optional<int> page; // none: every page stays disabled and nothing loads
    QString kind;            // "1" cashier, "2" billing, "3" PARS; empty with no page
    QString department;      // "2" billing, "47" cashier
    QList<int> enableBoxes;  // chkCashier indexes; kChkResetPartation for that box
};
SettingsPage settingsPage(const QString& formType);

// The box index that stands for chkResetPartation in the tables below.
inline constexpr int kChkResetPartation = -1;

// One check box of frmUserSettings and the flag column it shows.
struct SettingsBox {
    int page; // 0 CASHIER, 1 BILLING, 2 PARS
    int index;
    const char* caption;
    const char* column;
};
const QList<SettingsBox>& settingsBoxes();

// The Check All box of a page and the boxes it ticks.
struct CheckAllBox {
    int page;
    int index;
    QList<int> boxes;
};
const QList<CheckAllBox>& checkAllBoxes();
// The page's kind code by page index.
QString kindOfPage(int page);

// The 35 arguments of Billing..spBilling_SaveUserSettings for one page: every flag the page does
// not show passes 0.
QVariantList saveArguments(const QString& userId, int page, const QHash<int, bool>& ticks);

// The nineteen billing flags in the order the second settings window saves and lists them.
const QStringList& billingFlagsV2();
// The 21 arguments of Billing..spBilling_SaveUserSettingsBillingV2: names outside the nineteen
// are passed over, and a flag the ticks do not hold is False.
QVariantList billingV2Arguments(const QString& userId, const QHash<QString, bool>& ticks);

// Whether a save touched the logged-in user's own row: exact, as the session holds the code.
bool isOwnRow(const QString& savedUserId, const QString& sessionEmployeeCode);

} // namespace mainmenu

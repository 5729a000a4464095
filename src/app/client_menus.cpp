/*
 * Maps a client hospital code onto which menu entries show, and a printer name onto the printer
 * entry to check. applyClientMenus applies its rules in order over the same actions, so a later
 * rule wins for an entry an earlier one also set; codes match exactly, case included.
 */
#include "app/client_menus.h"

#include <QAction>

namespace app {

void applyClientMenus(const QString& client, const MenuActions& menus) {
    const auto show = [&](std::initializer_list<const char*> names, bool visible) {
        for (const char* name : names)
            menus.value(QString::fromLatin1(name))->setVisible(visible);
    };
    // KWJ falls in both groups, so it gets the resident, PCSO, cash and dispensed menus and loses
    // the summary discount.
    const bool zeltaOrKwj = client == QLatin1String("ZELTA") || client == QLatin1String("KWJ");
    const bool qenOrKwj = client == QLatin1String("QEN") || client == QLatin1String("KWJ");

    show({"mnuComparativeReport"}, false);
    show({"mnuResident", "mnuPCSO"}, zeltaOrKwj);
    if (client == QLatin1String("ZELTA"))
        show({"mnuQORPart2"}, false);
    show({"mnuDailyReports", "mnuMonthlyReportsIn", "mnuDailyReportsOut", "mnuMonthlyReportsOut",
          "mnuListOfAccountBalance"},
         client == QLatin1String("PRV"));
    if (client == QLatin1String("TOXA"))
        show({"mnuBilledPatients", "mnuAcct"}, true);
    else
        show({"mnuAcct"}, false);
    show({"mnuCashDiscount", "mnuCash", "mnuDispensed"}, qenOrKwj);
    if (qenOrKwj)
        show({"mnuSummaryDiscount"}, false);
    if (client == QLatin1String("QEN"))
        show({"mnuLOA", "mnuListNotice"}, true);
    show({"mnuBillingDeposit_0", "mnuBillingDeposit_1", "mnuBatchSOA"},
         client == QLatin1String("RAVO"));
    show({"mnuLOA"}, true);
    if (client == QLatin1String("BELQUA"))
        show({"mnuInpatientDailyRoomCharges"}, false);
}

// Exact match only: any other name, an empty one too, checks the other-printer entry.
QString printerMenuFor(const QString& printerName) {
    if (printerName == QLatin1String("hp LaserJet 1320"))
        return QStringLiteral("mnuhpLaserJet");
    if (printerName == QLatin1String("Epson FX-2180"))
        return QStringLiteral("mnuEpsonFX2180");
    return QStringLiteral("mnuOtherPrinter");
}

} // namespace app

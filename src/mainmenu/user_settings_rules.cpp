/*
 * Describes the first user-settings window page by page and turns its ticks into stored-procedure
 * arguments. settingsPage maps a form type to a page, a row kind, a department and the boxes to
 * enable. settingsBoxes and checkAllBoxes tie each check-box index on a page to a flag column.
 * saveArguments walks those boxes to build the 35 positional arguments of the first save
 * procedure, while the second window's save uses billingFlagsV2 for its own fixed 21-argument
 * list.
 */
#include "mainmenu/user_settings_rules.h"

namespace mainmenu {

namespace {

// Inclusive at both ends, so range(0, 8) holds nine indexes; a first index above the last gives an
// empty list.
QList<int> range(int first, int last) {
    QList<int> boxes;
    for (int i = first; i <= last; ++i)
        boxes << i;
    return boxes;
}

// Arguments 2 to 29 of the first version's save, in its own order (not the table's).
const QStringList& saveFlagOrder() {
    // Twenty-eight names. Their position, not the table's column order, decides which argument
    // each flag fills.
    static const QStringList order{
        "Verify",          "Reports",        "BuildFile",      "Discharge",   "Consolidate",
        "PartitionAccount", "UpdateAccount", "SOA",            "UpdateBill",  "AdjustBill",
        "ClearanceSlip",   "ClearanceOverride", "HPBS",        "RevokeHBPS",  "PaymentRequest",
        "ComputeDiscount", "ORCancellation", "Refund",         "ComputerizedOR", "ManualOR",
        "TemporaryOR",     "MasterFile",     "PatientLedger",  "Allocation",  "Blocklist",
        "ManualAR",        "CIFile",         "RecomputeBill"};
    return order;
}

} // namespace

SettingsPage settingsPage(const QString& formType) {
    // Matched upper-cased. An empty type opens page 1 as billing kind "2" with no boxes to enable.
    // BILLING selects no page yet still lists boxes 9 to 25, 41 and 42. An unknown type gets
    // neither a page nor boxes.
    const QString type = formType.toUpper();
    if (type.isEmpty())
        return {1, QStringLiteral("2"), QStringLiteral("2"), {}};
    if (type == QLatin1String("CASHIER"))
        return {0, QStringLiteral("1"), QStringLiteral("47"), range(0, 8)};
    if (type == QLatin1String("PARS"))
        return {2, QStringLiteral("3"), QStringLiteral("2"), range(26, 40)};
    if (type == QLatin1String("BILLING"))
        return {std::nullopt, {}, QStringLiteral("2"), range(9, 25) << 41 << 42};
    return {std::nullopt, {}, QStringLiteral("2"), {}};
}

const QList<SettingsBox>& settingsBoxes() {
    // Several columns, such as Reports, BuildFile and UpdateBill, appear on more than one page,
    // and the page field keeps them apart when saving. Indexes 8, 9 and 26 are absent because they
    // are the Check All boxes.
    static const QList<SettingsBox> boxes{
        {0, 0, "Edit Official Receipt", "ORCancellation"},
        {0, 1, "Clearance Slip", "ClearanceSlip"},
        {0, 2, "Refund Entry", "Refund"},
        {0, 3, "Build File", "BuildFile"},
        {0, 4, "Computerized Official Receipt", "ComputerizedOR"},
        {0, 5, "Manual Official Receipt", "ManualOR"},
        {0, 6, "Temporary Official Receipt", "TemporaryOR"},
        {0, 7, "Reports", "Reports"},
        {1, 10, "Verification", "Verify"},
        {1, 11, "Build File", "BuildFile"},
        {1, 12, "Reports", "Reports"},
        {1, 13, "Close / Open Bill", "Discharge"},
        {1, 14, "Consolidate / Unconsolidate Bill", "Consolidate"},
        {1, 15, "Partition Account", "PartitionAccount"},
        {1, 16, "Update Account", "UpdateAccount"},
        {1, 17, "Statement of Accounts", "SOA"},
        {1, 18, "Clearance Slip", "ClearanceSlip"},
        {1, 19, "Update Discharge Notice", "ClearanceOverride"},
        {1, 20, "Discharge Notice", "HPBS"},
        {1, 21, "Revoke Discharge Notice", "RevokeHBPS"},
        {1, 22, "Request of Payment", "PaymentRequest"},
        {1, 23, "Discount Computation", "ComputeDiscount"},
        {1, 24, "Update Bill", "UpdateBill"},
        {1, 25, "Adjust Bill", "AdjustBill"},
        {1, 41, "Room Upgrade", "RoomUpgrade"},
        {1, 42, "RUV Computation", "RUVComputation"},
        {1, kChkResetPartation, "Reset Partation", "ResetPartation"},
        {2, 27, "Reports", "Reports"},
        {2, 28, "Master File", "MasterFile"},
        {2, 29, "Patient Ledger", "PatientLedger"},
        {2, 30, "Payment Allocation", "Allocation"},
        {2, 31, "Block / Unblock Patient", "Blocklist"},
        {2, 32, "Update Bill", "UpdateBill"},
        {2, 33, "Adjust Bill", "AdjustBill"},
        {2, 34, "Credit Investigation File", "CIFile"},
        {2, 35, "Manual Posting of Receivable", "ManualAR"},
        {2, 36, "Update Account", "UpdateAccount"},
        {2, 37, "Partition Account", "PartitionAccount"},
        {2, 38, "Recompute Bill", "RecomputeBill"},
        {2, 39, "Statement of Accounts", "SOA"},
        {2, 40, "Build File", "BuildFile"},
    };
    return boxes;
}

const QList<CheckAllBox>& checkAllBoxes() {
    // Each page's Check All box ticks that page's other boxes; the billing one also takes boxes 41
    // and 42 and the Reset Partation box.
    static const QList<CheckAllBox> boxes{
        {0, 8, range(0, 7)},
        {1, 9, range(10, 25) << 41 << 42 << kChkResetPartation},
        {2, 26, range(27, 40)},
    };
    return boxes;
}

QString kindOfPage(int page) {
    // Page 0 maps to kind "1" and page 2 to "3". Any other number, not only 1, maps to "2".
    return QString::number(page == 0 ? 1 : page == 2 ? 3 : 2);
}

QVariantList saveArguments(const QString& userId, int page, const QHash<int, bool>& ticks) {
    // Only the boxes of the given page go into the map, so a column the page does not show falls
    // back to 0 below. An index missing from ticks counts as unticked.
    QHash<QString, int> flags;
    for (const SettingsBox& box : settingsBoxes())
        if (box.page == page)
            flags.insert(QLatin1String(box.column), ticks.value(box.index) ? 1 : 0);
    // The argument layout is the user id, the 28 flags in saveFlagOrder, the page's kind,
    // RoomUpgrade, RUVComputation, a fixed 0, ResetPartation and another fixed 0: 1 + 28 + 6 = 35
    // arguments.
    QVariantList args{userId};
    for (const QString& column : saveFlagOrder())
        args << flags.value(column, 0);
    // These three flags sit outside saveFlagOrder, so they are appended by name. Only page 1 has
    // boxes for them, so every other page sends 0 for each.
    args << kindOfPage(page) << flags.value(QStringLiteral("RoomUpgrade"), 0)
         << flags.value(QStringLiteral("RUVComputation"), 0) << 0
         << flags.value(QStringLiteral("ResetPartation"), 0) << 0;
    return args;
}

const QStringList& billingFlagsV2() {
    // Nineteen names, whose order is the procedure's argument order after the user id and kind.
    static const QStringList flags{
        "Verify",          "BuildFile",     "Reports",        "Discharge",        "Consolidate",
        "PartitionAccount", "UpdateAccount", "SOA",           "ClearanceSlip",    "ClearanceOverride",
        "HPBS",            "RevokeHBPS",    "PaymentRequest", "ComputeDiscount",  "UpdateBill",
        "AdjustBill",      "RoomUpgrade",   "RUVComputation", "ResetPartation"};
    return flags;
}

QVariantList billingV2Arguments(const QString& userId, const QHash<QString, bool>& ticks) {
    // The kind is always "2", so this save only ever writes a billing row. The flags go as
    // booleans, not as the 1/0 integers that saveArguments sends.
    QVariantList args{userId, QStringLiteral("2")};
    for (const QString& column : billingFlagsV2())
        args << ticks.value(column, false);
    return args;
}

bool isOwnRow(const QString& savedUserId, const QString& sessionEmployeeCode) {
    // Case-sensitive, so ids that differ only in case count as another user's row.
    return savedUserId == sessionEmployeeCode;
}

} // namespace mainmenu

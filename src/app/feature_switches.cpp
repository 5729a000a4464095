/*
 * Keeps the feature switches stored as text columns of Billing..tbHospitalInfo: it creates the
 * columns a database lacks and reads their values into the program's global switch variables.
 * featureSwitchColumns is the one list both steps walk, variableOf maps a column onto its
 * variable, and wholeNumber turns its text into a 16-bit number or stops startup. The select names
 * every column, so a database lacking one needs addMissingSwitchColumns first.
 */
#include "app/feature_switches.h"

#include "app/program_state.h"
#include "app/startup_error.h"
#include "db/connection.h"

namespace app {

namespace {

// Created and selected like the others but skipped while parsing, so its text may be anything.
const QString kDelimiter = QStringLiteral("ActivateAlphaNumIDNUMDilimiter");

// The variable each numeric switch is read into; none for the one no part of the program uses.
qint16* variableOf(const QString& column) {
    static const QList<QPair<QString, qint16*>> variables{
        {QStringLiteral("ActivateVatDoctor"), &gActivateVatDoctor},
        {QStringLiteral("ActivateAutoVatPharmacy"), &gActivateAutoVatPharmacy},
        {QStringLiteral("ActivateDefaultSOAPHIC"), &gActivateDefaultSOAPHIC},
        {QStringLiteral("ActivateUserSettingsV2"), &gActivateUserSettingsV2},
        {QStringLiteral("ActivateBIRPrintSequence"), &gActivateBIRPrintSequence},
        {QStringLiteral("ActivatePHICCOmmunication"), &gActivatePHICCommunication},
        {QStringLiteral("ActivateSplitConsolidation"), &gActivateSplitConsolidation},
        {QStringLiteral("ActivateRevenueMatch"), &gActivateRevenueMatch},
        {QStringLiteral("ActivatePHICSOA"), &gActivatePHICSOA},
        {QStringLiteral("ActivateBillingAutoDiscountFilter"), &gActivateBillingAutoDiscountFilter},
        {QStringLiteral("ActivatePartitionV2"), &gActivatePartitionV2},
    };
    // A linear search over eleven pairs; ActivateAlphaNumIDNUM and the delimiter find none and get
    // nullptr.
    for (const auto& [name, variable] : variables) {
        if (name == column)
            return variable;
    }
    return nullptr;
}

// Surrounding blanks are ignored (" 1 " reads 1); "yes", an empty text or a number outside
// -32768..32767 such as "40000" raises StartupError naming the column.
qint16 wholeNumber(const QString& column, const QString& text) {
    bool ok = false;
    const qint16 value = text.trimmed().toShort(&ok);
    if (!ok)
        throw StartupError(QStringLiteral("Type mismatch: the switch %1 holds '%2', which is not "
                                          "a whole number.")
                               .arg(column, text));
    return value;
}

} // namespace

const QStringList& featureSwitchColumns() {
    static const QStringList columns{
        QStringLiteral("ActivateVatDoctor"),
        QStringLiteral("ActivateAutoVatPharmacy"),
        QStringLiteral("ActivateDefaultSOAPHIC"),
        QStringLiteral("ActivateUserSettingsV2"),
        QStringLiteral("ActivateBIRPrintSequence"),
        QStringLiteral("ActivatePHICCOmmunication"),
        QStringLiteral("ActivateSplitConsolidation"),
        QStringLiteral("ActivateRevenueMatch"),
        QStringLiteral("ActivatePHICSOA"),
        QStringLiteral("ActivateBillingAutoDiscountFilter"),
        QStringLiteral("ActivatePartitionV2"),
        QStringLiteral("ActivateAlphaNumIDNUM"),
        kDelimiter,
    };
    return columns;
}

void addMissingSwitchColumns(db::Connection& c) {
    const QString billing = QStringLiteral("Billing");
    const QString table = QStringLiteral("tbHospitalInfo");
    const QStringList present = c.columns(billing, table);
    for (const QString& column : featureSwitchColumns()) {
        // The check ignores case, so a column stored as activatevatdoctor counts as present and is
        // not added again.
        if (!present.contains(column, Qt::CaseInsensitive))
            c.addColumn(billing, table, column, QStringLiteral("varchar(10)"));
    }
}

void loadFeatureSwitches(db::Connection& c) {
    QStringList selected;
    for (const QString& column : featureSwitchColumns())
        selected << QStringLiteral("COALESCE(%1, '0') AS %1").arg(column);
    db::Recordset rows = c.query(QStringLiteral("SELECT %1 FROM Billing..tbHospitalInfo "
                                                "ORDER BY HospitalInfoID")
                                     .arg(selected.join(QStringLiteral(", "))));

    // Cleared before reading, so a table with no row leaves every switch 0, not what an earlier
    // load set.
    for (const QString& column : featureSwitchColumns()) {
        if (qint16* variable = variableOf(column))
            *variable = 0;
    }
    for (; !rows.eof(); rows.next()) {
        for (const QString& column : featureSwitchColumns()) {
            if (column == kDelimiter)
                continue;
            // ActivateAlphaNumIDNUM is parsed too, so it must hold a whole number though no
            // variable takes it; with several rows each overwrites the one before, in
            // HospitalInfoID order.
            const qint16 value = wholeNumber(column, rows.text(column));
            if (qint16* variable = variableOf(column))
                *variable = value;
        }
    }
}

} // namespace app

#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

db::Recordset guarantorRows() {
    return db::Recordset({QStringLiteral("IsPrimary"), QStringLiteral("AccountNum"),
                          QStringLiteral("Amount"), QStringLiteral("ProfFee"),
                          QStringLiteral("HospBill"), QStringLiteral("Company")},
                         {});
}

QVariant companyName(db::Connection& c, const QVariant& accountNum) {
    return c.scalar("SELECT Company FROM Build_File..tbcoCompany WHERE AccountNum = ?",
                    {accountNum});
}

} // namespace

void registerGuarantors(db::ProcedureRegistry& registry) {
    // (IDNum) rows IsPrimary, AccountNum, Amount, ProfFee, HospBill, Company (NULL for the
    // patient's own account): the bill's split among its paying accounts, the primary account
    // first (a visit's with what the companies leave of its balance) and then every payer of
    // the bill in its order (bill::payers); without a split, the admission's paying account
    // alone with no amounts.
    registry.add(
        QStringLiteral("Billing..sp_PARS_LoadMultipleCompanies_Ver2"),
        [](db::Connection& c, const QVariantList& a) {
            db::Recordset rows = guarantorRows();
            const db::Recordset split = c.query(
                "SELECT * FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?", {a.value(0)});
            if (split.eof()) {
                const QVariant account =
                    c.scalar(QStringLiteral("SELECT AccountNum FROM %1 WHERE IDNum = ?")
                                 .arg(accountTable(a.value(0))),
                             {a.value(0)});
                if (!account.isNull())
                    rows.addRow({1, account, {}, {}, {}, companyName(c, account)});
                return rows;
            }
            const QVariant primary = split.field("PrimaryAccount");
            const std::optional<base::Money> visitShare =
                bill::visitPrimaryShare(c, a.value(0).toString());
            rows.addRow({1, primary,
                         visitShare ? QVariant::fromValue(*visitShare)
                                    : split.field("PrimaryAccountAmount"),
                         split.field("ProfFeePrimary"), split.field("HospBillPrimary"),
                         companyName(c, primary)});
            for (db::Recordset p = bill::payers(c, a.value(0).toString()); !p.eof(); p.next())
                rows.addRow({0, p.field("AccountNum"), p.field("Amount"), p.field("ProfFee"),
                             p.field("HospBill"), companyName(c, p.field("AccountNum"))});
            return rows;
        });
}

} // namespace server

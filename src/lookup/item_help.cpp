/*
 * Looks up coded items and examination fees through the connection. Help_FindItem tries the exact
 * query first, then falls back to a modal Help Search list. It prices the item from RateF or,
 * after a pick, from GetAmount. The other methods check that a section exists and write
 * professional fees through stored procedures.
 */
#include "lookup/item_help.h"

#include "base/numbers.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "lookup/frmHelpSearch.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"

#include <QApplication>

namespace lookup {

namespace {

QString amountText(double value) {
    return base::formatNumber(value, QStringLiteral("######0.00"));
}

} // namespace

bool clsHELP::Help_FindItem(QString& strItem, QString& strRevenueID) {
    ItemCode.clear();
    ItemDescription.clear();
    ItemAmount.clear();
    const db::Recordset exact = sqlQuery.runUnchanged(m_connection);
    if (!exact.eof()) {
        ItemCode = exact.text(QStringLiteral("code"));
        ItemDescription = exact.text(QStringLiteral("Description"));
        if (!strRevenueID.isEmpty())
            ItemAmount = amountText(exact.number(QStringLiteral("RateF")));
        return true;
    }
    frmHelpSearch list(m_connection, QApplication::activeWindow());
    list.GetCaption = HelpCaption;
    list.SQL_Command = SQLQuerySearch;
    list.SearchString = strItem;
    // The flag is static, so it is reset before showing; otherwise a pick left from an earlier
    // list would count as this one's.
    frmHelpSearch::isSelectOk = false;
    list.Form_Load();
    ui::showModal(list);
    if (!frmHelpSearch::isSelectOk)
        return false;
    ItemCode = list.code;
    ItemDescription = list.Description;
    // A picked item is priced by GetAmount's RateE, not by the RateF that the exact query carries.
    if (!strRevenueID.isEmpty())
        ItemAmount = GetAmount(strRevenueID, ItemCode);
    return true;
}

QString clsHELP::GetAmount(const QString& strRevID, const QString& strCode) {
    const db::Recordset rows = m_connection.call(QStringLiteral("Build_file.dbo.Help_SearchExams"),
                                                 {QStringLiteral("1"), strRevID, strCode});
    // No row gives 0, formatted as "0.00".
    return amountText(rows.eof() ? 0 : rows.number(QStringLiteral("RateE")));
}

bool clsHELP::SectionExists(const QString& strGRevenueID, const QString& strGSectionID) {
    // The procedure takes the section before the revenue code, the reverse of this method's
    // parameters.
    return !m_connection
                .call(QStringLiteral("Build_file.dbo.Help_SearchSection"),
                      {QStringLiteral("1"), strGSectionID, strGRevenueID})
                .eof();
}

bool clsHELP::Update_ProfFee(const QString& strRevenueID, const QString& strExamID,
                             double fltProfFeeA, double fltProfFeeB, double fltProfFeeC,
                             double fltProfFeeD, double fltProfFeeE) {
    try {
        m_connection.call(QStringLiteral("Build_file..sp_Update_ProfFee"),
                          {strRevenueID, strExamID, fltProfFeeA, fltProfFeeB, fltProfFeeC,
                           fltProfFeeD, fltProfFeeE});
    } catch (const db::DbError& e) {
        ui::message(QString(), ui::saveFailureText(e), ui::Icon::None);
        return false;
    }
    return true;
}

} // namespace lookup

#pragma once

#include "components/search_query.h"

#include <QString>

namespace db {
class Connection;
}

namespace lookup {

// Finds one coded item for a window's code field: the exact query first, else the clerk's pick
// from the "Help Search" list.
class clsHELP {
public:
    explicit clsHELP(db::Connection& connection) : m_connection(connection) {}

    // "######0.00" amount of the item found, when a revenue code was given.
    QString ItemAmount;
    QString HelpCaption;
    // The list's query: column 1 the code, column 2 the description.
    components::SearchQuery SQLQuerySearch;
    // The exact query: columns code, Description, and RateF when an amount is wanted.
    components::SearchQuery sqlQuery;
    QString ItemDescription;
    QString ItemCode;
    // Kept for callers that set it.
    QString ServerName;

    // True when the exact query finds the item or the clerk picks one; the three item members
    // are empty otherwise.
    bool Help_FindItem(QString& strItem, QString& strRevenueID);
    // The examination's RateE as "######0.00"; "0.00" when the section has no such exam.
    QString GetAmount(const QString& strRevID, const QString& strCode);
    bool SectionExists(const QString& strGRevenueID, const QString& strGSectionID);
    // Sets the examination's professional fees A to E; a failure is told and gives false.
    bool Update_ProfFee(const QString& strRevenueID, const QString& strExamID, double fltProfFeeA,
                        double fltProfFeeB, double fltProfFeeC, double fltProfFeeD,
                        double fltProfFeeE);

private:
    db::Connection& m_connection;
};

} // namespace lookup

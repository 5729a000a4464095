#pragma once

#include "base/money.h"
#include "components/connected_component.h"
#include "components/search_query.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Recordset;
}

namespace components {

// One posted line as the posted-charge list hands it back (its columns 2 to 9; the first, the
// date, is only shown).
struct PostedCharge {
    QString ItemID, ItemName;
    qint32 Quantity = 0;
    base::Money Amount;
    QString Refnum, RoomID, RequestDocID, AccountNum;

    // Reads the line's nine column texts: the quantity as a whole number rounded half to even,
    // the amount as money; a non-number reads 0.
    static PostedCharge fromColumns(const QStringList& columns);
};

// The pick lists the revenue-code member shows; a plain list dialog by default, the program's
// search dialogs once installed, scripted in tests.
class RevenuePickList {
public:
    virtual ~RevenuePickList() = default;
    // The list of codes a typed text may stand for: `query` run with the criterion in place of
    // "##" (the dialog may run it again as the clerk narrows the text); column 1 describes,
    // column 2 is the code. Returns the chosen code, or nullopt when closed without a choice.
    virtual std::optional<QString> pickCode(db::Connection& connection, const QString& caption,
                                            const QString& criterion, const SearchQuery& query) = 0;
    // The posted lines of a code: `query` run as given. Returns the chosen line, or nullopt.
    virtual std::optional<PostedCharge> pickPosted(db::Connection& connection,
                                                   const QString& caption, const QString& criterion,
                                                   const SearchQuery& query) = 0;
};

// The billing component's revenue-code member: validates a typed revenue code and picks a
// posted line of a code. Members change only when a call returns true.
class RevenueCode : public ConnectedComponent {
public:
    void setPickList(RevenuePickList* pickList) { m_pickList = pickList; }
    // The pick lists of every member that has none of its own; the program installs its search
    // dialogs here, a plain list dialog serves otherwise.
    static void setStandardPickList(RevenuePickList* pickList);

    // Each true when `code` names exactly one code of its procedure, or the clerk picks one
    // from the list of codes it may stand for; the members then describe that code.
    // Codes open to the PARS side; ARCode and ARAdjustCode from the receivable columns.
    bool ValidatePARSRevenue(const QString& code);
    // Every revenue code, as ValidatePARSRevenue reads them.
    bool ValidateRevenue(const QString& code);
    // Codes open to billing; ARCode from the billing receivable code, ARAdjustCode untouched.
    bool ValidateBillingRevenue(const QString& code);
    // True when the clerk picks one posting of `revenueCode` on the account; the posted-line
    // members then describe it.
    bool ValidatePostedTransactions(const QString& patientType, const QString& revenueCode,
                                    const QString& idNum);

    QString RevenueID, Revenue, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode, RoomID;
    bool SearchInventory = false;
    // The posted line picked by ValidatePostedTransactions.
    QString ItemID, ItemName, Refnum, RequestDocID, AccountNum;
    qint32 Quantity = 0;
    base::Money Amount;

    // What sets the three validators apart.
    struct Source {
        QString procedure;
        QString arCodeColumn;
        bool readsAdjustCode = false;
    };

private:
    bool validate(const Source& source, const QString& code);
    RevenuePickList& pickList();

    RevenuePickList* m_pickList = nullptr;
};

} // namespace components

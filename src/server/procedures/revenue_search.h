#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace server {

// What sets the revenue-code searches apart.
struct RevenueSearch {
    QString name;              // for the error of an unknown mode
    bool billingActiveOnly;    // only the codes open to billing
    QString receivableColumns; // the mode-"1" columns after LGRP
};

// (mode, code) "1": the code equal to `code` as the server compares (case and trailing blanks
// do not count); "2": RecCount of the codes whose code or name begins with it (empty: every
// code; % and _ literal); "0": that list (description, code) ordered by code.
db::Recordset searchRevenue(db::Connection& c, const QVariantList& args,
                            const RevenueSearch& search);

} // namespace server

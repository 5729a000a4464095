#pragma once

#include "db/recordset.h"

#include <QHash>
#include <QVariantList>
#include <functional>

namespace db {

class Connection;

// A stored procedure or function of the embedded server: takes the connection and the
// arguments in their documented order, returns its result rows (empty when it returns none).
using Procedure = std::function<Recordset(Connection&, const QVariantList&)>;

// Process-wide table of procedures by database..name, without regard to case or to a "dbo"
// owner.
class ProcedureRegistry {
public:
    static ProcedureRegistry& instance();

    void add(const QString& qualifiedName, Procedure procedure);
    const Procedure* find(const QString& qualifiedName) const;
    bool contains(const QString& qualifiedName) const { return find(qualifiedName); }

    // "Billing..sp_X", "billing.dbo.SP_X" and "BILLING.sp_x" all become "billing.sp_x".
    static QString normalise(const QString& qualifiedName);

private:
    QHash<QString, Procedure> m_procedures;
};

} // namespace db

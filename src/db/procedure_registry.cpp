/*
 * Holds one process-wide table of procedures by name; add and find both key through normalise, so
 * spellings that reduce alike reach one entry, and adding under an equal key replaces the earlier
 * procedure.
 */
#include "db/procedure_registry.h"

#include "db/db_error.h"

namespace db {

ProcedureRegistry& ProcedureRegistry::instance() {
    static ProcedureRegistry registry;
    return registry;
}

QString ProcedureRegistry::normalise(const QString& qualifiedName) {
    QStringList parts = qualifiedName.trimmed().toLower().split(QLatin1Char('.'));
    for (QString& p : parts)
        p = p.trimmed();
    // A three-part name keeps its middle only to refuse it: "Billing..sp_X" drops the empty
    // middle, while "billing.other.sp_x" stays three parts and raises DbError.
    if (parts.size() == 3 && (parts[1].isEmpty() || parts[1] == QLatin1String("dbo")))
        parts.removeAt(1);
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        throw DbError(
            QStringLiteral("Procedure names must read Database..name: '%1'.").arg(qualifiedName));
    return parts.join(QLatin1Char('.'));
}

void ProcedureRegistry::add(const QString& qualifiedName, Procedure procedure) {
    m_procedures.insert(normalise(qualifiedName), std::move(procedure));
}

const Procedure* ProcedureRegistry::find(const QString& qualifiedName) const {
    const auto it = m_procedures.constFind(normalise(qualifiedName));
    return it == m_procedures.constEnd() ? nullptr : &*it;
}

} // namespace db

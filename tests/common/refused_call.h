#pragma once

#include "db/db_error.h"
#include "db/procedure_registry.h"

#include <QString>

namespace testkit {

// While it lives, the `refusedCall`-th call of a registered procedure raises a database error
// of `kind` with `message` (the other calls run as registered).
class RefusedCall {
public:
    RefusedCall(const QString& procedure, int refusedCall, const QString& message,
                db::DbError::Kind kind = db::DbError::Kind::General);
    ~RefusedCall();
    RefusedCall(const RefusedCall&) = delete;
    RefusedCall& operator=(const RefusedCall&) = delete;

private:
    QString m_procedure;
    db::Procedure m_original;
    int m_calls = 0;
};

} // namespace testkit

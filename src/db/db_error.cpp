/*
 * Builds the exception, also handing the message to runtime_error so what() reports it.
 */
#include "db/db_error.h"

namespace db {

DbError::DbError(const QString& message, const QString& statement, Kind kind, Wording wording)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement),
      m_kind(kind), m_wording(wording) {}

} // namespace db

#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database (or the procedure layer), carrying its message so the
// error boundary can show it to the clerk.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& statement = {});
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};

} // namespace db

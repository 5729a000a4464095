#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A report that cannot be opened, filled or written: a missing or malformed template, an
// unknown subreport, a parameter value of the wrong type, a file that cannot be written.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toLocal8Bit().toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace report

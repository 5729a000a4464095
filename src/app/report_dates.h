#pragma once

#include <QDate>
#include <QString>

namespace app {

// The main window's report range: the report date-range dialog writes it on OK, the menu's
// report entries read it after the dialog closed.
class ReportDates {
public:
    virtual ~ReportDates() = default;
    virtual QDate StartDate() const = 0;
    virtual void setStartDate(const QDate& date) = 0;
    virtual QDate EndDate() const = 0;
    virtual void setEndDate(const QDate& date) = 0;
    // 1 with the cut-off, else 0.
    virtual qint16 CutOff() const = 0;
    virtual void setCutOff(qint16 cutOff) = 0;
    // "1" per item, else "0".
    virtual QString PerItem() const = 0;
    virtual void setPerItem(const QString& perItem) = 0;
};

// The open main window's range; nullptr when no main window is open.
ReportDates* mainWindowReportDates();

} // namespace app

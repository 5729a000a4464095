#pragma once

#include "report/parameter_values.h"
#include "report/rendered_report.h"
#include "report/report_template.h"

#include <memory>

namespace db {
class Connection;
}

namespace report {

// An open report: its template, the hospital's name and address it prints, and the parameter
// values of its body and of the subreports the caller filled.
class Report {
public:
    Report(ReportTemplate reportTemplate, QString company, QString companyAddress);

    const ReportTemplate& reportTemplate() const { return m_template; }
    const QString& company() const { return m_company; }
    const QString& companyAddress() const { return m_companyAddress; }

    void setParameters(const QVariantList& values);
    // Raises ReportError when the template has no subreport of that name.
    void setSubreportParameters(const QString& name, const QVariantList& values);

    const ParameterValues& parameters() const { return m_body; }
    const ParameterValues& subreportParameters(const QString& name) const;
    // A subreport the caller never filled is left out of the rendering.
    bool subreportLoaded(const QString& name) const;

    // Reads the rows once and keeps the result, so an export and a viewer show the same rows.
    std::shared_ptr<const RenderedReport> rendered(db::Connection& connection);

private:
    ReportTemplate m_template;
    QString m_company;
    QString m_companyAddress;
    ParameterValues m_body;
    QHash<QString, ParameterValues> m_subreports; // by lower-case name
    std::shared_ptr<const RenderedReport> m_rendered;
};

} // namespace report

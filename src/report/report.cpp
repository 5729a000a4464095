/*
 * Holds an open report's template, header text and parameter values, and caches its one rendering.
 * Every change to a parameter drops the cache, so the next rendered() reads the rows again.
 */
#include "report/report.h"

#include "report/report_error.h"
#include "report/report_runner.h"

namespace report {

Report::Report(ReportTemplate reportTemplate, QString company, QString companyAddress)
    : m_template(std::move(reportTemplate)), m_company(std::move(company)),
      m_companyAddress(std::move(companyAddress)) {}

void Report::setParameters(const QVariantList& values) {
    m_body.fill(m_template.body, values);
    m_rendered.reset();
}

void Report::setSubreportParameters(const QString& name, const QVariantList& values) {
    const ReportPart* part = m_template.subreport(name);
    if (!part)
        throw ReportError(QStringLiteral("The report \"%1\" has no subreport \"%2\".")
                              .arg(m_template.fileName, name));
    // Keys are lower-cased, so subreport names are matched without regard to case. Filling the
    // same subreport twice replaces its values.
    m_subreports[name.toLower()].fill(*part, values);
    m_rendered.reset();
}

const ParameterValues& Report::subreportParameters(const QString& name) const {
    // An unknown name returns this shared empty set rather than raising.
    static const ParameterValues none;
    const auto it = m_subreports.find(name.toLower());
    return it == m_subreports.end() ? none : *it;
}

bool Report::subreportLoaded(const QString& name) const {
    return m_subreports.contains(name.toLower());
}

std::shared_ptr<const RenderedReport> Report::rendered(db::Connection& connection) {
    if (!m_rendered)
        m_rendered = std::make_shared<const RenderedReport>(runReport(*this, connection));
    return m_rendered;
}

} // namespace report

/*
 * Passes report loading on to the shared report service. Where the program would show a report, it
 * records the caption and renders the service's current report for the session, so that a test can
 * inspect each printout in order.
 */
#pragma once

#include "app/session.h"
#include "report/report.h"
#include "report/report_service.h"
#include "soa/statements.h"

#include <QStringList>
#include <QVector>
#include <memory>

namespace testkit {

// Renders what a window prints instead of showing it.
class RenderingSink : public soa::ReportSink {
public:
    void LoadReport(const QString& file, const QVariantList& values) override {
        report::service().LoadReport(file, values);
    }
    void LoadSubreport(const QString& name, const QVariantList& values) override {
        report::service().LoadSubreport(name, values);
    }
    void ShowReport(bool, const QString& caption, bool, bool) override {
        captions << caption;
        // Rendered at show time, since the service's current report changes with the next
        // LoadReport.
        rendered << report::service().current()->rendered(app::session());
    }
    QStringList captions;
    QVector<std::shared_ptr<const report::RenderedReport>> rendered;
};

} // namespace testkit

#pragma once

#include "app/session.h"
#include "outpatient/outpatient_shell.h"
#include "report/report.h"
#include "report/report_service.h"
#include "soa/statements.h"

#include <QFileInfo>

#include <functional>

namespace testkit {

// One statement as the viewer would receive it.
struct SentStatement {
    QString file;
    QVariantList values;
    QStringList subreports;
    QVector<QVariantList> subreportValues;
    QString caption;
};

inline QStringList typeNames(const QVariantList& values) {
    QStringList names;
    for (const QVariant& v : values)
        names << QString::fromLatin1(v.typeName());
    return names;
}

// With `render`, each statement is also laid out by the report service, as the viewer shows it.
class StatementRecorder : public soa::ReportSink {
public:
    void LoadReport(const QString& file, const QVariantList& values) override {
        sent.push_back({QFileInfo(QString(file).replace('\\', '/')).fileName(), values, {}, {}, {}});
        if (render)
            report::service().LoadReport(file, values);
    }
    void LoadSubreport(const QString& name, const QVariantList& values) override {
        sent.back().subreports << name;
        sent.back().subreportValues << values;
        if (render)
            report::service().LoadSubreport(name, values);
    }
    void ShowReport(bool, const QString& caption, bool, bool) override {
        sent.back().caption = caption;
        if (render)
            rendered.push_back(report::service().current()->rendered(app::session()));
    }
    void ExportReport(const QString&) override {}
    bool render = false;
    QVector<SentStatement> sent;
    QVector<std::shared_ptr<const report::RenderedReport>> rendered;
};

using StatementMember = std::function<void(soa::Statements&)>;

// What `member` records when printed from the inputs of `shell`, as its statement command's
// members print them.
inline StatementRecorder recordFrom(const outpatient::OutPatientShell& shell,
                                    const StatementMember& member, soa::StatementState& state,
                                    bool render = false) {
    StatementRecorder recorder;
    recorder.render = render;
    soa::Statements statements([&shell] { return shell.statementInputs(); }, state, recorder);
    statements.setVisit(true);
    member(statements);
    return recorder;
}

// What `member` sends when printed from the inputs of `shell`.
inline QVector<SentStatement> printFrom(const outpatient::OutPatientShell& shell,
                                        const StatementMember& member, soa::StatementState& state) {
    return recordFrom(shell, member, state).sent;
}

// The amount the statement `member` prints ends at: the last column of the last total of its
// first section.
inline QString printedBalance(const outpatient::OutPatientShell& shell,
                              const StatementMember& member, soa::StatementState& state) {
    const StatementRecorder recorder = recordFrom(shell, member, state, true);
    if (recorder.rendered.isEmpty())
        return {};
    const report::Section& body = recorder.rendered.last()->sections.value(0);
    QString balance;
    for (const auto& line : body.lines)
        if (line.kind == report::LineKind::ReportTotal)
            balance = line.cells.value(body.columns.size() - 1).text;
    return balance;
}

// The multiple-company statement's amounts of accounts 1-5.
inline QVector<double> multipleCompanyAccountAmounts(const SentStatement& sent) {
    QVector<double> amounts;
    for (int i = 33; i <= 37; ++i)
        amounts << sent.values.value(i).toDouble();
    return amounts;
}

} // namespace testkit

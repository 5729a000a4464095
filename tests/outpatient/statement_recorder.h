#pragma once

#include "outpatient/outpatient_shell.h"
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

class StatementRecorder : public soa::ReportSink {
public:
    void LoadReport(const QString& file, const QVariantList& values) override {
        sent.push_back({QFileInfo(QString(file).replace('\\', '/')).fileName(), values, {}, {}, {}});
    }
    void LoadSubreport(const QString& name, const QVariantList& values) override {
        sent.back().subreports << name;
        sent.back().subreportValues << values;
    }
    void ShowReport(bool, const QString& caption, bool, bool) override {
        sent.back().caption = caption;
    }
    void ExportReport(const QString&) override {}
    QVector<SentStatement> sent;
};

using StatementMember = std::function<void(soa::Statements&)>;

// What `member` sends when printed from the inputs of `shell`, as its statement command's
// members print them.
inline QVector<SentStatement> printFrom(const outpatient::OutPatientShell& shell,
                                        const StatementMember& member,
                                        soa::StatementState& state) {
    StatementRecorder recorder;
    soa::Statements statements([&shell] { return shell.statementInputs(); }, state, recorder);
    statements.setVisit(true);
    member(statements);
    return recorder.sent;
}

// The multiple-company statement's amounts of accounts 1-5.
inline QVector<double> multipleCompanyAccountAmounts(const SentStatement& sent) {
    QVector<double> amounts;
    for (int i = 33; i <= 37; ++i)
        amounts << sent.values.value(i).toDouble();
    return amounts;
}

} // namespace testkit

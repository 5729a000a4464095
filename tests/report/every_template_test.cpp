#include "data_folder.h"
#include "report/report_runner.h"
#include "report/template_files.h"

#include <QDir>

namespace {

// A value of each parameter's type, as the report layer binds it.
QVariant sampleValue(report::ValueType type) {
    switch (type) {
    case report::ValueType::Number:
    case report::ValueType::Amount:
        return 0.0;
    case report::ValueType::Date:
        return QStringLiteral("2026-12-13 00:00:00");
    case report::ValueType::Text:
        break;
    }
    return QStringLiteral("X");
}

class EveryTemplate : public testkit::DatabaseTest {};

} // namespace

// Each shipped template's statement is taken by the engine under every parameter layout: the
// server resolves types (a UNION's columns, operators over parameters) that SQLite lets pass.
TEST_F(EveryTemplate, RunsOnTheEngineWithEachParameterLayout) {
    const QDir folder(report::shippedReportFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    ASSERT_GT(files.size(), 100);
    int statements = 0;
    for (const QString& file : files) {
        const report::ReportTemplate t = report::readTemplate(folder.filePath(file));
        QVector<report::ReportPart> parts = t.subreports;
        parts.prepend(t.body);
        for (const report::ReportPart& part : parts) {
            if (part.data.sql.isEmpty())
                continue;
            for (const auto& layout : part.parameterLayouts) {
                QVariantList args;
                for (const QString& name : part.data.arguments) {
                    QVariant value;
                    for (const report::Parameter& p : layout)
                        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                            value = sampleValue(p.type);
                    args << value;
                }
                ++statements;
                try {
                    db.query(report::dataSql(part), args);
                } catch (const std::exception& error) {
                    ADD_FAILURE() << file.toStdString() << " " << part.name.toStdString() << ": "
                                  << error.what();
                }
            }
        }
    }
    EXPECT_GT(statements, 100);
}

/*
 * Points each report test's service at the test's own database and temporary folders, and helps
 * tests write templates, list saved documents and fill a shipped template's parameters in order.
 */
#include "report_fixture.h"
#include "checkout_paths.h"

#include "report/report_template.h"

#include <QDir>
#include <QFile>

ReportTest::ReportTest() {
    auto& s = service.settings();
    s.connection = &db;
    s.reportFolder = clientFolder.path();
    s.shippedFolder = testkit::reportsDir();
    s.company = hospitalName;
    s.companyAddress = hospitalAddress;
    s.viewerZoom = QStringLiteral("100");
    s.documentsFolder = documentsFolder.path();
}

void ReportTest::writeTemplate(const QString& fileName, const QByteArray& json) {
    QFile file(clientPath(fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
}

QStringList ReportTest::documents() const {
    return QDir(documentsFolder.path()).entryList(QDir::Files, QDir::Name);
}

// Reads the shipped template's first parameter layout and, for each parameter in order, takes the
// named value or a default: 0.0 for a number, empty text otherwise; names the layout lacks are
// ignored.
QVariantList ReportTest::shippedValues(const QString& file, const QVariantMap& named) {
    const auto shipped = report::readTemplate(testkit::reportsDir() + '/' + file);
    QVariantList result;
    for (const auto& p : shipped.body.parameterLayouts.first())
        result << named.value(p.name, p.type == report::ValueType::Number ? QVariant(0.0)
                                                                          : QVariant(QString()));
    return result;
}

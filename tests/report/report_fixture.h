#pragma once

#include "data_folder.h"
#include "report/report_service.h"
#include "ui/scripted_responder.h"

#include <QTemporaryDir>

// A report service on a fresh data folder: an empty client report folder, the shipped
// templates, and a documents folder of its own.
class ReportTest : public testkit::DatabaseTest {
protected:
    ReportTest();

    // Writes a template into the client's report folder.
    void writeTemplate(const QString& fileName, const QByteArray& json);
    QString clientPath(const QString& fileName) const { return clientFolder.filePath(fileName); }
    QStringList documents() const;
    // A shipped template's parameters in their order: the named values, blank text or 0 for the
    // rest.
    static QVariantList shippedValues(const QString& file, const QVariantMap& named);

    QTemporaryDir clientFolder;
    QTemporaryDir documentsFolder;
    report::ReportService service;
    ui::ScriptedResponder responder;
};

inline const QString hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
inline const QString hospitalAddress = QStringLiteral("12 Mabini Street, San Isidro");

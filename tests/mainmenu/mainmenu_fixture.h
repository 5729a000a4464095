#pragma once

#include "session_fixture.h"
#include "soa/statements.h"
#include "ui/scripted_responder.h"

#include <QDate>

// What a dialog sent to the report service, in order.
struct SentReport {
    QString file; // the template's file name, without the report folder
    QVariantList values;
    QString caption;
    bool groupTree = false;
    bool direct = false;
    bool modal = false;
    bool exportOffered = false;
};

class RecordingSink : public soa::ReportSink {
public:
    void LoadReport(const QString& reportFile, const QVariantList& values) override;
    void LoadSubreport(const QString&, const QVariantList&) override {}
    void ShowReport(bool showGroupTree, const QString& caption, bool directPrint,
                    bool modal) override;
    void ExportReport(const QString& reportFile) override;

    QVector<SentReport> sent;
    QStringList exported;
};

namespace mm {
testkit::PatientSpec patient(const char* hospNum, const char* lastName, const char* firstName,
                             const char* middleName);
testkit::AdmissionSpec admission(const char* idNum, const char* hospNum = "H0001",
                                 const char* accountNum = "", const char* admDate = nullptr);
testkit::ChargeSpec line(const char* idNum, const char* revenueId, const char* itemId,
                         const char* refNum, double amount, const char* transDate,
                         double quantity = 1, const char* drCr = "D");
testkit::RevenueCodeSpec revenueCode(const char* revenueId, const char* itemName,
                                     const char* drCr = "D", bool searchInventory = false);
} // namespace mm

// The data rows of a shipped template loaded with `values`, each as its cells' texts joined
// by "|", or the one cell of `column`.
QStringList renderedRows(db::Connection& db, const QString& file, const QVariantList& values,
                         int column = -1);

// A logged-in user, the hospital's address "Rizal Ave.", an empty client code and the
// workstation's today fixed on 03/15/2023.
class MainMenuTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QDate kToday;

    RecordingSink sink;
    ui::ScriptedResponder responder;
};

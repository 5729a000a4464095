#pragma once

#include "program_session.h"
#include "report/rendered_report.h"
#include "soa/statement_command.h"
#include "ui/scripted_responder.h"
#include "workspace/admission_state.h"

#include <QTemporaryDir>
#include <memory>

// What a statement sent to the report service, in order.
struct SentReport {
    QString file; // the template's file name
    QVariantList values;
    QStringList subreports;
    QVector<QVariantList> subreportValues;
    QString caption;
    bool groupTree = false;
    bool direct = false;
};

// Records the statements; with `render` set it also opens them in the report service and
// keeps their rendering instead of showing a viewer.
class RecordingSink : public soa::ReportSink {
public:
    void LoadReport(const QString& reportFile, const QVariantList& values) override;
    void LoadSubreport(const QString& name, const QVariantList& values) override;
    void ShowReport(bool showGroupTree, const QString& caption, bool directPrint,
                    bool modal) override;

    bool render = false;
    QVector<SentReport> sent;
    QVector<std::shared_ptr<const report::RenderedReport>> rendered;
};

// An admission 100001 of patient H0001 billed to the patient and two companies (ACME HEALTH
// 2,000.00, BETA TRADING 1,000.00), with hospital charges in two departments, a discount, a
// doctor's fee and a payment; a statement host that reads fixed workspace inputs.
class StatementTest : public testkit::ProgramSessionTest, public soa::StatementHost {
protected:
    void SetUp() override;
    void TearDown() override;
    // The second in-patient window's inputs on the same admission: primary slot 13, slots
    // 0-9, every text its own so a list shows which box each position reads.
    void useSecondWindowInputs();

    soa::StatementInputs statementInputs() const override { return inputs; }
    workspace::AdmissionState& admission() override { return state; }
    void CloseOrRecallBill() override { ++closes; }
    QWidget* hostWindow() override { return nullptr; }

    soa::StatementInputs inputs;
    workspace::AdmissionState state;
    soa::StatementState statementState;
    RecordingSink sink;
    ui::ScriptedResponder responder;
    QTemporaryDir clientFolder;
    int closes = 0;
};

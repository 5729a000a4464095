#pragma once

#include "soa/parameter_lists.h"
#include "soa/statement_inputs.h"

#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

namespace soa {

// Where statements go: the report service, or a recorder in tests.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void LoadReport(const QString& reportFile, const QVariantList& values) = 0;
    virtual void LoadSubreport(const QString& name, const QVariantList& values) = 0;
    virtual void ShowReport(bool showGroupTree, const QString& caption, bool directPrint,
                            bool modal) = 0;
    // Offers the open report as a spreadsheet; the service's by default.
    virtual void ExportReport(const QString& reportFile);
};
// The program's report service.
ReportSink& serviceSink();

// What the statements write and later statements read: the chosen template, the package name
// and the remark printed (never the account's own remark).
struct StatementState {
    QString reportFile;
    QString packageName;
    QString remark;
};

// The reports about a patient that a workspace's "Reports" menu launches.
enum class PatientReport {
    RoomHistory,
    ConfinementBalances,
    PendingRequests,
    Medicines,
    RequestsOrders,
    OldAccounts,
    CloseOpenHistory,
    CashBasisHistory,
    ClosedBills,
    CashBasisNotice,
    WelcomeLetter,
    SeniorCitizen
};
struct PatientReportLauncher {
    QString file;
    QString caption;
    bool modal;
    bool hourglass;
    ParameterList list;
};
const PatientReportLauncher& patientReport(PatientReport report);

// The family of statements a patient workspace prints. Each reads the workspace's inputs when
// it starts and runs to the viewer; errors go to the caller, what ran before stays done.
class Statements {
public:
    using InputSource = std::function<StatementInputs()>;
    Statements(InputSource inputs, StatementState& state, ReportSink& sink = serviceSink());

    // The ledgers of the bar (indexes 0, 1, 2, 3, 6) with the bar's letter-head answer.
    void printLedger(int index, const QString& letterhead, bool directPrint);

    void PrintSOATabular();
    void PrintSOATabularHMO();
    void PrintSOAPackageFormat1();
    void PrintSOAFormat3();
    void PrintSOADepartmental();
    void PrintSOADepartmentalMultiple();
    void PrintSOAPackageFormat2();
    void PrintSOAPackageFormat1Block();
    void PrintSOATabularMultiple();
    void PrintSOAMultipleCompany();
    void PrintSOATabularHMO2();
    // One guarantor account's statement: the layout's primary slot the own account, else a
    // company slot.
    void PrintSOAPerAccount(int slot);

    // The ledgers by department of the menus; both honour direct printing.
    enum class DepartmentLedger { NoCancellation, ExecutivePlan };
    void printDepartmentLedger(DepartmentLedger kind, bool directPrint);
    // One department over the statement period as it stands (none for the HP printer).
    void printDepartmentStatement(const QString& revenueId, const QString& revenue);
    // The original formats: by date (never direct), by department.
    enum class OriginalLedger { ByDate, ByDepartment };
    void printOriginalLedger(OriginalLedger kind, const QString& letterhead, bool directPrint);
    void printAccountViewing();
    void printPackageDeal();
    void printPackageBreakdown();
    // The statement of the per-item partition, for the account the dialog chose.
    void printDetailedHMO();
    // `prepare` runs once the hourglass shows and may fill the call's own values.
    void printPatientReport(PatientReport report,
                            const std::function<void(CallValues&)>& prepare = {});

    // The payers' statements (payer_statements.cpp).
    void PrintPHICSummary();
    // After the footer dialog when the print sequence is on; one column per paying account.
    void PrintPHICSummarySplit(QWidget* dialogParent = nullptr);
    // Hands the statement header to the shared PHIC options window, shown modeless.
    void openPHICOptions(QWidget* parent);
    // The summarized statement with the estimated PHIC; `firstGuarantor` was read before the
    // estimate window opened.
    void PrintSOAEstimatedPHIC(const QString& firstGuarantor);
    // The HMO statement by department of the account the partition dialog chose.
    void PrintHMODepartmental();
    // A visit's statements. A visit's workspace sets `visit`: the tabular, multiple-company and
    // second-HMO members then print a visit's lists.
    void setVisit(bool visit) { m_visit = visit; }
    const StatementState& state() const { return m_state; }
    bool visit() const { return m_visit; }
    // The ledgers of buttons 1-3.
    void printVisitLedger(int index, const QString& letterhead, bool directPrint);
    void PrintSOAPackageColumns();
    // The patients' ledger with the guarantors' columns, for the account the partition chose.
    void PrintSOAPatientsLedgerHMO();
    // One guarantor slot's statement: slot 3 the primary account, else a company slot.
    void PrintSOAPerSlot(int slot);
    // The statement of the per-item partition, amounts from the partition master.
    void printVisitDetailedHMO();
    // The PHIC summary, whole or split among the accounts, with the member's address and the
    // footer flag asked before.
    void printVisitPHIC(bool split, const QString& memberAddress, const QString& footerFlag);

private:
    enum class Tabular { Plain, HMO, Package, Format3 };
    enum class Block { Departmental, Multiple, Package2, Package1Block };
    void printTabular(Tabular kind);
    void printBlock(Block kind);
    void printGuarantors(bool multipleCompany);
    // A ledger of the bar's index, from an admission's table or a visit's.
    void runLedger(int index, bool visit, const QString& letterhead, bool directPrint);
    // What an admission's and a visit's guarantor-account statements differ in.
    struct PerAccountKind {
        // The account whose work data loads.
        QString (*account)(const StatementInputs& in, int slot);
        ParameterList list;
        SubreportList medicalFee;
    };
    void printPerAccount(int slot, const PerAccountKind& kind);

    CallValues startCall() const;
    QString templatePath(const QString& file) const;
    // Package name and statement remark (XAN and TIRANO join them).
    void composeRemark(CallValues& call);
    // Bill-up-to and hourly rate of the discharge notice; the server's time when the notice
    // has no bill-up-to, "" and 0 without a notice.
    void readDischargeNotice(CallValues& call) const;
    void loadWorkData(const QString& procedure, const QString& idNum, const QString& account,
                      bool package) const;
    void show(const QString& caption);
    // XAN's cash assessment and FYL's room summary.
    void loadClientSummaries(const QVariantList& id);
    // The patients' ledger with the guarantors' columns of the account the partition chose;
    // the caller has set the remark and the shares.
    void printHMOLedger(CallValues& call, ParameterList list);
    // KWJ prints the PHIC member's own address; the patient's without one on file.
    QString memberAddress(const CallValues& call) const;
    // An admission's PHIC call: remark, guarantee, member address and the footer answer.
    CallValues startPHICCall();
    // The PHIC summary of a prepared call, whole or split; a visit loads its work data as the
    // signed-in user and prints a visit's lists.
    void printPHICSummary(bool visit, bool split, const CallValues& call);

    InputSource m_inputs;
    StatementState& m_state;
    ReportSink& m_sink;
    bool m_visit = false;
};

// The letter-head question of client PRV; "Y" for Yes.
QString askLetterhead();
// The footer question of client PRV ("Y" for Yes); "N" unasked for the others.
QString askFooterFlag();

} // namespace soa

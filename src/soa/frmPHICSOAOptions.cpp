/*
 * Offers two PHIC summarized statements of account for one bill, in a dialog kept single by a
 * static guarded pointer and deleted on close. Its inputs arrive as dynamic properties: IDNum,
 * PFBill, HospBill and the 26 header fields the report reads by name. Each button runs print,
 * which may first show the SOA footer, then calls a stored procedure to prepare the data and loads
 * the report with the header values and a ReportFooter subreport keyed by IDNum.
 */
#include "soa/frmPHICSOAOptions.h"

#include "app/program_state.h"
#include "app/session.h"
#include "base/numbers.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "partition/allocation_store.h"
#include "soa/statements.h"
#include "soa/frmSOAFooter.h"
#include "ui/error_boundary.h"
#include "ui/named.h"

#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace soa {

namespace {

QPointer<frmPHICSOAOptions>& openWindow() {
    static QPointer<frmPHICSOAOptions> window;
    return window;
}

const QString kCaption = QStringLiteral("Summarized Statement Of Accounts");

} // namespace

// The pointer clears when the window is deleted on close, so only then is a new one built.
frmPHICSOAOptions* frmPHICSOAOptions::sharedInstance(QWidget* parent) {
    if (frmPHICSOAOptions* open = openWindow())
        return open;
    return new frmPHICSOAOptions(parent);
}

frmPHICSOAOptions::frmPHICSOAOptions(QWidget* parent) : QDialog(parent), m_sink(&serviceSink()) {
    openWindow() = this;
    setObjectName(QStringLiteral("frmPHICSOAOptions"));
    setWindowTitle(QStringLiteral("PHIC Statement of Accounts Options"));
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = ui::named(new QLabel(QStringLiteral("Philhealth Report list"), this), "Label1");
    Label2 = ui::named(new QLabel(QStringLiteral("Philhealth Report list"), this), "Label2");
    Label2->hide(); // the first one's shadow
    Label3 = ui::named(new QLabel(this), "Label3");
    cboPPCode = ui::named(new QComboBox(this), "cboPPCode");
    vkPHICSummary =
        ui::named(new QPushButton(QStringLiteral("PHIC Summary"), this), "vkPHICSummary");
    vkPHICSummarySplit = ui::named(new QPushButton(QStringLiteral("PHIC Summary (Split)"), this),
                                   "vkPHICSummarySplit");
    vkSummaryPPCode = ui::named(
        new QPushButton(QStringLiteral("PHIC Split per Problem Code"), this), "vkSummaryPPCode");
    vkSummaryPPCode->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, vkPHICSummary,
                                                      vkPHICSummarySplit, cboPPCode,
                                                      vkSummaryPPCode})
        layout->addWidget(w);
    ui::connectGuarded(vkPHICSummary, &QPushButton::clicked, this,
                       [this] { vkPHICSummary_Click(); });
    ui::connectGuarded(vkPHICSummarySplit, &QPushButton::clicked, this,
                       [this] { vkPHICSummarySplit_Click(); });
}

// Setting the IDNum dynamic property shows it in Label3 at once; other properties raise the same
// event and are only passed on.
bool frmPHICSOAOptions::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "IDNum")
        Label3->setText(property("IDNum").toString());
    return QDialog::event(e);
}

const QStringList& frmPHICSOAOptions::headerNames() {
    // The names are read back as dynamic properties in this order, so the report receives exactly
    // 26 values, one per name.
    static const QStringList names{
        "IDNum",       "HospitalAddress", "PatientName", "MemAddress", "AccountTag",
        "Accounts",    "HospNum",         "AdmDate",     "dcrDate",    "Room",
        "RoomRate",    "AdmTime",         "DcrTime",     "integer1",   "EmpName",
        "AccountTag1", "Age",             "No",          "Doctor1",    "Guarantee",
        "Remarks",     "EmpCode",         "HospitalTIN", "HospitalTelNo", "PatientClass",
        "ShowFooter"};
    return names;
}

QVariantList frmPHICSOAOptions::headerValues() const {
    QVariantList values;
    for (const QString& name : headerNames()) {
        const QVariant v = property(name.toLatin1().constData());
        // A property never set gives an empty string, or 0 for integer1, the only value passed as
        // an integer.
        values << (name == QLatin1String("integer1") ? QVariant(v.toInt())
                                                     : QVariant(v.toString()));
    }
    return values;
}

QString frmPHICSOAOptions::summaryProcedure(const QString& clientCode) {
    // One client code selects the PHIC-specific load procedure; every other client gets the
    // general one.
    return clientCode == QLatin1String("NIKO") ? QStringLiteral("BILLING..sp_PARS_LoadSOA_PHIC")
                                               : QStringLiteral("BILLING..sp_PARS_LoadSOA");
}

QString frmPHICSOAOptions::splitProcedure(bool companyMultiple) {
    return companyMultiple ? QStringLiteral("BILLING..sp_PARS_LoadSOA_PHIC_SPLIT")
                           : QStringLiteral("BILLING..sp_PARS_LoadSOA_PHIC_SPLIT_MULTIPLE");
}

bool frmPHICSOAOptions::isCompanyMultiple(const QString& idNum) {
    // Answered by the allocation store over the current session connection.
    return partition::AllocationStore(app::session()).isCompanyMultiple(idNum);
}

void frmPHICSOAOptions::vkPHICSummary_Click() {
    print(summaryProcedure(app::gClientCode), QStringLiteral("SOA_Summarized_Columns_PHIC.rpt"));
}

void frmPHICSOAOptions::vkPHICSummarySplit_Click() {
    // The footer comes first, before the split is looked up.
    print(QString(), QStringLiteral("SOA_Summarized_Columns_PHIC_New_Split.rpt"));
}

void frmPHICSOAOptions::print(const QString& procedure, const QString& file) {
    // The footer step runs only when the BIR print sequence switch is 1, using the PFBill and
    // HospBill properties as general numbers.
    const QString idNum = property("IDNum").toString();
    if (app::gActivateBIRPrintSequence == 1)
        showSOAFooter(idNum, base::generalNumber(property("PFBill").toDouble()),
                      base::generalNumber(property("HospBill").toDouble()), this);
    // An empty procedure stands for the split report, whose procedure depends on whether the
    // allocation store reports several companies for the bill.
    const QString prepare =
        procedure.isEmpty() ? splitProcedure(isCompanyMultiple(idNum)) : procedure;
    // The prepare step runs before the report is loaded, on the same bill; its last argument is
    // the current user's employee code.
    app::session().call(prepare, {idNum, QString(), QStringLiteral("N"),
                                  app::gCurrentUser->employeecode()});
    ReportSink& reports = *m_sink;
    reports.LoadReport(file, headerValues());
    // The ReportFooter subreport is given only the bill's IDNum.
    reports.LoadSubreport(QStringLiteral("ReportFooter"), {idNum});
    reports.ShowReport(false, kCaption, false, true);
}

} // namespace soa

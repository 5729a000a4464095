/*
 * Builds and prints the "Request for Payment" page's letters, and records each printed or verified
 * notice against the admission. noticeChoice turns the client code and the checked radio buttons
 * into a template file, a record kind and the shape of the value list. noticeValues lays out those
 * values from a NoticeInputs snapshot, which the caller's callback builds fresh on every click.
 * PaymentNotices wires up the page's three buttons. Print checks rights and the deposit box, loads
 * the template (and an optional subreport) into the sink, records the notice, then shows the
 * report. Verify only records the notice, and Cancel hands page 0 to the select-page callback.
 */
#include "inpatient/payment_notices.h"

#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/text_helpers.h"
#include "app/user_rights.h"
#include "base/typed_amount.h"
#include "db/connection.h"
#include "inpatient/payment_request_page.h"
#include "soa/statement_rules.h"
#include "soa/statements.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace inpatient {

namespace {

// Strips only leading whitespace, unlike QString::trimmed, so trailing blanks stay: "  Dr. X  "
// becomes "Dr. X  ". An empty or all-blank text gives an empty string.
QString leftTrimmed(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i);
}

// Calls the billing procedure with the admission ID, a fixed 1 and the kind ("1" to "3"). Print
// and Verify both go through here, so they record the same way.
void recordNotice(const QString& idNum, const QString& kind) {
    app::session().call(QStringLiteral("Billing..sp_Billing_Update_PaymentRequestNotice"),
                        {idNum, 1, kind});
}

} // namespace

// Option 0 maps to "1" and option 1 to "2". Every other value, out-of-range ones included, maps to
// "3".
QString verifyKind(int option) {
    return option == 0   ? QStringLiteral("1")
           : option == 1 ? QStringLiteral("2")
                         : QStringLiteral("3");
}

// Trace for client "QEN" with option 2: kind "3", NoticetoDoctor.rpt and the long list. Any other
// client is forced to option 0, which gives kind "1" and RequestForDeposit.rpt. "VENTA" and
// "ZELTA" get the short 14-value list.
NoticeChoice noticeChoice(const QString& client, int option, int notice) {
    // Clients without the choices have the first option checked.
    if (client != u"QEN")
        option = 0;
    NoticeChoice choice{verifyKind(option), QStringLiteral("RequestForDeposit.rpt"),
                        client != u"VENTA" && client != u"ZELTA", false};
    if (option == 1)
        choice.file = QStringLiteral("NoticetoPatient.rpt");
    else if (option == 2)
        choice.file = QStringLiteral("NoticetoDoctor.rpt");
    // For "SOLIK" the notice number replaces the file: 1 gives the first notice, 2 the second,
    // anything else the final one. The Departments subreport is added, but the kind still comes
    // from the forced option 0.
    if (client == u"SOLIK") {
        choice.file = notice == 1   ? QStringLiteral("FirstNotice.rpt")
                      : notice == 2 ? QStringLiteral("SecondNotice.rpt")
                                    : QStringLiteral("FinalNotice.rpt");
        choice.departments = true;
    }
    return choice;
}

// Blank companies are dropped, but the kept names are joined untrimmed and only the joined text is
// trimmed. For example, {"A", " ", "B "} joins to "A; B ", which becomes "A; B", or stays "A; B "
// with keepTrailingBlanks. When no company is left, the trimmed hospital number box is used
// instead.
QString noticePayerText(const QStringList& slotCompanies, const QString& hospNumBox,
                        bool keepTrailingBlanks) {
    QStringList names;
    for (const QString& name : slotCompanies)
        if (!name.trimmed().isEmpty())
            names << name;
    const QString joined = names.join(QStringLiteral("; "));
    QString text = keepTrailingBlanks ? leftTrimmed(joined) : joined.trimmed();
    if (text.isEmpty())
        text = hospNumBox.trimmed();
    return text;
}

// Each text goes through soa::r2 on its own, and the two results are added.
double noticeBillValue(const QString& hospitalBill, const QString& medicalFee) {
    return soa::r2(hospitalBill) + soa::r2(medicalFee);
}

// The values carry no names, so their position is all that places each one. Both lists hold the
// same kinds of values but in different orders. The short list starts with the upper-cased
// address, while the long one starts with the upper-cased company and ends with the address.
QVariantList noticeValues(const NoticeInputs& in, bool longList) {
    const QString payer =
        noticePayerText(in.slotCompanies, in.hospNumBox, in.payersKeepTrailingBlanks);
    const double bill = noticeBillValue(in.hospitalBill, in.medicalFee);
    const QVariant credit = soa::ledgerCreditLimit(in.remark, in.creditLimit);
    if (!longList)
        return {in.companyAddress.toUpper(),
                in.patientName,
                in.hospNum,
                in.room,
                in.admDate.trimmed(),
                payer,
                leftTrimmed(in.attendingDrBox),
                in.lastNameBox,
                bill,
                credit,
                in.userName,
                in.sex,
                app::ToDouble(in.totalPayment),
                in.idNum};
    return {in.company.toUpper(),
            payer,
            in.patientName,
            in.idNum,
            in.hospNum,
            in.room,
            bill,
            app::ToDouble(in.totalPayment),
            app::ToDouble(in.netHospital),
            in.headBilling,
            credit,
            in.noticeDate.trimmed(),
            app::ToDouble(in.forDeposit),
            leftTrimmed(in.attendingDrBox),
            in.admDate.trimmed(),
            in.userName,
            in.lastNameBox,
            in.sex,
            in.companyAddress.toUpper()};
}

PaymentNotices::PaymentNotices(PaymentRequestPage& page, std::function<NoticeInputs()> inputs,
                               std::function<void(int)> selectPage, QObject* parent)
    : QObject(parent), m_page(page), m_inputs(std::move(inputs)),
      m_selectPage(std::move(selectPage)), m_sink(&soa::serviceSink()) {
    ui::connectGuarded(page.cmdRequestForPayment, &QPushButton::clicked, this,
                       [this] { cmdRequestForPayment_Click(); });
    ui::connectGuarded(page.cmdVerify, &QPushButton::clicked, this, [this] { cmdVerify_Click(); });
    ui::connectGuarded(page.cmdCancelRequestForPament, &QPushButton::clicked, this,
                       [this] { cmdCancelRequestForPament_Click(); });
}

// Returns the first checked payment option, or 0 when none of the three is checked.
int PaymentNotices::checkedOption() const {
    for (int i = 0; i < 3; ++i)
        if (m_page.optPaymentOption[i]->isChecked())
            return i;
    return 0;
}

// Scans optNotice 1 to 3, since element 0 is unused. When none is checked it falls back to 3, the
// final notice.
int PaymentNotices::checkedNotice() const {
    for (int i = 1; i <= 3; ++i)
        if (m_page.optNotice[i]->isChecked())
            return i;
    return 3;
}

void PaymentNotices::cmdRequestForPayment_Click() {
    // The click is logged before the rights check, so refused attempts are logged too.
    app::gPatients.Update_LogFile(app::gEmployeeCode,
                                  QStringLiteral("Click Print (Request for Payment Tab);"));
    // The letter printed is recorded against the admission.
    if (!app::mayProcess(app::postingRights()))
        return;
    const NoticeInputs in = m_inputs();
    // An empty deposit box is accepted. A non-empty one must parse as an amount that is not
    // negative. Otherwise the refusal message shows, focus returns to the box, and nothing is
    // printed or recorded.
    if (!in.forDeposit.trimmed().isEmpty()) {
        const auto deposit = base::parseAmount(in.forDeposit);
        if (!deposit || *deposit < base::Money()) {
            ui::message(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
            m_page.txtForDeposit->setFocus();
            return;
        }
    }
    const NoticeChoice choice = noticeChoice(app::gClientCode, checkedOption(), checkedNotice());
    {
        // The busy cursor covers only loading and recording. It is released before ShowReport.
        ui::BusyCursor busy;
        m_sink->LoadReport(QDir(app::gReportPath).filePath(choice.file),
                           noticeValues(in, choice.longList));
        if (choice.departments)
            m_sink->LoadSubreport(QStringLiteral("Departments"), {in.idNum});
        // Only a letter whose template opened counts as printed.
        recordNotice(in.idNum, choice.kind);
    }
    m_sink->ShowReport(false, QStringLiteral("Request for Payment"), false, false);
}

void PaymentNotices::cmdVerify_Click() {
    app::gPatients.Update_LogFile(app::gEmployeeCode,
                                  QStringLiteral("Click Verify (Request for Payment Tab);"));
    if (!app::mayProcess(app::postingRights()))
        return;
    {
        ui::BusyCursor busy;
        // Records the checked option's kind with no printing and no deposit check. The whole input
        // snapshot is still built just to read the ID.
        recordNotice(m_inputs().idNum, verifyKind(checkedOption()));
    }
    ui::message(app::applicationTitle(), QStringLiteral("Notice was successfully verified!"),
                ui::Icon::Information);
}

void PaymentNotices::cmdCancelRequestForPament_Click() {
    app::gPatients.Update_LogFile(app::gEmployeeCode,
                                  QStringLiteral("Click Cancel (Request for Payment Tab);"));
    // Returns to page 0 through the callback without recording anything.
    m_selectPage(0);
}

} // namespace inpatient

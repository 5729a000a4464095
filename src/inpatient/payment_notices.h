#pragma once

#include <QObject>
#include <QStringList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace soa {
class ReportSink;
}

namespace inpatient {

class PaymentRequestPage;

// Which notice the "Request for Payment" page prints and how it is recorded.
struct NoticeChoice {
    QString kind;     // "1" request, "2" notice to patient, "3" notice to doctor
    QString file;     // the template
    bool longList;    // 19 values; the short list has 14
    bool departments; // with the "Departments" subreport
};
// `option` is the checked payment option (0-2), `notice` the checked notice (1-3); each only
// counts where the client shows its choices.
NoticeChoice noticeChoice(const QString& client, int option, int notice);
// The kind Verify records for the checked payment option.
QString verifyKind(int option);

// The payers of the letter: the slots' companies in slot order joined with "; ", else the
// hospital number box. Never cut: a bill of many companies would be addressed to a name cut
// short, or without its last payers. Trimmed, or left-trimmed only with `keepTrailingBlanks`.
QString noticePayerText(const QStringList& slotCompanies, const QString& hospNumBox,
                        bool keepTrailingBlanks = false);
// The hospital bill and medical fee added as the letters print them.
double noticeBillValue(const QString& hospitalBill, const QString& medicalFee);

// What the letters read of the workspace and the page.
struct NoticeInputs {
    QString idNum;
    QString patientName;
    QString hospNum;
    QString hospNumBox;
    QString room;
    QString admDate;
    QString attendingDrBox;
    QString lastNameBox; // the patient's last-name box
    QString sex;
    QString totalPayment;
    QString remark;
    QString creditLimit;
    bool payersKeepTrailingBlanks = false;
    // The bill as stored when the letter prints, not as the page last showed it, so that
    // every figure agrees with the payments read beside it, and it is addressed to the payers
    // the bill has: every slot's company, in slot order.
    QStringList slotCompanies;
    QString hospitalBill;
    QString medicalFee;
    QString netHospital;
    // The page's boxes.
    QString forDeposit;
    QString noticeDate;
    // The hospital and the user.
    QString company;
    QString companyAddress;
    QString headBilling;
    QString userName;
};
QVariantList noticeValues(const NoticeInputs& in, bool longList);

// The page's Print, Verify and Cancel.
class PaymentNotices : public QObject {
    Q_OBJECT
public:
    PaymentNotices(PaymentRequestPage& page, std::function<NoticeInputs()> inputs,
                   std::function<void(int)> selectPage, QObject* parent = nullptr);
    void setReportSink(soa::ReportSink& sink) { m_sink = &sink; }

    // Prints the letter; it is recorded as printed once its template opened.
    void cmdRequestForPayment_Click();
    void cmdVerify_Click();
    void cmdCancelRequestForPament_Click();

private:
    int checkedOption() const;
    int checkedNotice() const;

    PaymentRequestPage& m_page;
    std::function<NoticeInputs()> m_inputs;
    std::function<void(int)> m_selectPage;
    soa::ReportSink* m_sink;
};

} // namespace inpatient

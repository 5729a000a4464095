#pragma once

#include <QString>
#include <QVariantList>

// The visit's patient reports and the values its menu entries hand to templates and dialogs,
// free of the window.
namespace outpatient {

// What the menu entries read of the open visit: header texts as shown, the visit's own
// values, and the clerk.
struct VisitReportInputs {
    QString admissionNumber;
    QString hospNum;
    QString patientName;
    QString patientAddress;
    QString companyName;
    QString room; // the visit's room value, not the header's box
    QString admissionTime;
    QString dischargeTime;
    QString billingTime;
    QString telNumber;
    QString age;
    QString attendingDoctor;
    QString patientClass;

    QString idNumText;
    QString hospNumText;
    QString lastName;
    QString firstName;
    QString middleName;
    QString roomText;
    QString accountText; // number " - " company
    QString accountTag;  // the number alone
    QString admDate;
    QString dcrDate;
    QString billingDate;
    QString creditLimit;
    QString totalHospBill;
    QString excessPF;

    QString employeeName;
    QString employeeCode;
};

// Last name, ", ", first name, a blank and the middle name (the blank stays without one).
QString headerName(const QString& lastName, const QString& firstName, const QString& middleName);

QVariantList cashBasisNoticeValues(const VisitReportInputs& in, const QString& sentDate);
QVariantList estimatedPhicValues(const VisitReportInputs& in);
QVariantList hmoItemizedValues(const VisitReportInputs& in);

// The visit's own patient reports (the others are the statements' launchers): each opens its
// template with the visit's values and shows it.
void printCashBasisNotice(const VisitReportInputs& in);
void printListOfDailyCensus();
// The summarized statement with the estimated PHIC benefit, its data filled first.
void printEstimatedPhicStatement(const VisitReportInputs& in);
// The HMO statement of the account the per-item partition chose.
void printHmoItemized(const VisitReportInputs& in);

// Starts the workstation's calculator without waiting for it; says so when there is none.
void startCalculator();

} // namespace outpatient

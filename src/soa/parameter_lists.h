#pragma once

#include "soa/statement_inputs.h"

#include <QVariantList>
#include <QVector>

namespace soa {

// The hospital's identity as the statements print it (KWJ prints TIN and contact blank).
struct HospitalLines {
    QString companyAddress;
    QString tinNo;
    QString contactNo;
};

// Everything one statement call passes: the workspace's inputs and the values of the call.
struct CallValues {
    StatementInputs in;
    StatementUser user;
    HospitalLines hospital;
    QString letterhead = QStringLiteral("N");
    QString remark;         // the statement remark
    QString firstGuarantor; // slot 0's company, read when the statement starts
    QString billUpTo;
    double hourlyRate = 0;
    QVector<double> shares = QVector<double>(6); // in kSlotOrder, then kLaterSlots; or by layout
    QString discountName;
    QString hmo2Account;
    QString hmo2Company;
    int slot = 3;        // the per-account statement's slot
    QString revenueId;   // the department of a department statement
    QString noticeDate;  // the date typed for the cash-basis notice
    QString accountName; // the patient's own account, for the old-accounts list
    QString accountAddress;
    QString today;         // the workstation's date "MM/dd/yyyy"
    QString soaAccountNum; // the account the partition dialog chose
    QString soaAccountName;
    // The payer statements' values.
    QString guarantee;
    QString memberAddress;
    QString masterPrimaryCompany; // the primary company the partition master query answered
    QString footerFlag = QStringLiteral("N");
};

// Each calling variant of the statement templates, by the list it passes.
enum class ParameterList {
    BillingLetter,        // ledger list 0-13
    LedgerByDate,         // 0-20, user, letter head
    LedgerByDepartment,   // company with the second account's
    LedgerByEncoder,      // the ledger list
    LedgerSpecificDate,   // 0-15, period, 16-21
    Short,                // XAN and TIRANO
    Tabular,              // PrintSOATabular
    TabularHMO,           // PrintSOATabularHMO
    TabularPackage,       // PrintSOAPackageFormat1, 29 values
    Format3,              // PrintSOAFormat3
    Departmental,         // PrintSOADepartmental
    DepartmentalMultiple, // PrintSOADepartmentalMultiple
    DepartmentalPackage,  // PrintSOAPackageFormat2, PrintSOAPackageFormat1Block
    TabularMultiple,      // PrintSOATabularMultiple, 41 values
    TabularMultipleWide,  // the same for ten guarantor slots and an eleventh column, 51 values
    MultipleCompany,      // PrintSOAMultipleCompany, 40 values
    MultipleCompanyWide,  // the same for a layout of eleven slots, 51 values
    TabularHMO2,          // PrintSOATabularHMO2, 33 values
    PerAccount,           // one guarantor account, 19 values
    LedgerNoCancellation, // 22 values, "Y" last
    LedgerExecutivePlan,  // ledger list 0-20
    LedgerDepartment,     // one department over a period, 22 values
    LedgerDepartmentHP,   // the same without the period, 20 values
    LedgerOriginal,       // admission number and letter head
    AccountViewing,       // the ledger by encoder as viewed, 16 values
    PackageDeal,          // ledger list 0-18
    AdmissionOnly,        // the admission number
    AdmissionAndName,     // admission number, patient name
    ConfinementBalances,  // by hospital number, 6 values
    PendingRequests,      // admission number, hospital address
    Medicines,            // the ledger list reordered, 19 values
    AdmissionAsShown,     // the admission-number box
    OldAccounts,          // by hospital number with the account's name, 5 values
    HospitalAddress,      // the hospital address alone
    CashBasisNotice,      // 6 values
    WelcomeLetter,        // 3 values
    SeniorCitizen,        // 5 values
    DetailedHMO,          // 31 values: names and amounts of the guarantors
    // The payer statements.
    PHICSummary,      // 28 values
    PHICSummarySplit, // 26 values
    EstimatedPHIC,    // 28 values
    ShortGuarantee,   // the short list with the guarantee, XAN and TIRANO
    HMODepartmental,  // 38 values
    // A visit's lists.
    VisitLedgerByDate,        // 23 values, the credit limit as typed
    VisitLedger,              // 22 values, by department and by user
    VisitColumns,             // 34 values
    VisitColumnsHMO,          // the same, prepared by the user
    VisitMultipleCompany,     // 41 values, the partition master's names and amounts
    VisitMultipleCompanyWide, // 51 values, the same and the companies past the master's five
    VisitSecondHMO,           // 33 values
    VisitDetailedHMO,         // 31 values, the partition master's names and amounts
    VisitPatientsLedger,      // 38 values, the slots' names and amounts
    VisitPerSlot,             // 20 values, one guarantor slot
    VisitPackageColumns,      // 28 values
    VisitPackageColumnsShort, // 24 values, XAN and TIRANO
    VisitDepartment,          // 20 values, one department
    VisitNoCancellation,      // 22 values
    VisitExecutivePlan,       // 21 values
    VisitPHICSummary,         // 28 values
    VisitPHICSplit            // 26 values
};
QVariantList parameterList(ParameterList list, const CallValues& call);

// Subreports with more than the admission number.
enum class SubreportList {
    Block,                // HospitalBill/MedicalFee of the block statements, "N" last
    BlockPackage,         // the same for the package statements, "Y" last
    MultipleHospitalBill, // 5 values
    MultipleMedicalFee,   // 17 values (27 past six payers), the payers but the account chosen
    PerAccountMedicalFee, // 14 values (24 past six payers), the payers but the printed slot's
    // 14 values: account numbers and kept amounts, the printed slot blanked; 24 with the
    // companies past the master's five
    VisitPerSlotMedicalFee
};
QVariantList subreportList(SubreportList list, const CallValues& call);

} // namespace soa

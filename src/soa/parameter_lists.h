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
    QVector<double> shares = QVector<double>(6); // in kSlotOrder
    QString discountName;
    QString hmo2Account;
    QString hmo2Company;
    int slot = 3; // the per-account statement's slot
    // The payer statements' values.
    QString guarantee;
    QString memberAddress;
    QString footerFlag = QStringLiteral("N");
    QString soaAccountNum;  // the account the partition dialog chose
    QString soaAccountName;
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
    MultipleCompany,      // PrintSOAMultipleCompany, 40 values
    TabularHMO2,          // PrintSOATabularHMO2, 33 values
    PerAccount,           // one guarantor account, 19 values
    // The payer statements.
    PHICSummary,          // 28 values
    PHICSummarySplit,     // 26 values
    EstimatedPHIC,        // 28 values
    ShortGuarantee,       // the short list with the guarantee, XAN and TIRANO
    HMODepartmental,      // 38 values
    HMODetailed           // 31 values
};
QVariantList parameterList(ParameterList list, const CallValues& call);

// Subreports with more than the admission number.
enum class SubreportList {
    Block,                // HospitalBill/MedicalFee of the block statements, "N" last
    BlockPackage,         // the same for the package statements, "Y" last
    MultipleHospitalBill, // 5 values
    MultipleMedicalFee,   // 17 values, names and departmental shares
    PerAccountMedicalFee  // 14 values, the printed slot blanked
};
QVariantList subreportList(SubreportList list, const CallValues& call);

} // namespace soa

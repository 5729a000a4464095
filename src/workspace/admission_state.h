#pragma once

#include "base/money.h"

#include <QString>
#include <QStringList>

namespace workspace {

// The cost-centre and credit flags of an admission, shown by the account-status page: the
// admission's own flags, then the columns of its saved credit status (no without a row).
struct CostCentreFlags {
    bool OkeyPH = false;
    bool okeyct = false;
    bool okeyhs = false;
    bool okeylab = false;
    bool okeynu = false;
    bool okeypt = false;
    bool okeycs = false;
    bool okeyultra = false;
    bool okeyxray = false;
    bool okeyau = false;
    bool okeyrts = false;
    bool AdmissionCashBasis = false;

    bool OkeyICU = false;
    bool OkeyDiet = false;
    bool okeyER = false;
    bool okeyDR = false;
    bool okeyDI = false;
    bool OkeyMammo = false;
    bool OkeyEndo = false;
    bool okeyPICU = false;
    bool Okey3D = false;
    bool OkeyBrachy = false;
    bool OkeyChemo = false;
    bool OkeyLinac = false;
    bool OkeyECG = false;
    bool OkeyOR = false;
    bool OkeyMinorOR = false;
    bool OkeyRadiation = false;
    bool OkeyMRI = false;
    bool okeyOB = false;
    bool okeyLR = false;
    bool okeyCU = false;
    bool okeyNS = false;
    bool OkeyOX = false;
    bool OkeyNursery = false;
    bool WithPromisoryNote = false;
    bool OptionalMedicareComputation = false;
};

// What a patient workspace keeps of the admission or visit it shows, besides its controls.
// A workspace starts from a fresh one for every admission it opens.
struct AdmissionState {
    // The window's inputs, set by the patient list before it shows the window.
    QString AdmissionNumber;
    QString HospNum;

    QString PatientFullName;
    QString PatientAddress;
    QString PatientSex;
    QString PatientAge;
    QString PatientTelNumber;
    QString PatientCivilStatus;
    QString AccountCompany;
    QString RoomClassID;
    QString ServiceDescription;
    QString AdmissionRemarks;
    QString AttendingDoctorName;
    QString AdmissionTimeText;
    QString DischargeTimeText;
    QString BillingTimeText;
    QString PatientClassCaption;
    QString CreditLimitText;
    base::Money AnesthesiologyFee;
    base::Money SurgicalFee;
    CostCentreFlags Flags;
    QString PackageName;

    // The account picked in the account list, and the slot names it was filled from (in the
    // list's slot order).
    QString SelectedAccount;
    QStringList SlotCompanyNames;
    // The accounts of those names when the list was filled from the bill's partition master
    // rather than from the slots; empty otherwise.
    QStringList ListAccountNumbers;

    // "UPDATE BILL", "ADJUST BILL" or empty.
    QString BillMode;
    bool DirectPrintSOA = false;
    QString SOAUserName;

    // A statement period ("MM/dd/yyyy"), empty until the date-range dialog sets it.
    QString StartDate;
    QString EndDate;
};

} // namespace workspace

#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

namespace components {
class clsCurrentUser;
class clsCodeSearch;
class clsPatientSearch;
class clsAdmission;
class clsBilling;
class clsMedicare;
class MedType;
class Doctor;
} // namespace components

// The program-wide state: filled by Main at start-up and read (and, for the working state,
// written) directly by the windows.
namespace app {

// Components, created by Main and kept for the whole run. gCurrentUser may be replaced by a
// new login from the stand-by window: read it (and gEmployeeCode) at each use. Every login of
// the run is on the one connection the first opened, which the components share.
extern std::unique_ptr<components::clsCurrentUser> gCurrentUser;
extern std::unique_ptr<components::clsCodeSearch> gCodeSearch;
extern std::unique_ptr<components::clsPatientSearch> gPatientSearch;
extern components::clsAdmission* gAdmission;
extern std::unique_ptr<components::clsBilling> gBilling;
extern std::unique_ptr<components::clsMedicare> gMedicare;
extern std::unique_ptr<components::MedType> gMedType;
extern std::unique_ptr<components::Doctor> gDoctor;

// Hospital settings (Patient_Data..tbHospitalInfo), read once at start-up.
extern QString gCompany;
extern QString gCompanyAddress;
extern QString gTinNo;
extern QString gContactNo;
extern QString gServerDate;
extern QString gReceivablePassword;
extern QString gFinanceOfficer;
extern QString gHeadBilling;
extern QString gClientCode;
// Whether the hospital is the client of that code.
inline bool isClient(const char* code) {
    return gClientCode == QLatin1String(code);
}
extern QString gAdministrator;
extern bool gChargeUnusedPackageItems;
extern bool gHMOItemized;
extern bool gHMOTabular;
extern bool gLoyaltyCard;
extern bool gSOAColumnar;
extern bool gAllowBillingEntryPackage;
extern QString gReportViewerSize;
extern bool gAllowBillingNum;
extern bool gAllowPhicExpiration;
extern bool gAllowDiscountRange;
extern bool gAllowSendSMS;
extern double gShare2;
extern double gAllowDiscountPerItem;

// Feature switches (Billing..tbHospitalInfo); 1 means on.
extern qint16 gActivateVatDoctor;
extern qint16 gActivateAutoVatPharmacy;
extern qint16 gActivateDefaultSOAPHIC;
extern qint16 gActivateUserSettingsV2;
extern qint16 gActivateBIRPrintSequence;
extern qint16 gActivatePHICCommunication;
extern qint16 gActivateSplitConsolidation;
extern qint16 gActivateRevenueMatch;
extern qint16 gActivatePHICSOA;
extern qint16 gActivateBillingAutoDiscountFilter;
extern qint16 gActivatePartitionV2;

// Session and working state.
extern QString gEmployeeCode;
// The session's own row of the log (Billing..tbBilling_UserLogin), opened at its login: its
// remarks go there and its log-out closes it, whatever other sessions the same user has open.
extern int gLogSequence;
extern QString gPrinterName;
extern QString gReportPath;
extern bool gInPatientOpen;
extern bool gOutPatientOpen;
extern qint16 gClearanceOverride;
extern bool gAllowUpdateBill;
extern bool gAllowAdjustBill;
extern QString gAuditorPassword;
extern QString gSelectedIDNum;
extern QString gSelectedHospNum;
extern bool gIsClientKWJ;
extern bool gPHICPackageRequested;
extern bool gAccountSearched;
extern bool gPasswordOK;
extern QString gSOAAccountName;
extern QString gSOAAccountNum;
extern QVariant gSelectedDocBillID;
extern QString gAccessUserID;
extern QString gAccessUserName;

// Releases the components (and with them the session's connection) before the program's
// application object goes.
void releaseComponents();

} // namespace app

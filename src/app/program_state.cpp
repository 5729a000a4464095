/*
 * Defines the program-wide globals declared in the header. Each starts empty, false or zero until
 * start-up fills it. Most components are owned here through unique pointers; the admission is a
 * plain pointer into the patient search object. releaseComponents tears them down in an order that
 * leaves no pointer or shared connection dangling.
 */
#include "app/program_state.h"

#include "components/billing.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "components/medicare.h"
#include "components/patient_search.h"

namespace app {

std::unique_ptr<components::clsCurrentUser> gCurrentUser;
std::unique_ptr<components::clsCodeSearch> gCodeSearch;
std::unique_ptr<components::clsPatientSearch> gPatientSearch;
// Borrowed, not owned: start-up points it at the patient search's admission, so it is only valid
// while gPatientSearch lives.
components::clsAdmission* gAdmission = nullptr;
std::unique_ptr<components::clsBilling> gBilling;
std::unique_ptr<components::clsMedicare> gMedicare;
std::unique_ptr<components::MedType> gMedType;
std::unique_ptr<components::Doctor> gDoctor;

QString gCompany;
QString gCompanyAddress;
QString gTinNo;
QString gContactNo;
QString gServerDate;
QString gReceivablePassword;
QString gFinanceOfficer;
QString gHeadBilling;
QString gClientCode;
QString gAdministrator;
bool gChargeUnusedPackageItems = false;
bool gHMOItemized = false;
bool gHMOTabular = false;
bool gLoyaltyCard = false;
bool gSOAColumnar = false;
bool gAllowBillingEntryPackage = false;
QString gReportViewerSize;
bool gAllowBillingNum = false;
bool gAllowPhicExpiration = false;
bool gAllowDiscountRange = false;
bool gAllowSendSMS = false;
double gShare2 = 0;
double gAllowDiscountPerItem = 0;

// Every switch reads as off (0) until start-up loads the switches, just before it creates the main
// window.
qint16 gActivateVatDoctor = 0;
qint16 gActivateAutoVatPharmacy = 0;
qint16 gActivateDefaultSOAPHIC = 0;
qint16 gActivateUserSettingsV2 = 0;
qint16 gActivateBIRPrintSequence = 0;
qint16 gActivatePHICCommunication = 0;
qint16 gActivateSplitConsolidation = 0;
qint16 gActivateRevenueMatch = 0;
qint16 gActivatePHICSOA = 0;
qint16 gActivateBillingAutoDiscountFilter = 0;
qint16 gActivatePartitionV2 = 0;

QString gEmployeeCode;
int gLogSequence = 0;
QString gPrinterName;
QString gReportPath;
bool gInPatientOpen = false;
bool gOutPatientOpen = false;
qint16 gClearanceOverride = 0;
bool gAllowUpdateBill = false;
bool gAllowAdjustBill = false;
QString gAuditorPassword;
QString gSelectedIDNum;
QString gSelectedHospNum;
bool gIsClientKWJ = false;
bool gPHICPackageRequested = false;
bool gAccountSearched = false;
bool gPasswordOK = false;
QString gSOAAccountName;
QString gSOAAccountNum;
QVariant gSelectedDocBillID;
QString gAccessUserID;
QString gAccessUserName;

void releaseComponents() {
    // Cleared first, since it points into gPatientSearch, which is reset below.
    gAdmission = nullptr;
    gDoctor.reset();
    gMedType.reset();
    gMedicare.reset();
    gBilling.reset();
    gPatientSearch.reset();
    gCodeSearch.reset();
    // Reset last: start-up handed this user's connection to the other components, so they must go
    // before its owner.
    gCurrentUser.reset();
}

} // namespace app

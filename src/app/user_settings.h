#pragma once

#include "app/user_settings_controls.h"

#include <QString>

namespace app {

// Apply the user's row of Billing..tbFinancialUserSettings (user, window kind) to a window as
// it opens: each listed control is enabled exactly when its column is true. A user without a
// row, or a NULL column, gets the control disabled.

// Main window and discharge-notice status window; sets gClearanceOverride, then maximises the
// patient list.
void LoadUserSettingsMain(const QString& userId, const QString& formType,
                          MainWindowControls& window);
// Only the main window's Verification and Reports (menus and buttons), as the row allows.
void LoadVerifyAndReports(const QString& userId, const QString& formType,
                          MainWindowControls& window);
// Sets gAllowUpdateBill and gAllowAdjustBill from the same row.
void LoadUserSettingsInPatient(const QString& userId, const QString& formType,
                               InPatientWorkspaceControls& window);
void LoadUserSettingsOutPatient(const QString& userId, const QString& formType,
                                PatientWorkspaceControls& window);

} // namespace app

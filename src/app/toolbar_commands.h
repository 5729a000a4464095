#pragma once

#include "app/window_opener.h"

#include <QString>

#include <functional>

namespace app {

// What the toolbar's commands need of the main window and the database.
class ToolbarServices {
public:
    virtual ~ToolbarServices() = default;
    // Takes the list's selected patient into gSelectedIDNum and gSelectedHospNum; false (after
    // telling the user) when there is none.
    virtual bool GetSelectedData() = 0;
    // An out-patient bill is already consolidated into the admission.
    virtual bool isConsolidated(const QString& idNum) = 0;
    // Discharges every out-patient visit not yet discharged; raises on failure.
    virtual void dischargeAllOutPatients() = 0;
    // Undoes the admission's consolidation; false when that failed.
    virtual bool unconsolidateAccount(const QString& idNum, const QString& hospNum) = 0;
    virtual void appendRemark(const QString& remark) = 0;
    virtual void openWindow(const QString& name, const WindowProperties& properties,
                            Showing showing) = 0;
    virtual void showRoomRates() = 0;
    // Runs a main-menu command by its handler's name, such as "mnuVerification_Click".
    virtual void runMenuCommand(const QString& handler) = 0;
};

// The refusals of a consolidation's checks, worded by each caller.
struct ConsolidationRefusals {
    QString notAdmission;
    QString alreadyConsolidated;
};
// The admission in gSelectedIDNum may take a visit's bill: its number is numeric and it has no
// consolidation yet; otherwise tells the user which.
bool mayConsolidate(const std::function<bool(const QString&)>& isConsolidated,
                    const ConsolidationRefusals& refusals);

// A toolbar button's command, chosen by its key (letter case counts); the "Reports" button
// itself and unknown keys do nothing.
void runToolbarButton(const QString& key, ToolbarServices& services);
// An entry of the "Reports" button's drop-down list.
void runReportsDropDown(const QString& key, ToolbarServices& services);

} // namespace app

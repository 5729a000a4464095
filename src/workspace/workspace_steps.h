#pragma once

#include "workspace/entry_page.h"

#include <QString>

// The steps both kinds of workspace take alike on their header, S.O.A. page and action bar.
namespace workspace {

class ActionBar;
class AdmissionHeaderPanel;
class SOAPage;
struct AdmissionState;

// A header box as the entry page reads it. A visit (its page says so) has no room of its own,
// and its primary account is the header's account box, not a slot's.
QString headerText(const AdmissionHeaderPanel& header, const SOAPage& page,
                   TransactionEntryWindow::HeaderBox box);

// The medicare type of the admission or visit shown on the page, when one is recorded.
void showMedicareType(SOAPage& page, const QString& idNum);
// Its control number shown on the page, when it has a row.
void showControlNum(SOAPage& page, const QString& idNum);

// Leaving the entry page for another: the bill mode ends, and Update Bill and Adjust Bill are
// offered again as the user's settings allow.
void leaveBillMode(AdmissionState& state, ActionBar& actions);

} // namespace workspace

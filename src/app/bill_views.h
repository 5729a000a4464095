#pragma once

namespace app {

// A window that shows a bill (a patient workspace): it can show it again as stored.
class BillView {
public:
    virtual ~BillView() = default;
    // Reloads what the window shows of the bill from what is stored.
    virtual void showStoredBill() = 0;
};

// Every open window that shows a bill shows it as stored: a window that may have changed bills
// beside them has closed.
void showStoredBills();

} // namespace app

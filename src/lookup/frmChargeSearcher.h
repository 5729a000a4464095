#pragma once

#include "components/revenue_code.h"
#include "lookup/search_dialog.h"

namespace lookup {

// The posted-charge pick list: runs its query as given and hands back the chosen line.
class frmChargeSearcher : public SearchDialog, public components::PostedCharge {
    Q_OBJECT
public:
    explicit frmChargeSearcher(QWidget* parent = nullptr);
    static frmChargeSearcher& shared();

    // The chosen line: ItemID, ItemName, Quantity, Amount, Refnum, RoomID, RequestDocID and
    // AccountNum, from its columns 2 to 9.
protected:
    void takeRow(int row) override;
};

} // namespace lookup

#pragma once

#include "lookup/search_dialog.h"

namespace lookup {

// The code pick list: the query's column 2 is the code handed back; two captions also hand
// back the barangay and collector columns.
class frmSearch : public SearchDialog {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);
    // The program's one instance; its members survive each showing.
    static frmSearch& shared();

    // Nothing is listed and the box is off; the focus goes to the grid.
    bool DisableSearch = false;

    QString ResultCode;
    QString Barangay, CollectorID;
    QString CollectorName, FunctionType;

protected:
    void takeRow(int row) override;
    bool searchDisabled() const override { return DisableSearch; }
};

} // namespace lookup

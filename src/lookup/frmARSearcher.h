#pragma once

#include "lookup/search_dialog.h"

class QLabel;

namespace lookup {

// The receivable pick list: code, description and a third value of the chosen row. The typed
// text reaches the query trimmed.
class frmARSearcher : public SearchDialog {
    Q_OBJECT
public:
    explicit frmARSearcher(QWidget* parent = nullptr);
    static frmARSearcher& shared();

    QString ResultCode, Description, code;
    // Never filled.
    QString CollectorID, Barangay, CollectorName, FunctionType, ApprovedByID;

    QLabel* lblHospital;

    void Form_Load() override;

protected:
    void takeRow(int row) override;
};

} // namespace lookup

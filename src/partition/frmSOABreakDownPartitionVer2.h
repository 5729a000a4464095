#pragma once

#include "partition/whole_bill_dialog.h"

namespace partition {

// The partition with a primary and a secondary HMO: both accounts' shares on every line, an
// incremental cost per account, the whole allocation replaced at each save. Prints nothing.
class frmSOABreakDownPartitionVer2 : public WholeBillDialog {
    Q_OBJECT

public:
    explicit frmSOABreakDownPartitionVer2(QWidget* parent = nullptr);

    void ComputeTotal() override;
    void chkMultipleCompany_Click();
    void txtAccount_Validate();
    void cmdBuild_Click();
    void optOptions_Click(int index);

    QLineEdit* txtPrimaryIncremental;
    QLineEdit* txtSecondIncremental;
    QLineEdit* txtTotalExcess;
    QLineEdit* txtHBExcess;
    QLineEdit* txtPFExcess;
    QLineEdit* txtTotalIncremental;
    QPushButton* optOptions[3];

protected:
    void Form_Load() override;
    bool personalPrimary() const override;

private:
    void incrementalChanged();
    void afterCheck(int outcome);
    bool anySecondaryShare() const;
    bool save(double primaryCost, double secondaryCost);

    QString m_secondaryAccount;
};

} // namespace partition

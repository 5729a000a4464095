#pragma once

#include "partition/whole_bill_dialog.h"

namespace partition {

// The first-generation partition: the primary account's share per line, the rest of the bill
// shown as one secondary account's, and the partition master written when the clerk partitions
// directly. The caller reads PrintSOA after it closes.
class frmSOABreakDownPartitionVer1 : public WholeBillDialog {
    Q_OBJECT

public:
    explicit frmSOABreakDownPartitionVer1(QWidget* parent = nullptr);

    void ComputeTotal() override;
    void chkMultipleCompany_Click();
    void txtAccount_Validate();
    void cmdBuild_Click();
    void cmdHMODetailed_Click();
    void optOptions_Click(int index);

    QPushButton* optOptions[3];
    QPushButton* cmdHMODetailed;

protected:
    void Form_Load() override;
    bool personalPrimary() const override;

private:
    bool save(bool masterDue);

    HmoAllocationStore::Master m_master;
    bool m_newPartition = true;
};

} // namespace partition

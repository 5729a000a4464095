#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace workspace {
struct AdmissionState;
struct CreditStatus;
class AdmissionHeaderPanel;
} // namespace workspace

namespace inpatient {

// Page 4 "Close/Open Account": the cost-centre credit flags, cash basis, the credit limit with
// its guarantees and the account remark, saved together.
class CloseOpenAccountPage : public QWidget {
    Q_OBJECT
public:
    // What the page uses of its workspace: the HBPS page's remarks (for the save's audit
    // remark) and the page switch.
    struct Hooks {
        std::function<QString()> hbpsRemarks;
        std::function<void(int)> selectPage;
        // A key pressed on the Laboratory box says "keypress".
        bool laboratoryKeyMessage = true;
    };

    CloseOpenAccountPage(workspace::AdmissionState& state, workspace::AdmissionHeaderPanel& header,
                         Hooks hooks, QWidget* parent = nullptr);

    // Shows the admission's saved credit status as the header load read it.
    void fill(const workspace::CreditStatus& status);

    // Entering the page: loads the boxes and the remark; false (nothing loaded) when the user
    // may not open or close accounts, and the workspace goes back to its first page.
    bool OpenPage();

    void cmdSave_Click();
    void cmdCancel2_Click();
    void cmdFind_Click();
    void cmdLOAInfo_Click();
    void txtApproved_Validate();
    void dtpLOADate_LostFocus();

    // The 34 cost-centre boxes, in the order the cash-basis box sets them.
    static constexpr int kCostCentres = 34;
    std::array<QCheckBox*, kCostCentres> costCentres;
    QCheckBox* box(const QString& name) const;

    QCheckBox* chkCashBasis;
    QCheckBox* chkPromisory;
    QCheckBox* chkOptionalMedicare;
    QCheckBox* chkPHICOptional;
    QCheckBox* chkOthers;
    QLineEdit* txtCheck;
    QLineEdit* txtCard;
    QLineEdit* txtLOA;
    QLineEdit* txtCreditLimit;
    std::array<QLineEdit*, 2> txtApproved; // code, name
    QToolButton* cmdFind;
    QCheckBox* chkLOADate;
    QDateEdit* dtpLOADate;
    QLineEdit* txtRemark;
    QPushButton* cmdLOAInfo;
    QPushButton* cmdSave;
    QPushButton* cmdCancel2;

    // The remark as the page showed it when last entered.
    QString RemarkBeforeEdit;

    // What the close adds to the log for ticking Cash Basis, as a clerk's tick would log it;
    // nothing when it shows ticked already.
    QString closingRemarks() const;
    // Shows Cash Basis ticked after the close stored it, logging nothing more.
    void showClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    void log(const QString& remark) const;
    void boxChanged(QCheckBox* box, const QString& remark);
    void chkCashBasis_Click();
    // The remarks of the cost centres that setting them all to `onCredit` changes, then Cash
    // Basis's own.
    QString cashBasisRemarks(bool onCredit) const;
    void chkOthers_Click();
    void chkPHICOptional_Click();
    void recomputeCreditLimit();
    void setBySystem(QCheckBox* box, bool ticked);

    workspace::AdmissionState& m_state;
    workspace::AdmissionHeaderPanel& m_header;
    Hooks m_hooks;
    // The page's own assignments while it loads write no audit remark.
    bool m_loading = false;
};

} // namespace inpatient

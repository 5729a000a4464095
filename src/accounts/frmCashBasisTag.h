#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace accounts {

// Whether neuro, the cath lab and the recovery room may charge the admission on credit.
class frmCashBasisTag : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
public:
    explicit frmCashBasisTag(QWidget* parent = nullptr);

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& idNum) { m_idNum = idNum; }

    void Form_Load();
    void cmdSave_Click();

    QCheckBox* chkNeuro;
    QCheckBox* chkCathLab;
    QCheckBox* chkRecoveryRoom;
    QPushButton* cmdSave;
    QPushButton* cmdCancel2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_idNum;
    bool m_loaded = false;
};

} // namespace accounts

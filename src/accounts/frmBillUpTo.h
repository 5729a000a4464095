#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace accounts {

// How long a discharged patient may stay before the hourly rate applies: the bill-up-to date
// and time and the hourly rate of the admission's discharge notice.
class frmBillUpTo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
public:
    explicit frmBillUpTo(QWidget* parent = nullptr);

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& idNum) { m_idNum = idNum; }

    void Form_Load();
    void cmdSave_Click();

    QDateEdit* dtpDate;
    QTimeEdit* dtpTime;
    QLineEdit* txtHourlyRate;
    QPushButton* cmdSave;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_idNum;
    bool m_loaded = false;
};

} // namespace accounts

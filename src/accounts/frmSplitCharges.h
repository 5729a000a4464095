#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace ui {
class BoundGrid;
}

namespace accounts {

// The room upgrade of an admission: its charge lines re-priced at one of the eight hospital
// rates and marked, on screen only. One shared modeless window; an opening for another
// admission loads that one.
class frmSplitCharges : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
public:
    explicit frmSplitCharges(QWidget* parent = nullptr);
    ~frmSplitCharges() override;

    static frmSplitCharges* sharedInstance(QWidget* parent);

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& idNum);

    void Form_Load();
    void cboRate_Click(const QString& rate);
    void toggleLine(int row);
    void chkSelectAll_Click();

    QComboBox* cboRate;
    QCheckBox* chkSelectAll;
    ui::BoundGrid* mshPatientCharges;
    QPushButton* cmdSave;
    QPushButton* cmdExit;

    static const QString kCheckMark;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markLine(int row, bool marked);

    QString m_idNum;
    QString m_loadedIdNum;
    bool m_loaded = false;
};

} // namespace accounts

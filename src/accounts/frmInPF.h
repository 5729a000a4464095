#pragma once

#include <QDialog>

class QLineEdit;

namespace ui {
class TallyGrid;
}

namespace accounts {

// The doctors' fees of one bill, read only, with their totals.
class frmInPF : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
public:
    explicit frmInPF(QWidget* parent = nullptr);

    void setIDNum(const QString& idNum);
    QString IDNum() const { return m_idNum; }
    void LoadPF();

    ui::TallyGrid* grdPF;
    QLineEdit* txtAmountPF;
    QLineEdit* txtPHICPF;
    QLineEdit* txtExcessPF;

private:
    QString m_idNum;
};

} // namespace accounts

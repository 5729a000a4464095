#pragma once

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace lookup {

// "C/O Company": a care-of company account, checked against the company list, and an amount.
class frmCareOf : public QDialog {
    Q_OBJECT
public:
    explicit frmCareOf(QWidget* parent = nullptr);
    static frmCareOf& shared();

    // Yes after OK, no after Cancel; Company and Amount change only on OK.
    bool Valid = false;
    QString Company;
    double Amount = 0;

    QGroupBox* fraCareOf;
    // 0 the account number, 1 the company name (locked).
    std::array<QLineEdit*, 2> txtAccount;
    QPushButton* cmdA;
    QLineEdit* txtAmount;
    // 0 "&OK", 1 "&Cancel".
    std::array<QPushButton*, 2> cmdOptions;

    // Shows the dialog modally; returns Valid.
    bool showFor(QWidget* caller);
    void Form_Load();
    // The account box's check: the company list of the typed number (or the whole list after
    // "..."); false tells the clerk and keeps the focus in the box.
    bool ValidateAccount();
    void cmdA_Click();
    void cmdOptions_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_checking = false;
    bool m_accountRefused = false;
};

// A key typed in the amount box: digits, the decimal point and control keys only.
bool isAmountKey(const QString& text);

} // namespace lookup

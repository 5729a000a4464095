#pragma once

#include "soa/statements.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mainmenu {

// "Verification": the reference number of a posted document, checked when the box is left,
// and OK prints the document's transactions. Esc closes at once.
class frmVerification : public QDialog {
    Q_OBJECT
public:
    explicit frmVerification(QWidget* parent = nullptr, soa::ReportSink& sink = soa::serviceSink());

    QLabel* lblTitle;
    QLabel* lblSTitle;
    std::array<QLabel*, 3> Label3; // 1 is not used
    QLineEdit* txtRefNum;
    std::array<QPushButton*, 2> optOptions;

    // False when the number is longer than its column (refused, never cut) or names no posted
    // document: the box keeps the focus.
    bool txtRefNum_Validate();
    void optOptions_Click(int index);
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeWithoutCheck(int result);

    soa::ReportSink& m_sink;
    bool m_closing = false;
    // The last check refused the number (too long, or no document); OK then prints nothing.
    bool m_refused = false;
};

} // namespace mainmenu

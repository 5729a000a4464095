#pragma once

#include "workspace/entry_page.h"

#include <QWidget>
#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The out-patient workspace's pages besides the statement of account. Their commands come
// with later work; the pages hold the controls the workspace's own steps set.
namespace outpatient {

// Page 2, the transaction entry: the shared entry page with the visit's own buttons.
class VisitEntryPage : public workspace::EntryPage {
    Q_OBJECT
public:
    VisitEntryPage(workspace::TransactionEntryWindow& window,
                   const workspace::EntryPageSettings& settings, QWidget* parent = nullptr);
    QPushButton* cmdPackage;
    QPushButton* cmdSpecialProcedure;
    QPushButton* cmdRedeem;
    QPushButton* cmdRedeemDL;
    QPushButton* cmdRUVCompute;
};

} // namespace outpatient

#pragma once

#include <QWidget>

class QCheckBox;
class QTreeWidget;

namespace workspace {
class ConfirmationList;
}

namespace inpatient {

// Page 6 "Acct Confirmation": the admission's posted charge lines, ticked when confirmed.
class AcctConfirmationPage : public QWidget {
    Q_OBJECT
public:
    explicit AcctConfirmationPage(QWidget* parent = nullptr);

    void InitConfirmationList();
    // Refills the list; disabled while it is empty.
    void LoadCharges(const QString& admissionNumber);

    QTreeWidget* lvwPxCharges;
    QCheckBox* chkSelectAll;
    workspace::ConfirmationList* list;
};

} // namespace inpatient

#pragma once

#include <QWidget>

class QPushButton;

namespace inpatient {

// Page 3 "HBPS": the hospital bill processing sheet, its notice and billed-up-to data.
class HBPSPage : public QWidget {
    Q_OBJECT
public:
    explicit HBPSPage(QWidget* parent = nullptr);

    QPushButton* cmdPrint;
    QPushButton* cmdRevoke;
};

} // namespace inpatient

#pragma once

#include <QObject>
#include <functional>

namespace inpatient {
class HBPSPage;
}

namespace outpatient {

// The visit's bill processing sheet page: the discharge notice shown, the sheet printed and
// revoked. Print and Revoke follow whether a notice exists, within the clerk's own settings.
class VisitHBPS : public QObject {
    Q_OBJECT
public:
    VisitHBPS(inpatient::HBPSPage& page, std::function<QString()> admissionNumber,
              std::function<void(int)> showPage, QObject* parent = nullptr);

    // The clerk's settings as the workspace's load left the Revoke button.
    void keepRevokeSetting();
    // Shows the visit's notice; without one says so and leaves the fields as they were.
    bool LoadNotice();
    void cmdPrint_Click();
    void cmdRevoke_Click();
    void cmdCancelHBPS_Click();

private:
    inpatient::HBPSPage& m_page;
    std::function<QString()> m_admissionNumber;
    std::function<void(int)> m_showPage;
    bool m_revokeAllowed = true;
};

} // namespace outpatient

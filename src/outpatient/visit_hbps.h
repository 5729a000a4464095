#pragma once

#include <QObject>
#include <functional>

namespace inpatient {
class HBPSPage;
}

namespace workspace {
struct AdmissionState;
class AdmissionHeaderPanel;
} // namespace workspace

namespace outpatient {

// The visit's bill processing sheet page: the discharge notice shown, the sheet printed and
// revoked as an admission's is. Print and Revoke follow whether a notice exists, within the
// clerk's own settings.
class VisitHBPS : public QObject {
    Q_OBJECT
public:
    VisitHBPS(inpatient::HBPSPage& page, const workspace::AdmissionState& state,
              const workspace::AdmissionHeaderPanel& header, std::function<void(int)> showPage,
              QObject* parent = nullptr);

    // The clerk's settings as the workspace's load left the Revoke button.
    void keepRevokeSetting();
    // Shows the visit's notice; without one says so and leaves the fields as they were.
    bool LoadNotice();

private:
    inpatient::HBPSPage& m_page;
    const workspace::AdmissionState& m_state;
    bool m_revokeAllowed = true;
};

} // namespace outpatient

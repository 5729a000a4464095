/*
 * Declares the controller for the Clearance page's OK, Save and Cancel buttons. It keeps
 * references to the page, the admission state and the header panel, and changes workspace pages
 * through a callback taking a page index.
 */
#pragma once

#include <QObject>
#include <functional>

namespace workspace {
struct AdmissionState;
}

namespace workspace {
class AdmissionHeaderPanel;
}

namespace inpatient {

class ClearancePage;

// The Clearance page's commands: the numbered clearance slip, the billing start time, Cancel.
class ClearanceSlip : public QObject {
    Q_OBJECT
public:
    ClearanceSlip(ClearancePage& page, const workspace::AdmissionState& state,
                  const workspace::AdmissionHeaderPanel& header,
                  std::function<void(int)> selectPage, QObject* parent = nullptr,
                  bool certificateBlank = true);

    void cmdClearanceSlip_Click();
    void cmdSaveTime_Click();
    void cmdcancelClearanceslip_Click();

private:
    // These are references, so the page, state and header must outlive this object.
    ClearancePage& m_page;
    const workspace::AdmissionState& m_state;
    const workspace::AdmissionHeaderPanel& m_header;
    std::function<void(int)> m_selectPage;
    // Passed to account::certificateText together with the issued certificate number when the slip
    // is built.
    bool m_certificateBlank;
};

} // namespace inpatient

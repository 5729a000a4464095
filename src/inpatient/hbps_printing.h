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

class HBPSPage;

// The HBPS page's commands: print the bill processing sheet (which lets the bill close),
// revoke it, update the bill-up-to data, Cancel.
class HBPSPrinting : public QObject {
    Q_OBJECT
public:
    HBPSPrinting(HBPSPage& page, const workspace::AdmissionState& state,
                 const workspace::AdmissionHeaderPanel& header, std::function<void(int)> selectPage,
                 QObject* parent = nullptr);

    void cmdPrint_Click();
    void cmdRevoke_Click();
    void cmdUpdateBilled_Click();
    void cmdCancelHBPS_Click();

private:
    HBPSPage& m_page;
    const workspace::AdmissionState& m_state;
    const workspace::AdmissionHeaderPanel& m_header;
    std::function<void(int)> m_selectPage;
};

} // namespace inpatient

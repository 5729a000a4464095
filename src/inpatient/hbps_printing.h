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

// What the workspaces' bill processing sheet commands differ in.
struct HBPSSettings {
    // Print, Revoke and Cancel write the clerk's clicks to the user's log.
    bool auditRemarks = true;
    // The page offers the bill-up-to update.
    bool updateBilled = true;
};
// A visit's page: no remarks, no bill-up-to update.
HBPSSettings visitHBPS();

// The HBPS page's commands: print the bill processing sheet (which lets the bill close),
// revoke it, update the bill-up-to data, Cancel.
class HBPSPrinting : public QObject {
    Q_OBJECT
public:
    HBPSPrinting(HBPSPage& page, const workspace::AdmissionState& state,
                 const workspace::AdmissionHeaderPanel& header, std::function<void(int)> selectPage,
                 QObject* parent = nullptr, const HBPSSettings& settings = {});

    void cmdPrint_Click();
    void cmdRevoke_Click();
    void cmdUpdateBilled_Click();
    void cmdCancelHBPS_Click();

private:
    void remark(const QString& text) const;

    HBPSPage& m_page;
    const workspace::AdmissionState& m_state;
    const workspace::AdmissionHeaderPanel& m_header;
    std::function<void(int)> m_selectPage;
    HBPSSettings m_settings;
};

} // namespace inpatient

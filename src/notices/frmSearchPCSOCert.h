#pragma once

#include "notices/certificate_rules.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class TallyGrid;
}

namespace notices {

// The room and drug certificates' search: admitted patients (patient mode) to start a new
// certificate, or the saved certificates of the kind to recall or reprint one. A double-click
// hands the current row back and closes; an empty IDNum afterwards means nothing was chosen.
class frmSearchPCSOCert : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(bool PxSearch READ PxSearch WRITE setPxSearch)
    Q_PROPERTY(QString SearchKey READ SearchKey WRITE setSearchKey)
public:
    explicit frmSearchPCSOCert(QWidget* parent = nullptr);

    int ReportType() const { return m_reportType; }
    void setReportType(int kind) { m_reportType = kind; }
    bool PxSearch() const { return m_pxSearch; }
    void setPxSearch(bool patients) { m_pxSearch = patients; }
    QString SearchKey() const { return m_searchKey; }
    void setSearchKey(const QString& key) { m_searchKey = key; }

    QString RecordCount() const { return m_pick.recordCount; }
    QString IDNum() const { return m_pick.idNum; }
    QString PxName() const { return m_pick.pxName; }
    QString ConfinementDate() const { return m_pick.confinementDate; }
    QString Room() const { return m_pick.room; }
    QString Drug() const { return m_pick.drug; }
    QString RoomRate() const { return m_pick.roomRate; }
    QString RoomType() const { return m_pick.roomType; }
    QString UnRoom() const { return m_pick.unRoom; }
    QString Company() const { return m_pick.company; }
    QDateTime TransDate() const { return m_pick.transDate; }
    const AdmissionPick& pick() const { return m_pick; }

    void LoadCertificate(const QString& text);
    void LoadDrugCertificate(const QString& text);
    void InitializePxGrid();
    void InitializeCertGrid();
    void InitializePxGridDrug();
    void InitializeCertGridDrug();

    QGroupBox* fraSearch;
    QLineEdit* txtSearch;
    QToolButton* cmdSearch;
    QGroupBox* fraList;
    ui::TallyGrid* grdCertificate;
    QPushButton* cmdPrint;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void load(const QString& text);
    void ChooseRow();
    void cmdPrint_Click();

    int m_reportType = kRoomCertificate;
    bool m_pxSearch = false;
    QString m_searchKey;
    AdmissionPick m_pick;
    bool m_loaded = false;
};

} // namespace notices

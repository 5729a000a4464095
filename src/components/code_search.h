#pragma once

#include "components/code_records.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// Pick lists of codes, doctors, addresses, companies and chargeable items. SearchListing
// shows the list of one kind and, when the user chooses an entry, fills that kind's record.
class clsCodeSearch {
public:
    QString MTS_Server() const { return m_mtsServer; }
    void setMTS_Server(const QString& name) { m_mtsServer = name; }
    bool SearchMode() const { return m_searchMode; }
    void setSearchMode(bool on) { m_searchMode = on; }
    // Empties every result record.
    void Initialize_Classes();
    void setConnection(db::Connection& connection) { m_connection = &connection; }
    QString CompanyName() const { return m_companyName; }
    void setCompanyName(const QString& name) { m_companyName = name; }
    // The revenue centre whose other-revenue items list kind 21 shows.
    QString OtherSectionID() const { return m_otherSectionId; }
    void setOtherSectionID(const QString& section) { m_otherSectionId = section; }

    // Shows the pick list of `kind` starting from the text typed so far; true when an entry
    // was chosen (read it from the kind's record). An unknown kind chooses nothing.
    bool SearchListing(int kind, const QString& searchText);
    // True when the last SearchListing had nothing to list, so that no list was shown.
    bool LastListEmpty() const { return m_lastListEmpty; }

    AddressRecordType AddressRecord;           // 0
    DoctorRecordType DoctorRecord;             // 1
    ReligionRecordType ReligionRecord;         // 2
    CompanyRecordType CompanyRecord;           // 3
    NationalityRecordType NationalityRecord;   // 7
    StationRecordType StationRecord;           // 10
    AudioExamRecordType AudioExamRecord;       // 12
    CivilStatusType CivilStatus;               // 13
    CivilStatusRecordType CivilStatusRecord;   // 13
    CTExamRecordType CTExamRecord;             // 14
    HSExamRecordType HSExamRecord;             // 17
    LABExamRecordType LABExamRecord;           // 18
    NuclearExamRecordType NuclearExamRecord;   // 20
    OtherRevenueRecordType OtherRevenueRecord; // 21
    PTExamRecordType PTExamRecord;             // 23
    RTSExamRecordType RTSExamRecord;           // 25
    UltraSoundRecordType UltraSoundRecord;     // 27
    XRayExamRecordType XRayExamRecord;         // 29

private:
    db::Connection* m_connection = nullptr;
    QString m_mtsServer;
    bool m_searchMode = false;
    QString m_companyName;
    QString m_otherSectionId;
    bool m_lastListEmpty = false;
};

} // namespace components

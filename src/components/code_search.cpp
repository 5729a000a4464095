/*
 * Runs one pick list of the kinds in codeLists() on a connection set beforehand, and copies the
 * chosen entry into the matching record. SearchListing needs setConnection first, and for kind 21
 * also the section from setOtherSectionID.
 */
#include "components/code_search.h"

#include "components/code_lists.h"
#include "components/code_search_dialog.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/like_pattern.h"
#include "ui/prompts.h"

namespace components {

void clsCodeSearch::Initialize_Classes() {
    AddressRecord = {};
    DoctorRecord = {};
    ReligionRecord = {};
    CompanyRecord = {};
    NationalityRecord = {};
    StationRecord = {};
    AudioExamRecord = {};
    CivilStatus = {};
    CivilStatusRecord = {};
    CTExamRecord = {};
    HSExamRecord = {};
    LABExamRecord = {};
    NuclearExamRecord = {};
    OtherRevenueRecord = {};
    PTExamRecord = {};
    RTSExamRecord = {};
    UltraSoundRecord = {};
    XRayExamRecord = {};
}

bool clsCodeSearch::SearchListing(int kind, const QString& searchText) {
    // Set before any return, so an unknown kind also reads as an empty list.
    m_lastListEmpty = true;
    const CodeList* list = findCodeList(kind);
    if (!list)
        return false;
    if (!m_connection)
        throw db::DbError(QStringLiteral("The code search has no connection."));

    db::Connection& connection = *m_connection;
    // Copied now, so the query callback does not follow later setter calls.
    const QString section = m_otherSectionId;
    const auto search = [&connection, list, section](const QString& text) {
        // What was typed is taken as typed: "%" and "_" are no wildcards.
        const QString pattern = db::likeLiteral(text.trimmed()) + QLatin1Char('%');
        QVariantList params;
        if (list->bySection)
            params << section;
        params << pattern << pattern;
        return connection.query(list->sql, params);
    };
    // A list with nothing in it (a section without other-revenue items) is not shown: the
    // clerk would only have to cancel it.
    m_lastListEmpty = search(QString()).eof();
    if (m_lastListEmpty)
        return false;
    // A company name set by setCompanyName is put in front of the list title, joined with " - ".
    frmCodeSearch dialog(
        m_companyName.isEmpty() ? list->title : m_companyName + QStringLiteral(" - ") + list->title,
        search, searchText);
    if (ui::showModal(dialog) != QDialog::Accepted || dialog.chosen().eof())
        return false;
    // take fills only this kind's records; the others keep their values unless Initialize_Classes
    // cleared them.
    list->take(*this, dialog.chosen());
    return true;
}

} // namespace components

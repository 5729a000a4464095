// Searching and filling the patient list.
#include "lookup/frmLookUp.h"

#include "app/application_title.h"
#include "app/session.h"
#include "db/connection.h"
#include "lookup/found_patients.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace lookup {

namespace {

// The same notice serves two cases: a search stopped because the top search box is empty, and a
// search that returned no rows.
const QString kNoPatient = QStringLiteral("No patient was found that matches that criterion.");

// Turns the key that headerIcon gives a column into a style arrow. Any other key, the empty one
// included, gives a null icon, which clears that column's picture.
QIcon headerIconPicture(const QString& key) {
    if (key == QLatin1String("ArrowUp"))
        return ui::standardIcon(QStyle::SP_ArrowUp);
    if (key == QLatin1String("ArrowDown"))
        return ui::standardIcon(QStyle::SP_ArrowDown);
    return QIcon();
}

} // namespace

// Option 1 is tested before option 0, so out-patient wins if both were ever checked. With neither
// checked the search covers both kinds.
PatientType frmLookUp::patientType() const {
    if (optPatientType[1]->isChecked())
        return PatientType::OutPatient;
    if (optPatientType[0]->isChecked())
        return PatientType::InPatient;
    return PatientType::Both;
}

// topSearchCriteria turns the chosen "search by" entry and its text into a single criterion. The
// remaining fields of the returned criteria go to LoadPatients as they are.
void frmLookUp::cmdFind_Click() {
    const SearchCriteria c = topSearchCriteria(cboSearch->currentText(), txtSearch->text());
    LoadPatients(c.name, c.hospitalNumber, c.admissionNumber, c.room);
}

// The category pane searches by name, hospital number and admission number at once, each trimmed.
// Room is always empty from here.
void frmLookUp::Command1_Click() {
    LoadPatients(txtSearchCategory[0]->text().trimmed(), txtSearchCategory[1]->text().trimmed(),
                 txtSearchCategory[2]->text().trimmed(), QString());
}

// A change of patient type reruns the top-bar search, so the listed rows always follow the chosen
// type.
void frmLookUp::optPatientType_Click() {
    cmdFind_Click();
}

// Out patients have no room. Choosing "Room #" while out-patient is selected shows the message and
// puts the combo back on "Last Name" before focusing the box.
void frmLookUp::cboSearch_Click() {
    if (cboSearch->currentText() == QLatin1String("Room #") &&
        patientType() == PatientType::OutPatient) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("Sorry you can't search Out Patients by Room #"),
                    ui::Icon::Information);
        cboSearch->setCurrentText(QStringLiteral("Last Name"));
    }
    if (txtSearch->isVisible())
        txtSearch->setFocus();
}

void frmLookUp::LoadPatients(const QString& name, const QString& hospitalNumber,
                             const QString& admissionNumber, const QString& room) {
    // This reads the top bar's box whichever pane started the search. An empty top box therefore
    // stops a category-pane search too, with the not-found notice.
    if (txtSearch->text().isEmpty()) {
        ui::message(QStringLiteral("Notification"), kNoPatient);
        return;
    }
    {
        const ui::BusyCursor busy;
        // The previous rows go first, so the search reuses their memory; the list stays off
        // until rows are found, also when the search fails.
        m_found.reset();
        // From the top: a list scrolled down would otherwise scroll the new rows down too.
        lvwLookUp->verticalScrollBar()->setValue(0);
        lvwLookUp->clear();
        lvwLookUp->setEnabled(false);
        const SearchCriteria criteria{name, hospitalNumber, admissionNumber, room};
        // The fetch callback captures the patient type and the criteria by value. Later pages,
        // fetched as the clerk scrolls, therefore use this search's values even if the option
        // changes meanwhile.
        auto found = std::make_unique<FoundPatients>(
            [type = patientType(), criteria](const ListPage& page) {
                const ListCall call = listCall(type, criteria, page);
                return app::session().call(call.procedure, call.arguments);
            },
            lvwLookUp->font(), palette().color(QPalette::WindowText));
        // With no rows, m_found stays null and the list stays disabled. showMoreRows and
        // showAllRows then do nothing, and a double-click shows the "can't proceed" message.
        if (found->empty()) {
            ui::message(QStringLiteral("Notification"), kNoPatient);
        } else {
            lvwLookUp->setEnabled(true);
            m_found = std::move(found);
            m_found->showMore(*lvwLookUp);
        }
    }
    // Focus, the sort state and the automatic opening only apply when the form is usable and rows
    // were found.
    if (!isVisible() || !isEnabled() || !lvwLookUp->isEnabled())
        return;
    lvwLookUp->setFocus();
    // The list procedures return the rows by last name already (then first name and number, which
    // a stable sort by last name keeps): sorting them again would only cost time.
    lvwLookUp->header()->setSortIndicator(1, Qt::AscendingOrder);
    // Column positions count from one, so position 2 is tree column 1. This keeps its click state
    // in step with the indicator just set.
    m_sortDirections.setDirection(2, false);
    lvwLookUp->setCurrentItem(lvwLookUp->topLevelItem(0));
    // A single match opens its billing workspace at once, without a double-click.
    if (lvwLookUp->topLevelItemCount() == 1)
        OpenPatientBilling();
}

void frmLookUp::showMoreRows() {
    if (!m_found)
        return;
    QTreeWidgetItem* current = lvwLookUp->currentItem();
    const int row = current ? lvwLookUp->indexOfTopLevelItem(current) : 0;
    // The height of the first row sets the page size. std::max keeps the divisor at least 1 when
    // the hint is zero or negative. For example, a 400-pixel viewport with 20-pixel rows is taken
    // as 20 visible rows.
    const int rowHeight = std::max(1, lvwLookUp->sizeHintForRow(0));
    if (m_found->nearTheEnd(row, lvwLookUp->viewport()->height() / rowHeight))
        m_found->showMore(*lvwLookUp);
}

void frmLookUp::showAllRows() {
    if (m_found)
        m_found->showAll(*lvwLookUp);
}

// Positions are one-based: position 3 sorts tree column 2. Every found row is put in the list
// first, so the sort covers all matches and not only the rows shown so far.
void frmLookUp::lvwLookUp_ColumnClick(int position) {
    const Qt::SortOrder order = m_sortDirections.click(position);
    showAllRows();
    lvwLookUp->sortItems(position - 1, order);
    QTreeWidgetItem* header = lvwLookUp->headerItem();
    // Each of the nine columns gets its icon key stored under Qt::UserRole together with the
    // matching picture. The columns not clicked get whatever key headerIcon returns for them.
    for (int column = 1; column <= 9; ++column) {
        const QString icon = headerIcon(column, position, order);
        header->setData(column - 1, Qt::UserRole, icon);
        header->setIcon(column - 1, headerIconPicture(icon));
    }
}

} // namespace lookup

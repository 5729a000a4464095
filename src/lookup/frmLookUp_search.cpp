// Searching and filling the patient list.
#include "lookup/frmLookUp.h"

#include "app/application_title.h"
#include "app/session.h"
#include "base/convert.h"
#include "db/connection.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace lookup {

namespace {

const QString kNoPatient = QStringLiteral("No patient was found that matches that criterion.");

QIcon rowIcon(const QString& key) {
    return ui::standardIcon(key == QLatin1String("Billed") ? QStyle::SP_DialogApplyButton
                                                           : QStyle::SP_FileIcon);
}

QIcon headerIconPicture(const QString& key) {
    if (key == QLatin1String("ArrowUp"))
        return ui::standardIcon(QStyle::SP_ArrowUp);
    if (key == QLatin1String("ArrowDown"))
        return ui::standardIcon(QStyle::SP_ArrowDown);
    return QIcon();
}

// How the rows of one mark look; shared by every such row instead of stored in each cell.
struct RowLook {
    QString mark;
    QIcon icon;
    QFont font;
    QBrush colour;
};

// What a search found, kept whole: the list's rows read their texts from it as they are shown.
struct FoundRows {
    db::Recordset rows;
    std::array<int, 9> columns;
};

// A found row: its nine texts are read from the search's result, its icon, font and colour
// are its mark's.
class PatientRow : public QTreeWidgetItem {
public:
    PatientRow(std::shared_ptr<const FoundRows> found, int row, std::shared_ptr<const RowLook> look)
        : m_found(std::move(found)), m_row(row), m_look(std::move(look)) {}

    QVariant data(int column, int role) const override {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return column >= 0 && column < 9 ? cell(column) : QVariant();
        case Qt::DecorationRole:
            return column == 0 ? QVariant(m_look->icon) : QVariant();
        case Qt::FontRole:
            return m_look->font;
        case Qt::ForegroundRole:
            return m_look->colour;
        case Qt::UserRole:
            return column == 0 ? QVariant(m_look->mark) : QTreeWidgetItem::data(column, role);
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }

private:
    QString cell(int column) const {
        return base::toText(m_found->rows.at(m_row, m_found->columns[column]));
    }

    std::shared_ptr<const FoundRows> m_found;
    int m_row;
    std::shared_ptr<const RowLook> m_look;
};

} // namespace

PatientType frmLookUp::patientType() const {
    if (optPatientType[1]->isChecked())
        return PatientType::OutPatient;
    if (optPatientType[0]->isChecked())
        return PatientType::InPatient;
    return PatientType::Both;
}

void frmLookUp::cmdFind_Click() {
    const SearchCriteria c = topSearchCriteria(cboSearch->currentText(), txtSearch->text());
    LoadPatients(c.name, c.hospitalNumber, c.admissionNumber, c.room);
}

void frmLookUp::Command1_Click() {
    LoadPatients(txtSearchCategory[0]->text().trimmed(), txtSearchCategory[1]->text().trimmed(),
                 txtSearchCategory[2]->text().trimmed(), QString());
}

void frmLookUp::optPatientType_Click() {
    cmdFind_Click();
}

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
    if (txtSearch->text().isEmpty()) {
        ui::message(QStringLiteral("Notification"), kNoPatient);
        return;
    }
    {
        const ui::BusyCursor busy;
        const ListCall call =
            listCall(patientType(), {name, hospitalNumber, admissionNumber, room});
        // The previous rows go first, so the search reuses their memory; the list stays off
        // until rows are found, also when the search fails.
        lvwLookUp->clear();
        lvwLookUp->setEnabled(false);
        db::Recordset rows = app::session().call(call.procedure, call.arguments);
        if (rows.eof()) {
            ui::message(QStringLiteral("Notification"), kNoPatient);
        } else {
            addRows(std::move(rows));
        }
    }
    if (!isVisible() || !isEnabled() || !lvwLookUp->isEnabled())
        return;
    lvwLookUp->setFocus();
    // The list procedures return the rows by last name already (then first name and number, which
    // a stable sort by last name keeps): sorting them again would only cost time.
    lvwLookUp->header()->setSortIndicator(1, Qt::AscendingOrder);
    m_sortDirections.setDirection(2, false);
    lvwLookUp->setCurrentItem(lvwLookUp->topLevelItem(0));
    if (lvwLookUp->topLevelItemCount() == 1)
        OpenPatientBilling();
}

void frmLookUp::addRows(db::Recordset rows) {
    static const char* const columns[] = {"IDNum",      "LastName",    "FirstName",
                                          "MiddleName", "BillingDate", "dcrDate",
                                          "AccountNum", "HospNum",     "RoomID"};
    lvwLookUp->setEnabled(true);
    const int total = rows.recordCount();
    pbProgress->setMaximum(total);
    pbProgress->setValue(0);
    pbProgress->show();
    auto found = std::make_shared<FoundRows>();
    for (int i = 0; i < 9; ++i)
        found->columns[i] = rows.indexOf(QString::fromLatin1(columns[i]));
    found->rows = std::move(rows);
    // The looks are made once per mark: a style's icon decodes its picture at every call.
    const QColor windowText = palette().color(QPalette::WindowText);
    std::vector<std::shared_ptr<const RowLook>> looks;
    const auto lookFor = [&](const QVariant& billingDate) {
        const RowMark mark = rowMark(base::toText(billingDate), windowText);
        for (const auto& look : looks)
            if (look->mark == mark.icon)
                return look;
        QFont font = lvwLookUp->font();
        font.setBold(mark.bold);
        looks.push_back(std::make_shared<const RowLook>(
            RowLook{mark.icon, rowIcon(mark.icon), font, mark.colour}));
        return looks.back();
    };
    // The rows are built apart from the list and handed over at once, so the list lays itself
    // out once instead of once per row; they read their texts only when shown.
    QList<QTreeWidgetItem*> items;
    items.reserve(total);
    for (int n = 0; n < total; ++n)
        items << new PatientRow(found, n, lookFor(found->rows.at(n, found->columns[4])));
    lvwLookUp->addTopLevelItems(items);
    pbProgress->setValue(total);
    pbProgress->hide();
}

void frmLookUp::lvwLookUp_ColumnClick(int position) {
    const Qt::SortOrder order = m_sortDirections.click(position);
    lvwLookUp->sortItems(position - 1, order);
    QTreeWidgetItem* header = lvwLookUp->headerItem();
    for (int column = 1; column <= 9; ++column) {
        const QString icon = headerIcon(column, position, order);
        header->setData(column - 1, Qt::UserRole, icon);
        header->setIcon(column - 1, headerIconPicture(icon));
    }
}

} // namespace lookup

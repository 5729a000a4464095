/*
 * A discharge notice status board. A QTreeWidget takes its columns from boardColumns(), and each
 * load fills it from sp_Billing_LoadDischargeNotices for the trimmed search text. Each cost centre
 * from boardCostCentres() gets a date cell and a cleared or not-cleared icon. Form_Activate
 * rebuilds the columns and reloads. It runs on every show that is not spontaneous, from
 * ReturnWatch, and after the clearing window closes. With the override right, a row opens
 * frmClearNotices for its admission number. An empty result disables the list, and the Frame5
 * filter then answers double-clicks with a message.
 */
#include "notices/frmDischargeNoticeStatus.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "notices/discharge_store.h"
#include "notices/frmClearNotices.h"
#include "notices/return_watch.h"
#include "ui/busy_cursor.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace notices {

namespace {

// A cleared centre shows the dialog-apply icon; a centre not yet cleared shows the dialog-cancel
// icon.
QIcon clearedIcon(bool cleared) {
    return ui::standardIcon(cleared ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
}

// A negative index, from a column name the recordset lacks, gives a null QVariant instead of a
// read.
QVariant fieldOf(const db::Recordset& rows, int index) {
    return index < 0 ? QVariant() : rows.field(index);
}

} // namespace

frmDischargeNoticeStatus::frmDischargeNoticeStatus(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDischargeNoticeStatus"));
    setWindowTitle(QStringLiteral(" "));
    lblTitle = ui::named(new QLabel(QStringLiteral("Discharge Notice Status"), this),
                         QStringLiteral("lblTitle"));
    lblSTitle = ui::named(new QLabel(QStringLiteral("Discharge Notice Status"), this),
                          QStringLiteral("lblSTitle"));
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    lblTitle->setFont(title);
    lblSTitle->hide();
    Label1 = ui::named(new QLabel(QStringLiteral("Search"), this), QStringLiteral("Label1"));
    txtSearch = ui::named(new QLineEdit(this), QStringLiteral("txtSearch"));
    cmdFind = ui::named(new QPushButton(QStringLiteral("Search"), this), QStringLiteral("cmdFind"));
    Frame5 = ui::named(new QGroupBox(this), QStringLiteral("Frame5"));
    m_lvwData = ui::named(new QTreeWidget(Frame5), QStringLiteral("lvwData"));
    m_lvwData->setRootIsDecorated(false);
    m_lvwData->setUniformRowHeights(true);
    m_lvwData->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwData->header()->setSectionsClickable(true);
    m_lvwData->header()->setSortIndicatorShown(false);
    m_lvwData->header()->setStretchLastSection(false);
    pbProgress = ui::named(new QProgressBar(Frame5), QStringLiteral("pbProgress"));
    pbProgress->hide();
    const char* captions[] = {"&Update", "&Close"};
    for (int i = 0; i < 2; ++i) {
        m_cmdOptions[i] = ui::named(new QPushButton(QString::fromLatin1(captions[i]), this),
                                    QStringLiteral("cmdOptions_%1").arg(i));
        m_cmdOptions[i]->setAutoDefault(false);
    }
    // Update is enabled only when gClearanceOverride is exactly 1. OpenClearing refuses only 0, so
    // double-click and Enter still open the clearing window for any other nonzero value.
    m_cmdOptions[0]->setEnabled(app::gClearanceOverride == 1);

    auto* search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdFind);
    auto* frame = new QVBoxLayout(Frame5);
    frame->addWidget(m_lvwData, 1);
    frame->addWidget(pbProgress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOptions[0]);
    buttons->addWidget(m_cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblSTitle);
    layout->addLayout(search);
    layout->addWidget(Frame5, 1);
    layout->addLayout(buttons);
    resize(1000, 560);

    // Every keystroke reloads with the trimmed text; Search does the same on demand.
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { LoadNotices(text.trimmed()); });
    connect(cmdFind, &QPushButton::clicked, this,
            [this] { LoadNotices(txtSearch->text().trimmed()); });
    // Header clicks sort through sortStep; the sort indicator stays hidden.
    connect(m_lvwData->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortStep(column); });
    connect(m_lvwData, &QTreeWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { OpenClearing(); }); });
    // Update opens the clearing window only while the list holds rows.
    connect(m_cmdOptions[0], &QPushButton::clicked, this, [this] {
        if (m_lvwData->isEnabled())
            ui::guarded([this] { OpenClearing(); });
    });
    connect(m_cmdOptions[1], &QPushButton::clicked, this, &QDialog::close);
    txtSearch->installEventFilter(this);
    m_lvwData->installEventFilter(this);
    // A disabled list hands its double-clicks to its frame.
    Frame5->installEventFilter(this);
    new ReturnWatch(this, [this] { Form_Activate(); });
}

QWidget* frmDischargeNoticeStatus::cmdOptions(int index) {
    // at() throws std::out_of_range for any index other than 0 or 1.
    return m_cmdOptions.at(std::size_t(index));
}

QWidget* frmDischargeNoticeStatus::lvwData() {
    return m_lvwData;
}

void frmDischargeNoticeStatus::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Unlike a one-time load, every show that is not spontaneous rebuilds the columns and reloads.
    if (!event->spontaneous())
        Form_Activate();
}

bool frmDischargeNoticeStatus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtSearch && key == Qt::Key_Down) {
            // Down enters the list only when it holds rows. The key is consumed either way.
            if (m_lvwData->isEnabled())
                m_lvwData->setFocus();
            return true;
        }
        if (watched == m_lvwData && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ui::guarded([this] { OpenClearing(); });
            return true;
        }
    }
    if (watched == Frame5 && event->type() == QEvent::MouseButtonDblClick &&
        !m_lvwData->isEnabled()) {
        // A double-click on an empty, disabled list reaches Frame5 and is answered with this
        // message, then consumed.
        ui::message(app::applicationTitle(),
                    QStringLiteral("No records found!\nSorry you can't proceed!"),
                    ui::Icon::Information);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmDischargeNoticeStatus::Form_Activate() {
    // Columns are rebuilt before every load, so their captions and widths always follow
    // boardColumns().
    buildColumns();
    LoadNotices(txtSearch->text().trimmed());
}

void frmDischargeNoticeStatus::buildColumns() {
    const QList<BoardColumn> columns = boardColumns();
    QStringList captions;
    for (const BoardColumn& column : columns)
        captions << column.caption;
    m_lvwData->setColumnCount(int(columns.size()));
    m_lvwData->setHeaderLabels(captions);
    for (int c = 0; c < columns.size(); ++c)
        m_lvwData->setColumnWidth(c, columns[c].width / ui::kTwipsPerPixel);
}

void frmDischargeNoticeStatus::LoadNotices(const QString& text) {
    // The busy cursor is held in an optional so it can be dropped before the error message shows.
    std::optional<ui::BusyCursor> busy(std::in_place);
    // The list is re-enabled before every load; an empty result disables it again.
    m_lvwData->setEnabled(true);
    db::Recordset rows;
    try {
        rows =
            app::session().call(QStringLiteral("Billing..sp_Billing_LoadDischargeNotices"), {text});
    } catch (const std::exception& e) {
        busy.reset();
        // On a failed call the old rows stay as they were and the error text is shown.
        ui::message(app::applicationTitle(), errorDescription(e), ui::Icon::None);
        return;
    }
    // With no rows the list is cleared and disabled, which blocks Update and Enter. Double-clicks
    // then reach Frame5.
    if (rows.eof()) {
        m_lvwData->clear();
        m_lvwData->setEnabled(false);
    } else {
        m_lvwData->clear();
        // The bar's range is the record count, and it moves one step per row as fillRows works.
        pbProgress->setRange(0, rows.recordCount());
        pbProgress->setValue(0);
        pbProgress->show();
        fillRows(rows);
        if (m_lvwData->isVisible())
            m_lvwData->setFocus();
        pbProgress->hide();
        // After each fill the rows sort as a header click on column 1 would, through m_sort.
        sortStep(1);
    }
    // Focus ends on the search box, so typing can go on after each reload.
    if (txtSearch->isVisible())
        txtSearch->setFocus();
}

void frmDischargeNoticeStatus::fillRows(db::Recordset& rows) {
    const auto& centres = boardCostCentres();
    // Column indexes are looked up once by name, not per row. A missing name gives a negative
    // index, which fieldOf turns into a null value.
    const int idNum = rows.indexOf(QStringLiteral("IDNum"));
    const int texts[] = {rows.indexOf(QStringLiteral("PatientName")),
                         rows.indexOf(QStringLiteral("RoomID"))};
    const int noticeDate = rows.indexOf(QStringLiteral("NoticeDate"));
    const int status = rows.indexOf(QStringLiteral("Status"));
    // Room for up to 22 cost centres; boardCostCentres() must not return more, or the loops would
    // write past these arrays.
    std::array<int, 22> dates{};
    for (std::size_t i = 0; i < centres.size(); ++i)
        dates[i] = rows.indexOf(QString::fromLatin1(centres[i].field));

    // Notices share few distinct dates: each is written once per load.
    QHash<QString, QString> written;
    // The cache is keyed on the stored text and holds boardText's result. For example, ten notices
    // that share three dates call boardText three times.
    const auto text = [&written](const QVariant& value) {
        const QString stored = value.toString();
        auto known = written.constFind(stored);
        if (known == written.constEnd())
            known = written.insert(stored, boardText(value));
        return *known;
    };
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.recordCount());
    int done = 0;
    for (rows.moveFirst(); !rows.eof(); rows.next()) {
        // There are kBoardColumns cells. Cell 0 is the raw ID, cells 1 to 4 go through boardText,
        // and each centre's date lands in its dateColumn, with its icon in its iconColumn.
        QStringList cells(kBoardColumns);
        cells[0] = fieldOf(rows, idNum).toString();
        cells[1] = boardText(fieldOf(rows, texts[0]));
        cells[2] = boardText(fieldOf(rows, texts[1]));
        cells[3] = text(fieldOf(rows, noticeDate));
        cells[4] = boardText(fieldOf(rows, status));
        std::array<bool, 22> cleared{};
        for (std::size_t i = 0; i < centres.size(); ++i) {
            const QVariant value = fieldOf(rows, dates[i]);
            // Cleared-ness and the date text come from the same field value.
            cleared[i] = isCleared(value);
            cells[centres[i].dateColumn] = text(value);
        }
        // Items are built off the list and added in one call after the loop.
        auto* item = new QTreeWidgetItem(cells);
        for (std::size_t i = 0; i < centres.size(); ++i)
            item->setIcon(centres[i].iconColumn, clearedIcon(cleared[i]));
        items << item;
        pbProgress->setValue(++done);
    }
    m_lvwData->addTopLevelItems(items);
    // Names and dates show whole, however long the month, day and hour.
    ui::widenToValues(*m_lvwData);
}

void frmDischargeNoticeStatus::sortStep(int column) {
    // m_sort.step decides the column and the direction from the column clicked; the list only
    // applies them.
    m_sort.step(column);
    m_lvwData->sortItems(m_sort.column,
                         m_sort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmDischargeNoticeStatus::OpenClearing() {
    // Only a value of 0 refuses; any other value goes on.
    if (app::gClearanceOverride == 0) {
        ui::message(app::applicationTitle(), QStringLiteral("Access denied."), ui::Icon::None);
        return;
    }
    QTreeWidgetItem* item = m_lvwData->currentItem();
    // With no current row nothing opens.
    if (!item)
        return;
    // The admission number comes from column 0 of the chosen row.
    m_lastOpened = item->text(0);
    {
        // The scope destroys the clearing window before the reload below.
        frmClearNotices clearing(this);
        clearing.setAdmissionNumber(m_lastOpened);
        ui::showModal(clearing);
    }
    // The reload runs whether the clearing window saved or was closed.
    Form_Activate();
}

} // namespace notices

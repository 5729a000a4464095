/*
 * Builds the patient look-up window: a search bar, a splitter holding a category pane with three
 * search boxes and the patient list with its legend and filter, and a status bar with user, date
 * and time. The constructor builds the widgets in order, wires clicks and keys through guarded
 * calls, and ends with Form_Load, which fills the search choices and leaves the list empty and
 * disabled. The scroll bar and the End, Page Down and Down keys ask for more rows. One event
 * filter handles keys, the search box's focus and double clicks on the list.
 */
#include "lookup/frmLookUp.h"

#include "app/program_state.h"
#include "components/current_user.h"
#include "lookup/found_patients.h"
#include "lookup/pane_layout.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/standard_icon.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lookup {

namespace {

// Sets the object name and returns the widget, so a widget can be created, named and stored in one
// expression.
template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

frmLookUp::frmLookUp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmLookUp"));
    buildTopBar();
    // The splitter must exist before the two panes, which build inside it and add themselves to
    // it. The category pane is added first, so it is index 0.
    splitter = named(new QSplitter(Qt::Horizontal, this), QStringLiteral("splitter"));
    buildCategoryPane();
    buildListPane();
    buildStatusBar();
    splitter->setChildrenCollapsible(false);
    // Extra width goes to the list pane at index 1, and the category pane keeps its size.
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame1);
    layout->addWidget(splitter, 1);
    layout->addWidget(StatusBar1);

    // The window sees every key first: an apostrophe goes, letters arrive in upper case.
    ui::filterKeys(this, ui::KeyRules().withoutApostrophes().upperCased());
    for (QWidget* input :
         std::initializer_list<QWidget*>{txtSearch, cboSearch, lvwLookUp, txtSearchCategory[0],
                                         txtSearchCategory[1], txtSearchCategory[2]})
        input->installEventFilter(this);
    // A tree widget's mouse events arrive at its viewport, so the double click is watched there.
    lvwLookUp->viewport()->installEventFilter(this);

    ui::connectGuarded(cmdFind, &QToolButton::clicked, this, [this] { cmdFind_Click(); });
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    ui::connectGuarded(cboSearch, &QComboBox::activated, this, [this] { cboSearch_Click(); });
    for (QRadioButton* option : optPatientType)
        ui::connectGuarded(option, &QRadioButton::clicked, this,
                           [this] { optPatientType_Click(); });
    // The rows still to come are fetched on the way: a failure there is shown, not thrown.
    connect(lvwLookUp->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Header sections count from 0, and the handler is given a column number that counts from
        // 1.
        ui::guarded([this, column] { lvwLookUp_ColumnClick(column + 1); });
    });
    // Scrolled to the bottom of the rows shown: the next ones follow.
    connect(lvwLookUp->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Requiring value > 0 keeps a list short enough to need no scrolling, where the maximum is
        // 0, from fetching at once. While m_found is unset nothing is fetched.
        if (m_found && value > 0 && value == lvwLookUp->verticalScrollBar()->maximum())
            ui::guarded([this] { m_found->showMore(*lvwLookUp); });
    });
    connect(splitter, &QSplitter::splitterMoved, this, [this](int pos) {
        // The splitter reports pixels, which are turned into twips for splitterBarLeft and
        // SizeControls.
        SizeControls(splitterBarLeft(pos * kTwipsPerPixel, width() * kTwipsPerPixel));
    });

    // Form_Load runs last, when every widget it fills exists.
    Form_Load();
}

frmLookUp::~frmLookUp() = default;

void frmLookUp::buildTopBar() {
    frame1 = named(new QFrame(this), QStringLiteral("frame1"));
    cboSearch = named(new QComboBox(frame1), QStringLiteral("cboSearch"));
    txtSearch = named(new QLineEdit(frame1), QStringLiteral("txtSearch"));
    // The hint is real text, not a placeholder. The box selects all its text on focus, so typing
    // replaces it.
    txtSearch->setText(QStringLiteral("Enter Name (Last, First, Middle), Admission No., "
                                      "Hospital No. (prefix H) OR Room No. (prefix -)."));
    cmdFind = named(new QToolButton(frame1), QStringLiteral("cmdFind"));
    cmdFind->setText(QStringLiteral("Search"));
    cmdFind->setAutoRaise(true);
    auto* layout = new QHBoxLayout(frame1);
    layout->addWidget(new QLabel(QStringLiteral("Search By:"), frame1));
    layout->addWidget(cboSearch);
    layout->addWidget(txtSearch, 1);
    layout->addWidget(cmdFind);
}

void frmLookUp::buildCategoryPane() {
    Picture1 = named(new QWidget(splitter), QStringLiteral("Picture1"));
    auto* category = new QGroupBox(QStringLiteral("Search Category"), Picture1);
    auto* fields = new QVBoxLayout(category);
    const char* const labels[] = {
        "Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        // Each box is named with its index, for example txtSearchCategory_0 for the last name.
        txtSearchCategory[i] =
            named(new QLineEdit(category), QStringLiteral("txtSearchCategory_%1").arg(i));
        fields->addWidget(new QLabel(QString::fromLatin1(labels[i]), category));
        fields->addWidget(txtSearchCategory[i]);
    }
    Command1 =
        named(new QPushButton(QStringLiteral("&Search"), category), QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    fields->addWidget(Command1);
    auto* layout = new QVBoxLayout(Picture1);
    layout->addWidget(category);
    layout->addStretch();
    splitter->addWidget(Picture1);
}

void frmLookUp::buildListPane() {
    Frame5 = named(new QWidget(splitter), QStringLiteral("Frame5"));
    lvwLookUp = named(new QTreeWidget(Frame5), QStringLiteral("lvwLookUp"));
    lvwLookUp->setRootIsDecorated(false);
    // Every row is one line high: the list need not measure rows it has not shown.
    lvwLookUp->setUniformRowHeights(true);
    lvwLookUp->setAllColumnsShowFocus(true);
    lvwLookUp->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwLookUp->header()->setSectionsClickable(true);

    fraLegend = named(new QGroupBox(QStringLiteral("Legend"), Frame5), QStringLiteral("fraLegend"));
    auto* legend = new QHBoxLayout(fraLegend);
    const auto legendEntry = [&](QStyle::StandardPixmap picture, const QString& caption) {
        auto* icon = new QLabel(fraLegend);
        icon->setPixmap(ui::standardIcon(picture).pixmap(16, 16));
        legend->addWidget(icon);
        legend->addWidget(new QLabel(caption, fraLegend));
    };
    legendEntry(QStyle::SP_FileIcon, QStringLiteral("Open Bill"));
    legendEntry(QStyle::SP_DialogApplyButton, QStringLiteral("Billed"));

    fraFilter = named(new QGroupBox(QStringLiteral("Filter"), Frame5), QStringLiteral("fraFilter"));
    auto* filter = new QHBoxLayout(fraFilter);
    const char* const types[] = {"In Patient", "Out Patient", "Both"};
    for (int i = 0; i < 3; ++i) {
        optPatientType[i] = named(new QRadioButton(QString::fromLatin1(types[i]), fraFilter),
                                  QStringLiteral("optPatientType_%1").arg(i));
        filter->addWidget(optPatientType[i]);
    }
    optPatientType[2]->setChecked(true);

    auto* under = new QHBoxLayout;
    under->addWidget(fraLegend);
    under->addWidget(fraFilter);
    under->addStretch();
    auto* layout = new QVBoxLayout(Frame5);
    layout->addWidget(lvwLookUp, 1);
    layout->addLayout(under);
    splitter->addWidget(Frame5);
}

void frmLookUp::buildStatusBar() {
    StatusBar1 = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(StatusBar1);
        // A stretch of 1 lets the user panel take the spare width, while the date and time panels
        // keep the width of their text.
        StatusBar1->addPermanentWidget(m_panels[i], i == 0 ? 1 : 0);
    }
    pbProgress = named(new QProgressBar(StatusBar1), QStringLiteral("pbProgress"));
    pbProgress->hide();
    StatusBar1->addPermanentWidget(pbProgress);

    auto* clock = new QTimer(this);
    const auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        // The C locale keeps the format fixed whatever the system settings are; for example 14:05
        // shows as "2:05 PM".
        m_panels[1]->setText(QLocale::c().toString(now.date(), QStringLiteral("MM/dd/yyyy")));
        m_panels[2]->setText(QLocale::c().toString(now.time(), QStringLiteral("h:mm AP")));
    };
    connect(clock, &QTimer::timeout, this, tick);
    // One tick before the timer starts fills the date and time at once rather than after the first
    // second.
    tick();
    clock->start(1000);
}

void frmLookUp::Form_Load() {
    FillSearchByList();
    // The panes start at their natural widths: the window is not at its size yet, and sizing
    // the category boxes from it would leave them no width. Only the splitter sizes them.
    setUserPanel(
        app::userPanelText(app::gCurrentUser->employeename(), app::gCurrentUser->ServerName()));
    lvwLookUp->clear();
    lvwLookUp->setHeaderLabels({QStringLiteral("Adm #"), QStringLiteral("Last Name"),
                                QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                                QStringLiteral("Billing Date"), QStringLiteral("Disc. Date"),
                                QStringLiteral("Acct #"), QStringLiteral("Hosp #"),
                                QStringLiteral("Room #")});
    const int widths[] = {1500, 2300, 2300, 2300, 1500, 1500, 1500, 1500, 1500};
    for (int i = 0; i < 9; ++i)
        lvwLookUp->setColumnWidth(i, widths[i] / kTwipsPerPixel);
    // The list starts empty and disabled, so End, Down and double clicks have nothing to act on.
    lvwLookUp->setEnabled(false);
    setWindowTitle(QString());
}

void frmLookUp::FillSearchByList() {
    cboSearch->clear();
    cboSearch->addItems({QStringLiteral("Advanced"), QStringLiteral("Last Name"),
                         QStringLiteral("Hospital #"), QStringLiteral("Admission #"),
                         QStringLiteral("Room #")});
    cboSearch->setCurrentIndex(0);
}

void frmLookUp::SizeControls(int x) {
    // x is the splitter bar's left edge in twips. lookup::SizeControls works out the pane widths
    // from it and the window width, all in twips, and they are converted to pixels here.
    const PaneLayout pane = lookup::SizeControls(x, width() * kTwipsPerPixel);
    for (QLineEdit* box : txtSearchCategory)
        box->setFixedWidth(pane.categoryBoxWidth / kTwipsPerPixel);
    splitter->setSizes({pane.picture1Width / kTwipsPerPixel, pane.frame5Width / kTwipsPerPixel});
}

QString frmLookUp::statusPanel(int panel) const {
    // Panel numbers count from 1: 1 is the user, 2 the date and 3 the time.
    return m_panels.at(panel - 1)->text();
}

void frmLookUp::setUserPanel(const QString& text) {
    m_panels[0]->setText(text);
}

bool frmLookUp::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        focusSearch();
    return QWidget::event(event);
}

void frmLookUp::focusSearch() {
    if (inFront() && txtSearch->isVisible() && txtSearch->isEnabled())
        txtSearch->setFocus();
}

bool frmLookUp::inFront() const {
    // Inside the main window every child window hears the main window's activation: only the
    // one in front may take the keyboard, or a closing dialog would hand it to the list.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Outside an MDI area, or as a free window, the form always counts as being in front.
    return !frame || !frame->mdiArea() || frame->mdiArea()->currentSubWindow() == frame;
}

bool frmLookUp::eventFilter(QObject* watched, QEvent* event) {
    // Every key press on a watched control goes to filterKey, whose answer decides whether the
    // control sees it.
    if (event->type() == QEvent::KeyPress)
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    if (watched == txtSearch && event->type() == QEvent::FocusIn)
        // After the focus change, so that a click into the box does not undo the selection.
        QTimer::singleShot(0, txtSearch, [box = txtSearch] { box->selectAll(); });
    if (watched == lvwLookUp->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ui::guarded([this] { lvwLookUp_DblClick(); });
        // The double click is consumed, so the list does not also act on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmLookUp::filterKey(QObject* watched, QKeyEvent* key) {
    // Before the list moves: End goes to the last row found, a page or a row down past the rows
    // shown finds the next ones there.
    if (watched == lvwLookUp && key->key() == Qt::Key_End)
        ui::guarded([this] { showAllRows(); });
    if (watched == lvwLookUp && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Down))
        ui::guarded([this] { showMoreRows(); });
    // Keys other than Enter always reach the control, including the End, Page Down and Down
    // handled above, so the list still moves.
    if (!isEnter(key))
        return false;
    if (watched == txtSearch) {
        if (!txtSearch->text().trimmed().isEmpty())
            ui::guarded([this] { cmdFind_Click(); });
        // Enter in the search box is consumed even when the box is blank, where it does nothing.
        return true;
    }
    if (watched == lvwLookUp) {
        ui::guarded([this] { OpenPatientBilling(); });
        return true;
    }
    // Enter in any of the three category boxes runs the category search.
    for (QLineEdit* box : txtSearchCategory)
        if (watched == box) {
            ui::guarded([this] { Command1_Click(); });
            return true;
        }
    // Enter on the search-by list, or on any other watched control, passes through.
    return false;
}

} // namespace lookup

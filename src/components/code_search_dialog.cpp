/*
 * Shows a modal list of Code and Description rows produced by a search callback, and reruns the
 * callback each time the search text changes. fill keeps the returned recordset in m_rows and adds
 * its rows to the tree in order, so a tree row's index equals its recordset position. OK, Enter or
 * a double-click moves m_rows to the selected row before accepting, which leaves the recordset
 * positioned on the choice. Arrow and page keys typed in the search box go to the list.
 */
#include "components/code_search_dialog.h"

#include "ui/error_boundary.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace components {

frmCodeSearch::frmCodeSearch(const QString& title, Search search, const QString& searchText,
                             QWidget* parent)
    : QDialog(parent), m_search(std::move(search)) {
    setObjectName(QStringLiteral("frmCodeSearch"));
    setWindowTitle(title);

    txtSearch = new QLineEdit(searchText, this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    lvwList = new QTreeWidget(this);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lvwList->setRootIsDecorated(false);
    lvwList->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
    lvwList->header()->setStretchLastSection(true);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtSearch);
    layout->addWidget(lvwList);
    layout->addLayout(buttons);
    resize(520, 400);

    ui::connectGuarded(txtSearch, &QLineEdit::textChanged, this, [this] { fill(); });
    txtSearch->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &frmCodeSearch::cmdOK_Click);
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, &frmCodeSearch::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fills once with the starting text, because that text was set before textChanged was
    // connected and so triggered no refill.
    fill();
}

void frmCodeSearch::fill() {
    m_rows = m_search(txtSearch->text());
    lvwList->clear();
    for (m_rows.moveFirst(); !m_rows.eof(); m_rows.next())
        new QTreeWidgetItem(lvwList, {m_rows.text(QStringLiteral("Code")),
                                      m_rows.text(QStringLiteral("Description"))});
    // Selecting the first row lets Enter take the top match without the clerk touching the list.
    if (lvwList->topLevelItemCount() > 0)
        lvwList->setCurrentItem(lvwList->topLevelItem(0));
}

bool frmCodeSearch::eventFilter(QObject* watched, QEvent* event) {
    // The arrows in the search box move the choice, so that Enter takes the entry shown.
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown ||
            key == Qt::Key_PageUp) {
            QCoreApplication::sendEvent(lvwList, event);
            // Returning true keeps the line edit from also handling the key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCodeSearch::cmdOK_Click() {
    // With no current item the index is -1, and the dialog stays open.
    const int row = lvwList->indexOfTopLevelItem(lvwList->currentItem());
    if (row < 0)
        return;
    // Steps the recordset to the selected tree row's position; both hold the rows in the same
    // order.
    m_rows.moveFirst();
    for (int i = 0; i < row; ++i)
        m_rows.next();
    accept();
}

} // namespace components

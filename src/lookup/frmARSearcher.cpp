/*
 * Wraps the shared search dialog as the receivable pick list. A label showing the company name
 * heads the dialog, and the chosen row's cells are copied into public fields for the caller to
 * read.
 */
#include "lookup/frmARSearcher.h"

#include "app/program_state.h"
#include "ui/named.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>

namespace lookup {

frmARSearcher::frmARSearcher(QWidget* parent)
    : SearchDialog({.searchBox = true,
                    .keyPreview = true,
                    .trimTyped = true,
                    .enterMovesOnWhenEmpty = true,
                    .widthsInTwips = {200, 4150, 2000}},
                   parent) {
    setObjectName(QStringLiteral("frmARSearcher"));
    lblHospital = ui::named(new QLabel(this), QStringLiteral("lblHospital"));
    // Only a box layout can take the label at position 0, which puts it above the search dialog's
    // own widgets. With any other layout the label is created but left unplaced.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(0, lblHospital);
}

frmARSearcher& frmARSearcher::shared() {
    static QPointer<frmARSearcher> instance;
    if (!instance)
        instance = new frmARSearcher(QApplication::activeWindow());
    return *instance;
}

void frmARSearcher::Form_Load() {
    lblHospital->setText(app::gCompany);
    SearchDialog::Form_Load();
}

void frmARSearcher::takeRow(int row) {
    ResultCode = cell(row, 2);
    Description = cell(row, 1);
    code = cell(row, 3);
    CollectorID.clear();
    Barangay.clear();
    CollectorName.clear();
    FunctionType.clear();
    ApprovedByID.clear();
}

} // namespace lookup

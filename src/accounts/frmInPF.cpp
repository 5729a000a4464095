/*
 * Shows the professional fees of one bill in a tally grid, with three read-only total boxes;
 * setting the IDNum property fills them at once through workspace::LoadProfFees.
 */
#include "accounts/frmInPF.h"

#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/tally_grid.h"
#include "workspace/summary_lists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace accounts {

frmInPF::frmInPF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInPF"));
    setWindowTitle(QStringLiteral("Form1"));
    grdPF = ui::named(new ui::TallyGrid(this), "grdPF");
    workspace::SummaryListSettings settings;
    // The fee description column is widened to 2600 before the shared initialiser sets up the
    // grid.
    settings.feeDescriptionWidth = 2600;
    workspace::InitProfFeeGrid(*grdPF, settings);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("TOTAL PROFESSIONAL FEES")));
    // The loop runs over pointers to the members, so each box is created, made read-only and
    // right-aligned the same way. Names are given once all three exist.
    for (QLineEdit** box : {&txtAmountPF, &txtPHICPF, &txtExcessPF}) {
        *box = new QLineEdit(this);
        (*box)->setReadOnly(true);
        (*box)->setAlignment(Qt::AlignRight);
        totals->addWidget(*box);
    }
    ui::named(txtAmountPF, "txtAmountPF");
    ui::named(txtPHICPF, "txtPHICPF");
    ui::named(txtExcessPF, "txtExcessPF");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("PROFESSIONAL FEES"), this), 0,
                      Qt::AlignHCenter);
    layout->addWidget(grdPF, 1);
    layout->addLayout(totals);
}

void frmInPF::setIDNum(const QString& idNum) {
    m_idNum = idNum;
    // Every assignment reloads, so setting IDNum is all a caller needs to do to fill the window.
    ui::guarded([this] { LoadPF(); });
}

void frmInPF::LoadPF() {
    workspace::LoadProfFees({grdPF, txtAmountPF, txtPHICPF, txtExcessPF}, m_idNum);
}

} // namespace accounts

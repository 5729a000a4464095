/*
 * Checks which box answers each header look-up, and the page-slot queries, for in-patient and
 * out-patient workspaces. Panels builds a header panel and S.O.A. page of the chosen kind and sets
 * each header line edit to its own object name, so a result shows which box it came from. It also
 * fills slot 3's account and the total due, then calls readSlotsFrom so the PageSlots base answers
 * from these panels.
 */
#include "workspace/admission_header_panel.h"
#include "workspace/admission_state.h"
#include "workspace/page_slots.h"
#include "workspace/soa_page.h"
#include "workspace/workspace_steps.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using Box = workspace::TransactionEntryWindow::HeaderBox;

// A workspace's header and S.O.A. page of either kind, every box showing its own name.
struct Panels : workspace::PageSlots {
    // state is declared before page, so it is constructed before page takes it.
    explicit Panels(bool visit)
        : header(nullptr, visit ? workspace::outPatientHeader() : workspace::inPatientHeader()),
          page(state, nullptr,
               visit ? workspace::outPatientStatementPage() : workspace::inPatientStatementPage()) {
        for (QLineEdit* box : header.findChildren<QLineEdit*>())
            box->setText(box->objectName());
        page.slotBoxes.txtAccountTransfer(3)->setText(QStringLiteral("slot 3 account"));
        page.txtTotalDue->setText(QStringLiteral("1,234.00"));
        // Called last, once both panels and their texts exist.
        readSlotsFrom(page, header);
    }
    QString text(Box box) const { return workspace::headerText(header, page, box); }

    workspace::AdmissionState state;
    workspace::AdmissionHeaderPanel header;
    workspace::SOAPage page;
};

TEST(WorkspaceSteps, AVisitHasNoRoomOfItsOwnAndItsPrimaryAccountIsTheHeaders) {
    const Panels admission(false);
    const Panels visit(true);
    const struct {
        Box box;
        const char* admission;
        const char* visit;
    } cases[] = {
        {Box::IDNum, "txtIDNum", "txtIDNum"},
        {Box::Room, "txtRoom", "txtRoom"},
        {Box::OriginalRoom, "txtOriginalRoom", ""},
        {Box::RoomRate, "txtRoomRate", ""},
        {Box::BillingDate, "txtBillingDate", "txtBillingDate"},
        {Box::PrimaryAccount, "slot 3 account", "txtAccount"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(admission.text(c.box), QString::fromLatin1(c.admission)) << c.admission;
        EXPECT_EQ(visit.text(c.box), QString::fromLatin1(c.visit)) << c.visit;
    }
}

TEST(WorkspaceSteps, OnlyAVisitsSlotsHaveAnAmountDue) {
    const Panels admission(false);
    const Panels visit(true);
    // An admission gives no amount due even though its page shows 1,234.00.
    EXPECT_EQ(admission.totalDueText(), QString());
    EXPECT_EQ(visit.totalDueText(), QStringLiteral("1,234.00"));
    EXPECT_EQ(visit.billingDate(), QStringLiteral("txtBillingDate"));
    EXPECT_EQ(visit.primarySlot(), 3);
}

} // namespace

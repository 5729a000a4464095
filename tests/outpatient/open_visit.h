/*
 * Opens an out-patient visit in a registered workspace window the way the patient list does, and
 * provides a fixture with patient H0001, visit OP1 and a user settings row that has every
 * permission column set to 1. `openWorkspaceWindow` registers a factory under a name, creates the
 * workspace from it, gives it the admission and hospital numbers, shows it and then runs pending
 * deferred deletions. `OpenVisitTest::open` picks the first- or second-generation window and keeps
 * it in `window`, which `TearDown` closes before it resets the global flags. `child` dereferences
 * `window`, so `open` must run first.
 */
#pragma once

#include "app/program_state.h"
#include "app/window_registry.h"
#include "builders.h"
#include "outpatient/frmOutPatient.h"
#include "outpatient/frmOutPatientV1.h"
#include "program_session.h"
#include "ui/scripted_responder.h"
#include "workspace/workspace_kind.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSize>

namespace testkit {

// Registers the window W under `name` and opens the visit in it as the patient list does; with
// a `size`, the window has that size when it opens, as a maximised one has.
template <typename W>
QPointer<W> openWorkspaceWindow(const QString& name, const QString& idNum, const QString& hospNum,
                                const QSize& size = {}) {
    // The factory must be registered before `createWorkspace` looks the name up.
    app::windows().addWorkspace(name, [](QWidget* p) { return new W(p); });
    app::PatientWorkspace* workspace = app::windows().createWorkspace(name, nullptr);
    // The guarded pointer drops to null if the window is deleted while it opens, so callers can
    // tell that the visit failed to open.
    QPointer<W> opened = static_cast<W*>(workspace);
    workspace->setAdmissionNumber(idNum);
    workspace->setHospNum(hospNum);
    // A default `QSize` is invalid, so without a size no resize happens.
    if (size.isValid())
        workspace->widget()->resize(size);
    // The flag is set before `show`, so the window sees it while it opens; the failing-open test
    // checks that the flag is false afterwards.
    app::gOutPatientOpen = true;
    workspace->widget()->show();
    // Runs any `deleteLater` the window scheduled during opening, so a window that gave up is
    // destroyed and `opened` is already null on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return opened;
}

// Visit OP1 of patient H0001, for a user whose per-user settings enable every out-patient
// action; `open` shows the workspace as the patient list does.
class OpenVisitTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        addPatient(db);
        addAdmission(db, {.idNum = QStringLiteral("OP1"), .accountNum = {}});
        db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA, "
                   "UpdateBill, AdjustBill, Reports, Discharge, UpdateAccount, HPBS, RevokeHBPS, "
                   "ComputeDiscount) VALUES ('1001', '2', 1, 1, 1, 1, 1, 1, 1, 1, 1)");
    }

    // Closing and flushing the window first means it is gone before the globals it may read are
    // reset and the base session ends.
    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gClientCode.clear();
        app::gAllowUpdateBill = false;
        app::gAllowAdjustBill = false;
        app::gOutPatientOpen = false;
        app::gHMOItemized = false;
        ProgramSessionTest::TearDown();
    }

    QPointer<outpatient::frmOutPatientV1>
    openVisit(const QString& idNum, const QString& hospNum = QStringLiteral("H0001")) {
        return openWorkspace<outpatient::frmOutPatientV1>(QStringLiteral("frmOutPatientV1"), idNum,
                                                          hospNum);
    }

    template <typename W>
    QPointer<W> openWorkspace(const QString& name, const QString& idNum,
                              const QString& hospNum = QStringLiteral("H0001")) {
        return openWorkspaceWindow<W>(name, idNum, hospNum);
    }

    void open(const QString& idNum = QStringLiteral("OP1"),
              workspace::Generation generation = workspace::Generation::First) {
        // First maps to frmOutPatientV1 and any other generation maps to frmOutPatient.
        if (generation == workspace::Generation::First)
            window = openVisit(idNum).data();
        else
            window =
                openWorkspace<outpatient::frmOutPatient>(QStringLiteral("frmOutPatient"), idNum)
                    .data();
        // An assertion inside a helper only returns from the helper, so the calling test still
        // needs the failure it records.
        ASSERT_TRUE(window);
        // Clears what opening prompted, so a test counts only its own prompts.
        responder.clear();
    }

    // On OP1: a laboratory line of 5,000.00, a doctor's fee of 1,500.00 and a payment of
    // 2,500.00.
    void addLaboratoryFeeAndPayment() {
        // The visit then owes 5,000.00 + 1,500.00 − 2,500.00 = 4,000.00, the total due that the
        // generation test expects.
        addCharge(db, {.idNum = "OP1",
                       .revenueId = "LB",
                       .itemId = "CBC",
                       .refNum = "CS1",
                       .amount = base::Money::fromDouble(5000)});
        addCharge(db, {.idNum = "OP1",
                       .revenueId = "MD",
                       .itemId = "D1",
                       .refNum = "CS2",
                       .amount = base::Money::fromDouble(1500),
                       .drCr = "P"});
        addPayment(db,
                   {.idNum = "OP1", .orNumber = "OR-1", .amount = base::Money::fromDouble(2500)});
    }

    // `EXPECT` rather than `ASSERT`, so a missing child is reported with its name and the test
    // goes on with null.
    template <typename W> W* child(const QString& name) const {
        auto* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // Scripted answers for message boxes, which `open` clears after opening.
    ui::ScriptedResponder responder;
    // A `QPointer`, so the closed or self-deleted window reads as null in `TearDown`.
    QPointer<outpatient::OutPatientShell> window;
};

} // namespace testkit

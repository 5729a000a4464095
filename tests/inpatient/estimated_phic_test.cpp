/*
 * Tests that the "With Estimated PHIC" menu action is visible and passes the admission 100001 and
 * hospital number H0001 to the window it opens.
 */
#include "app/window_registry.h"
#include "open_workspace.h"

#include <QAction>
#include <QDialog>

namespace {

class EstimatedPHICCommand : public testkit::OpenWorkspaceTest {};

// "With Estimated PHIC" opens the estimate window by name on the open admission, modally.
TEST_F(EstimatedPHICCommand, OpensTheEstimateOnTheAdmission) {
    // A plain QDialog is registered under that name before open(). The modal hook reads the IDNum
    // and HospNum properties set on it, then rejects it so the test does not block.
    app::windows().addWindow(QStringLiteral("frmMedComputation"),
                             [](QWidget* parent) { return new QDialog(parent); });
    open();
    auto* entry = child<QAction>(QStringLiteral("mnuEstimatedPHIC"));
    EXPECT_EQ(entry->text(), "With Estimated PHIC");
    EXPECT_TRUE(entry->isVisible());
    QStringList seen;
    responder.onModal([&](QDialog& dialog) {
        seen << dialog.property("IDNum").toString() << dialog.property("HospNum").toString();
        return int(QDialog::Rejected);
    });
    entry->trigger();
    EXPECT_EQ(seen, QStringList({"100001", "H0001"}));
}

} // namespace

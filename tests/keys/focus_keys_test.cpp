// Where the keyboard is after what a clerk does, in shown, active windows under a real X server
// with a window manager: the clerk's next keys go there.
#include "accounts/frmPromisory.h"
#include "accounts/frmRefundVoucher.h"
#include "app/frmAcctConfirmationPassword.h"
#include "app/program_state.h"
#include "app/window_registry.h"
#include "components/billing.h"
#include "components/code_search.h"
#include "discounts/frmDiscountComputation.h"
#include "inpatient/frmInPatientV1.h"
#include "keyboard.h"
#include "lookup/frmLookUp.h"
#include "mainmenu/frmReportDate.h"
#include "mainmenu/frmReportDateEntry.h"
#include "outpatient/frmOutPatientV1.h"
#include "session_fixture.h"
#include "ui/prompts.h"
#include "ui/typed_text.h"
#include "x_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

class FocusKeys;

// One thing the clerk does, and what the clerk then finds: the focused control's name, the
// text the next keys went into, or the state the keys left.
struct FocusCase {
    const char* name;
    QString (*act)(FocusKeys&);
    const char* found;
};

class FocusKeys : public SessionTest, public ::testing::WithParamInterface<FocusCase> {
public:
    // The main window's area with the patient list in it, as the clerk starts the day.
    void openPatientList() {
        m_main = std::make_unique<QMainWindow>();
        auto* area = new QMdiArea;
        m_main->setCentralWidget(area);
        m_list = new lookup::frmLookUp;
        area->addSubWindow(m_list)->showMaximized();
        m_main->resize(1500, 950);
        ASSERT_TRUE(testkit::showActive(*m_main));
    }

    // The bill of `idNum` opened from the patient list, by typing its number there.
    void openFromList(const char* idNum) {
        openPatientList();
        m_list->txtSearch->setFocus();
        testkit::press(QString::fromLatin1(idNum) + QStringLiteral(" Enter"));
    }

    // A window of its own, shown and active.
    template <typename W> W& show(std::unique_ptr<W> window) {
        W& shown = *window;
        m_window = std::move(window);
        EXPECT_TRUE(testkit::showActive(shown));
        return shown;
    }

    // 260001's promissory note, as its workspace opens it.
    accounts::frmPromisory& showNote() {
        auto note = std::make_unique<accounts::frmPromisory>();
        note->setAdmissionNumber(QStringLiteral("260001"));
        note->setHospNum(QStringLiteral("H000101"));
        note->setPatientName(QStringLiteral("BAUTISTA, ROSARIO L"));
        note->setConfinementDate(QStringLiteral("12/09/2026"));
        return show(std::move(note));
    }

    // 260001's discount computation, as its entry page opens it.
    discounts::frmDiscountComputation& showDiscounts() {
        auto window = std::make_unique<discounts::frmDiscountComputation>();
        window->setProperty("IDNum", QStringLiteral("260001"));
        window->setProperty("HospNum", QStringLiteral("H000101"));
        window->setProperty("RoomNo", QStringLiteral("201"));
        window->setProperty("Account", QStringLiteral("H000101"));
        return show(std::move(window));
    }

    void click(QWidget* target) {
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }

    // 260003's employee discount computed and saved from its workspace, every key and click
    // through the X server, with the program's own boxes (F3, Compute Discount, the type, Go,
    // Compute, Alt+S, Enter on "Discount Successfully Saved!"); then where the next keys go.
    // The window manager is slow as the saved message is answered: the box and the window are
    // gone before it hears of either, so where the keys go is what the program asked of it.
    QString afterDiscountSaved() {
        const ui::ResponderScope realBoxes(ui::dialogResponder());
        openFromList("260003");
        QWidget* workspace = QApplication::activeWindow();
        if (!workspace)
            return QStringLiteral("the workspace is not active");
        // Each step once the window it is for has the keys: the discount window and its boxes
        // are modal, so the steps run from inside their loops.
        enum class Step { Type, TypeChosen, Go, Compute, Save, Boxes, Done } step = Step::Type;
        QStringList boxes;
        QTimer clerk;
        clerk.setInterval(150);
        QElapsedTimer since;
        since.start();
        bool gaveUp = false;
        std::optional<testkit::WindowManagerHeld> slowWindowManager;
        QObject::connect(&clerk, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A step that never came leaves no window open behind the test.
            if (since.elapsed() > 20000) {
                gaveUp = true;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                return;
            }
            if (!modal || testkit::windowWithTheKeys() != modal->winId())
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes << box->text();
                if (box->text() == QLatin1String("Discount Successfully Saved!")) {
                    step = Step::Done;
                    slowWindowManager.emplace();
                }
                testkit::pressThroughX(QStringLiteral("Return"));
                return;
            }
            auto* window = qobject_cast<discounts::frmDiscountComputation*>(modal);
            if (!window)
                return;
            const auto control = [window](const char* name) {
                return window->findChild<QWidget*>(QString::fromLatin1(name));
            };
            switch (step) {
            case Step::Type:
                testkit::clickThroughX(*control("cmbDiscount"));
                step = Step::TypeChosen;
                break;
            case Step::TypeChosen:
                // The list shows a blank, CF, EM and PW.
                if (QApplication::activePopupWidget()) {
                    testkit::pressThroughX(QStringLiteral("Down Down Return"));
                    step = Step::Go;
                }
                break;
            case Step::Go:
                if (!QApplication::activePopupWidget() &&
                    window->findChild<QComboBox*>(QStringLiteral("cmbDiscount"))
                        ->currentText()
                        .startsWith(QLatin1String("EM"))) {
                    testkit::clickThroughX(*control("cmdGo"));
                    step = Step::Compute;
                }
                break;
            case Step::Compute:
                if (control("cmdCompute")->isEnabled()) {
                    testkit::clickThroughX(*control("cmdCompute"));
                    step = Step::Save;
                }
                break;
            case Step::Save:
                if (control("cmdSaveDiscount")->isEnabled()) {
                    testkit::pressThroughX(QStringLiteral("alt+s"));
                    step = Step::Boxes;
                }
                break;
            case Step::Boxes:
            case Step::Done:
                break;
            }
        });
        clerk.start();
        testkit::pressThroughX(QStringLiteral("F3"));
        QTest::qWait(300);
        testkit::clickThroughX(*workspace->findChild<QWidget*>(QStringLiteral("cmdDiscount")));
        const bool ended = QTest::qWaitFor(
            [&] { return gaveUp || (step == Step::Done && !QApplication::activeModalWidget()); },
            25000);
        clerk.stop();
        const bool held = slowWindowManager && slowWindowManager->held();
        slowWindowManager.reset();
        if (!ended || gaveUp)
            return QStringLiteral("not saved: ") + boxes.join(QStringLiteral(" / "));
        if (!held)
            return QStringLiteral("the window manager could not be held");
        if (!QTest::qWaitFor([&] { return testkit::windowWithTheKeys() == workspace->winId(); },
                             3000)) {
            const WId keys = testkit::windowWithTheKeys();
            for (const QWidget* window : QApplication::topLevelWidgets())
                if (window->internalWinId() == keys)
                    return QStringLiteral("the X server gives the keys to ") +
                           window->windowTitle();
            return QStringLiteral("the X server gives the keys to no window of the program");
        }
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == workspace; }, 2000)
                   ? QStringLiteral("workspace")
                   : QStringLiteral("the workspace has the X server's keys but is not active");
    }

    // The nurse's printed discharge notice that lets 260001's bill be closed.
    void dischargeByNurse() {
        db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, NoticeDate, "
                   "RecordStatus) VALUES ('260001', 'P', '2026-12-13 07:00:00', 'P')");
    }

protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testkit::requireRealDisplay());
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(startDemoSession(server::demo::DemoGeneration::First));
        ui::guardTypedText(); // as the program's start does
        app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
        app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());
        app::windows().addWorkspace(QStringLiteral("frmInPatientV1"),
                                    [](QWidget* p) { return new inpatient::frmInPatientV1(p); });
        app::windows().addWorkspace(QStringLiteral("frmOutPatientV1"),
                                    [](QWidget* p) { return new outpatient::frmOutPatientV1(p); });
        app::windows().addWindow(QStringLiteral("frmDiscountComputation"), [](QWidget* p) {
            return new discounts::frmDiscountComputation(p);
        });
    }

    void TearDown() override {
        m_window.reset();
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gInPatientOpen = app::gOutPatientOpen = false;
        SessionTest::TearDown();
    }

public:
    testkit::LiveDialogs responder;
    std::unique_ptr<QMainWindow> m_main;
    lookup::frmLookUp* m_list = nullptr;
    std::unique_ptr<QWidget> m_window;
};

QString focus(FocusKeys&) {
    return testkit::focusName();
}

// The focus once the bill was closed or recalled, as the message said.
QString focusAfter(FocusKeys& t, const char* said) {
    const QStringList texts = t.responder.texts();
    if (texts.filter(QString::fromLatin1(said)).isEmpty())
        return QStringLiteral("not done: ") + texts.join(QStringLiteral(" / "));
    return focus(t);
}

const FocusCase kCases[] = {
    {"WorkspaceClosed",
     [](FocusKeys& t) {
         t.openFromList("260001");
         testkit::press(QStringLiteral("Esc"));
         return focus(t);
     },
     "txtSearch"},
    {"AdmissionOpened",
     [](FocusKeys& t) {
         t.openFromList("260001");
         return focus(t);
     },
     "cmdOption_0"},
    // A first-generation workspace after its discount window closed on its saved message.
    {"WorkspaceAfterDiscountSaved", [](FocusKeys& t) { return t.afterDiscountSaved(); },
     "workspace"},
    {"VisitOpened",
     [](FocusKeys& t) {
         t.openFromList("000460B");
         return focus(t);
     },
     "cmdOption_0"},
    {"AdmissionClosed",
     [](FocusKeys& t) {
         t.dischargeByNurse();
         t.openFromList("260001");
         testkit::press(QStringLiteral("F2"));
         return focusAfter(t, "account has been closed");
     },
     "cmdOption_0"},
    {"AdmissionRecalled",
     [](FocusKeys& t) {
         t.dischargeByNurse();
         t.openFromList("260001");
         testkit::press(QStringLiteral("F2 F2"));
         return focusAfter(t, "account has been opened");
     },
     "cmdOption_0"},
    {"VisitRecalled",
     [](FocusKeys& t) {
         t.openFromList("000453B");
         testkit::press(QStringLiteral("F2"));
         return focusAfter(t, "account has been opened");
     },
     "cmdOption_0"},
    // The co-maker grid has the keyboard when the note opens.
    {"PromissoryTerms",
     [](FocusKeys& t) {
         auto& note = t.showNote();
         t.click(note.txtTermofPayment);
         testkit::press(QStringLiteral("30 Space DAYS"));
         return note.txtTermofPayment->text();
     },
     "30 DAYS"},
    {"PromissoryRemarks",
     [](FocusKeys& t) {
         auto& note = t.showNote();
         t.click(note.txtRemarks->viewport());
         testkit::press(QStringLiteral("PAYS Space MONTHLY"));
         return note.txtRemarks->toPlainText();
     },
     "PAYS MONTHLY"},
    {"DiscountTypeF4",
     [](FocusKeys& t) {
         auto* list = t.showDiscounts().findChild<QComboBox*>(QStringLiteral("cmbDiscount"));
         list->setFocus();
         testkit::press(QStringLiteral("F4"));
         return QString::fromLatin1(list->view()->isVisible() ? "open" : "shut");
     },
     "open"},
    {"DiscountTypeAltDown",
     [](FocusKeys& t) {
         auto* list = t.showDiscounts().findChild<QComboBox*>(QStringLiteral("cmbDiscount"));
         list->setFocus();
         testkit::press(QStringLiteral("Alt+Down"));
         return QString::fromLatin1(list->view()->isVisible() ? "open" : "shut");
     },
     "open"},
    // Alt+O, which no control of the window claims, leaves the senior citizen's ID as it was;
    // the letter typed after it goes in.
    {"DiscountUnclaimedAlt",
     [](FocusKeys& t) {
         auto* id = t.showDiscounts().findChild<QLineEdit*>(QStringLiteral("txtSeniorCitizenID"));
         id->show();
         id->setEnabled(true);
         id->setText(QStringLiteral("SC-4000-01234"));
         id->setFocus();
         testkit::press(QStringLiteral("Alt+O Alt+Shift+O"));
         const QString afterAlt = id->text();
         testkit::press(QStringLiteral("A"));
         return afterAlt + QStringLiteral(" / ") + id->text();
     },
     "SC-4000-01234 / SC-4000-01234A"},
    {"ReportDateRange",
     [](FocusKeys& t) {
         auto& dialog = t.show(std::make_unique<mainmenu::frmReportDateEntry>());
         testkit::press(QStringLiteral("Enter"));
         return QString::fromLatin1(dialog.result() == QDialog::Accepted ? "accepted" : "open");
     },
     "accepted"},
    {"ReportDate",
     [](FocusKeys& t) {
         auto& dialog = t.show(std::make_unique<mainmenu::frmReportDate>());
         testkit::press(QStringLiteral("Enter"));
         return QString::fromLatin1(dialog.result() == QDialog::Accepted ? "accepted" : "open");
     },
     "accepted"},
    {"AccessCode",
     [](FocusKeys& t) {
         auto window = std::make_unique<app::frmAcctConfirmationPassword>();
         window->setPassword(QStringLiteral("AUDIT"));
         auto& prompt = t.show(std::move(window));
         testkit::press(QStringLiteral("AUDIT Enter"));
         return QString::fromLatin1(prompt.AccessGranted() ? "granted" : "refused");
     },
     "granted"},
    // A new voucher with its type chosen; the clerk tabs on to the search button and presses it.
    {"RefundSearchOnANewVoucher",
     [](FocusKeys& t) {
         auto window = std::make_unique<accounts::frmRefundVoucher>();
         window->setIDNum(QStringLiteral("260001"));
         window->setHospNum(QStringLiteral("H000101"));
         window->setHospitalBill(app::gBilling->TotalBill(QStringLiteral("260001")));
         auto& voucher = t.show(std::move(window));
         voucher.cmdNew->click();
         voucher.txtAmount->setText(QStringLiteral("100.00"));
         voucher.optRefundType[0]->click();
         for (int i = 0; i < 40 && testkit::focusName() != QLatin1String("cmdSearch"); ++i)
             testkit::press(QStringLiteral("Tab"));
         testkit::press(QStringLiteral("Space"));
         return QString::fromLatin1(voucher.cmdIssue->isEnabled() ? "Save / Print" : "greyed");
     },
     "Save / Print"},
};

TEST_P(FocusKeys, TheClerksNextKeysGoWhereTheyAreMeant) {
    const FocusCase& c = GetParam();
    EXPECT_EQ(c.act(*this).toStdString(), c.found) << "focus: " << focus(*this).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Clerk, FocusKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

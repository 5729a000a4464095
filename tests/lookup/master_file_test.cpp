/*
 * Tests the master file registration window and the field rules it loads and saves by. The fixture
 * seeds two patients, an admission for one and a visit for the other, and the address, civil
 * status and religion lookups. It also wraps the update procedure in the registry so each argument
 * list is recorded before the real procedure writes the row. Each test shows the window by setting
 * the HospNum and AdmissionNumber properties and acts through its widgets. It then checks the
 * recorded arguments, the columns read back with stored(), and the prompts the scripted responder
 * captured.
 */
#include "app/program_state.h"
#include "builders.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/procedure_registry.h"
#include "lookup/frmMasterFileRegistration.h"
#include "lookup/master_file.h"
#include "program_session.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using lookup::MasterFileFields;

// sexOf maps "m" and "F" to Male and Female and anything else, empty included, to Neither.
// birthDateArgument turns both M/D/YYYY and ISO input into zero-padded MM/DD/YYYY and keeps empty
// as empty. It gives nullopt for a day that does not exist, such as February 30, or for text that
// is not a date.
TEST(MasterFileRules, SexTownAndBirthDate) {
    EXPECT_EQ(lookup::sexOf("m"), MasterFileFields::Sex::Male);
    EXPECT_EQ(lookup::sexOf("F"), MasterFileFields::Sex::Female);
    EXPECT_EQ(lookup::sexOf("X"), MasterFileFields::Sex::Neither);
    EXPECT_EQ(lookup::sexOf(""), MasterFileFields::Sex::Neither);
    // The town is trimmed, and the comma and space stay even when the province is empty ("Makati,
    // ").
    EXPECT_EQ(lookup::townText(" Makati ", "Metro Manila"), "Makati, Metro Manila");
    EXPECT_EQ(lookup::townText("Makati", ""), "Makati, ");
    EXPECT_EQ(lookup::birthDateArgument("3/5/1950"), QString("03/05/1950"));
    EXPECT_EQ(lookup::birthDateArgument("1950-03-05"), QString("03/05/1950"));
    EXPECT_EQ(lookup::birthDateArgument(""), QString(""));
    EXPECT_EQ(lookup::birthDateArgument("02/30/1950"), std::nullopt);
    EXPECT_EQ(lookup::birthDateArgument("yesterday"), std::nullopt);
}

// A patient with an admission and a visit, the window's program state, and the update's
// arguments recorded as they reach the server.
class MasterFileWindow : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        // A fresh global code search is bound to the current user's connection for each test.
        app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
        app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());
        testkit::addPatient(db, {.hospNum = "H0001", .sex = "m", .birthDate = "1950-03-05"});
        testkit::addPatient(db, {.hospNum = "H0002", .lastName = "SANTOS", .sex = "F"});
        testkit::addAdmission(db, {.idNum = "100001", .hospNum = "H0001"});
        testkit::addAdmission(db, {.idNum = "OPD0007", .hospNum = "H0002"});
        // The spaces around the first town let the load test check trimming. The second row's NULL
        // province is why a picked Quezon City shows as "Quezon City, ".
        db.execute(
            "INSERT INTO Build_File..tbcoAddress VALUES ('1200', ' Makati ', 'Metro Manila'), "
            "('1100', 'Quezon City', NULL)");
        db.execute("INSERT INTO Build_File..tbcoCivilStatus VALUES ('M', ' MARRIED ')");
        db.execute("INSERT INTO Build_File..tbcoReligion VALUES ('RC', 'ROMAN CATHOLIC ')");
        // The padding shows which fields load trimmed: street, civil status, religion and spouse
        // name lose it, while telephone and SSS keep their leading space. PatientStatus 'b' is
        // what checks the blocklist box on load, and EmployerTelNum '555' is the value later
        // expected at argument 21 and argument 26.
        db.execute("UPDATE Patient_Data..tbMaster SET HouseStreet = ' 12 Rizal St ', "
                   "Barangay = 'San Lorenzo', ZipCode = '1200', Telephone = ' 555-0101', "
                   "CivilStatus = 'M', Religion = 'RC', SSSGSIS = ' 33-1', "
                   "EmployerTelNum = '555', SpouseName = ' MARIA ', PatientStatus = 'b' "
                   "WHERE HospNum = 'H0001'");
        // The real procedure is kept so the wrapper can delegate to it, and the row is still
        // written after the arguments are appended to sent.
        auto& registry = db::ProcedureRegistry::instance();
        m_update = *registry.find(kUpdate);
        registry.add(kUpdate, [this](db::Connection& c, const QVariantList& args) {
            sent << args;
            return m_update(c, args);
        });
    }
    void TearDown() override {
        // The registry is a singleton, so the unwrapped procedure is put back or every later test
        // would keep recording into a destroyed fixture.
        db::ProcedureRegistry::instance().add(kUpdate, m_update);
        ProgramSessionTest::TearDown();
    }

    // The properties are set before show(), because the window loads when shown. The same numbers
    // again keep the edits, and new numbers reload the form.
    void open(const QString& hospNum, const QString& admission) {
        window.setProperty("HospNum", hospNum);
        window.setProperty("AdmissionNumber", admission);
        window.show();
    }
    // The column name is spliced into the SQL text while the hospital number is bound. The default
    // reads the first seeded patient.
    QString stored(const QString& column, const QString& hospNum = "H0001") {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM Patient_Data..tbMaster WHERE HospNum = ?")
                        .arg(column),
                    {hospNum})
            .toString();
    }

    const QString kUpdate = "Patient_Data..sp_Pars_Update_Master_File_Info";
    db::Procedure m_update;
    QList<QVariantList> sent;
    ui::ScriptedResponder responder;
    lookup::frmMasterFileRegistration window;
};

// The senior box follows tbPatient2.SeniorCitizen for the admission number, not a column of the
// master row.
TEST_F(MasterFileWindow, LoadsTheAdmissionsPatientByTheFieldRules) {
    db.execute(
        "INSERT INTO Patient_Data..tbPatient2 (IDNum, SeniorCitizen) VALUES ('100001', '1')");
    open("H0001", "100001");
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(window.txtStreet->text(), "12 Rizal St");
    EXPECT_EQ(window.txtTown->text(), "Makati, Metro Manila");
    EXPECT_EQ(window.txtTelNum->text(), " 555-0101");
    EXPECT_EQ(window.txtSSS->text(), " 33-1");
    EXPECT_EQ(window.txtBirthDate->text(), "03/05/1950");
    EXPECT_EQ(window.txtCivilStatus->text(), "MARRIED");
    EXPECT_EQ(window.txtReligion->text(), "ROMAN CATHOLIC");
    EXPECT_EQ(window.txtSpouseName->text(), "MARIA");
    EXPECT_TRUE(window.optMale->isChecked());
    EXPECT_FALSE(window.optFemale->isChecked());
    EXPECT_TRUE(window.chkBlockListed->isChecked());
    EXPECT_TRUE(window.chkSenior->isChecked());
    EXPECT_TRUE(window.cmdSave->isEnabled());
}

// A paste longer than its box's column is kept whole in the box and refused at Save with the
// limit named; nothing is sent. Text as long as the column saves.
TEST_F(MasterFileWindow, APasteLongerThanItsColumnIsRefusedWithTheLimitNamed) {
    // Each case pastes one character more than the column allows, for example 51 for Street. The
    // box keeps all of them, Save shows a single Warning naming the limit, nothing is sent and the
    // window stays open.
    open("H0001", "100001");
    const struct {
        QLineEdit* box;
        const char* told;
        int length;
    } cases[] = {{window.txtStreet, "Street takes at most 50 characters.", 50},
                 {window.txtTelNum, "Tel. No. takes at most 15 characters.", 15},
                 {window.txtOccupation, "Occupation takes at most 30 characters.", 30},
                 {window.txtContactRelation, "Relation takes at most 50 characters.", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        const QString before = c.box->text();
        QApplication::clipboard()->setText(QString(c.length + 1, QChar('7')));
        c.box->setFocus();
        c.box->selectAll();
        QTest::keySequence(c.box, QKeySequence::Paste);
        EXPECT_EQ(c.box->text().size(), c.length + 1);
        // Prompts are cleared per case so each case sees only its own warning.
        responder.clear();
        window.cmdSave->click();
        EXPECT_TRUE(sent.isEmpty());
        EXPECT_EQ(responder.texts(), QStringList{c.told});
        EXPECT_EQ(responder.prompts().last().title, "Warning!");
        EXPECT_TRUE(window.isVisible());
        // The box is restored so only one box is over its limit when the next case saves.
        c.box->setText(before);
    }
    // The blocklist box is unchecked because the seeded status checks it, and a checked box would
    // ask the Verification question before sending.
    window.txtOccupation->setText(QString(30, QChar('N')));
    window.chkBlockListed->setChecked(false);
    window.cmdSave->click();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(stored("Occupation"), QString(30, QChar('N')));
}

// The second showing switches to H0002, who has no address, so town reads ", ". The save goes to
// H0002 and leaves H0001's stored street untouched.
TEST_F(MasterFileWindow, AVisitLoadsTheSameWayAndANewShowingLoadsTheOtherPatient) {
    open("H0001", "100001");
    open("H0002", "OPD0007");
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(window.txtStreet->text(), "");
    EXPECT_EQ(window.txtTown->text(), ", ");
    EXPECT_TRUE(window.optFemale->isChecked());
    EXPECT_FALSE(window.chkBlockListed->isChecked());
    EXPECT_FALSE(window.chkSenior->isChecked());
    EXPECT_EQ(window.txtCivilStatus->text(), "");
    window.txtOccupation->setText("NURSE");
    window.cmdSave->click();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][0], "H0002");
    EXPECT_EQ(stored("Occupation", "H0002"), "NURSE");
    EXPECT_EQ(stored("HouseStreet"), " 12 Rizal St ");
}

// An admission number with no record shows an Information prompt, leaves the fields empty and
// disables Save. Calling the handler directly still sends nothing, so the guard does not rest only
// on the disabled button.
TEST_F(MasterFileWindow, NotFoundSavesNothingOverThePatient) {
    open("H0001", "999999");
    EXPECT_EQ(responder.texts(), QStringList{"Patient Record is not found in the Master File."});
    EXPECT_EQ(responder.prompts()[0].title, "Information");
    EXPECT_EQ(window.txtStreet->text(), "");
    EXPECT_FALSE(window.cmdSave->isEnabled());
    window.cmdSave_Click();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(stored("HouseStreet"), " 12 Rizal St ");
    // The same window shown for a patient that opens.
    open("H0001", "100001");
    EXPECT_TRUE(window.cmdSave->isEnabled());
    EXPECT_EQ(window.txtStreet->text(), "12 Rizal St");
}

TEST_F(MasterFileWindow, TheSameNumbersAgainKeepTheClerksEdits) {
    open("H0001", "100001");
    window.txtStreet->setText("EDITED");
    open("H0001", "100001");
    EXPECT_EQ(window.txtStreet->text(), "EDITED");
}

// The expected outcome of one save, with the birth date and status values expected at arguments 5
// and 9 when a send happens.
struct SaveCase {
    const char* name;
    QString birthDate;
    bool blocklisted;
    std::optional<ui::Answer> answer; // the blocklist question
    bool sends;
    QString sentBirthDate, sentStatus;
    QString message; // the last message shown
};

class MasterFileSave : public MasterFileWindow, public ::testing::WithParamInterface<SaveCase> {};

// The barangay captain's spaces and the spouse name's apostrophe must reach the procedure and the
// table exactly as typed.
TEST_P(MasterFileSave, ChecksThenSendsAsTyped) {
    const SaveCase& c = GetParam();
    open("H0001", "100001");
    window.txtBirthDate->setText(c.birthDate);
    window.chkBlockListed->setChecked(c.blocklisted);
    window.txtBarangayCaptain->setText(" Juan ");
    window.txtSpouseName->setText("O'Brien");
    // An empty answer scripts nothing, so a case with that answer must not be asked a question.
    if (c.answer)
        responder.answer(*c.answer);
    window.cmdSave->click();
    ASSERT_EQ(sent.size(), c.sends ? 1 : 0);
    const QList<ui::Prompt> prompts = responder.prompts();
    // A checked blocklist box must be confirmed first, with No as the default button.
    if (c.blocklisted) {
        ASSERT_FALSE(prompts.isEmpty());
        EXPECT_EQ(prompts[0].title, "Verification");
        EXPECT_EQ(prompts[0].text, "This patient was marked as BLOCKLISTED.\nIs this correct?");
        EXPECT_EQ(prompts[0].defaultButton, ui::Answer::No);
    } else {
        for (const ui::Prompt& p : prompts)
            EXPECT_NE(p.title, "Verification");
    }
    // For a denied blocklist the question is the last prompt, so no message follows it.
    EXPECT_EQ(prompts.isEmpty() ? QString() : prompts.last().text, c.message);
    EXPECT_EQ(window.isVisible(), !c.sends);
    if (!c.sends)
        return;
    const QVariantList& args = sent[0];
    // The update takes 27 arguments in a fixed order: 0 is the hospital number, 3 the zip code, 5
    // the birth date, 8 the barangay captain, 9 the status and 10 the spouse name. Both 21 and 26
    // carry the seeded employer number.
    ASSERT_EQ(args.size(), 27);
    EXPECT_EQ(args[0], "H0001");
    EXPECT_EQ(args[3], "1200");
    EXPECT_EQ(args[5], c.sentBirthDate);
    EXPECT_EQ(args[8], " Juan ");
    EXPECT_EQ(args[9], c.sentStatus);
    EXPECT_EQ(args[10], "O'Brien");
    EXPECT_EQ(args[21], "555");
    EXPECT_EQ(args[26], "555");
    EXPECT_EQ(stored("BarangayCaptain"), " Juan ");
    EXPECT_EQ(stored("SpouseName"), "O'Brien");
    EXPECT_EQ(stored("PatientStatus"), c.sentStatus);
}

// Both date forms are sent as 03/05/1950 and an empty date is sent empty. February 30 stops the
// save with a message. A confirmed blocklist sends status "B", and an unchecked box sends an empty
// status.
INSTANTIATE_TEST_SUITE_P(
    Cases, MasterFileSave,
    ::testing::Values(
        SaveCase{"USDate", "3/5/1950", false, {}, true, "03/05/1950", "", "Record was updated."},
        SaveCase{"IsoDate", "1950-03-05", false, {}, true, "03/05/1950", "", "Record was updated."},
        SaveCase{"NoDate", "", false, {}, true, "", "", "Record was updated."},
        SaveCase{"NoSuchDay", "02/30/1950", false, {}, false, "", "", "Birth date is invalid."},
        SaveCase{"BlocklistConfirmed", "", true, ui::Answer::Yes, true, "", "B",
                 "Record was updated."},
        SaveCase{"BlocklistDenied", "", true, ui::Answer::No, false, "", "",
                 "This patient was marked as BLOCKLISTED.\nIs this correct?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The modal handler picks the only row the pick list shows for "Quezon" and presses OK. The town
// then reads "Quezon City, " and the save sends that row's zip code, 1100, in place of the seeded
// 1200.
TEST_F(MasterFileWindow, APickedTownSendsItsZipAndAPickedReligionIsNotSent) {
    open("H0001", "100001");
    window.chkBlockListed->setChecked(false);
    responder.onModal([](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>("lvwList");
        EXPECT_EQ(list->topLevelItemCount(), 1);
        list->setCurrentItem(list->topLevelItem(0));
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return dialog.result();
    });
    window.txtTown->setText("Quezon");
    window.cmdZipcodeHelp->click();
    EXPECT_EQ(window.txtTown->text(), "Quezon City, ");
    window.cmdSave->click();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][3], "1100");
    // The religion column keeps its seeded code after the save.
    EXPECT_EQ(stored("Religion"), "RC");
}

} // namespace

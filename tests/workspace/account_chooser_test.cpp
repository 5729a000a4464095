#include "workspace/account_chooser.h"
#include "workspace/admission_state.h"
#include "workspace/guarantor_slot_boxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class AccountList : public ::testing::Test {
protected:
    void fillSlots() {
        const std::pair<int, const char*> filled[] = {
            {3, "PERSONAL"}, {0, " ACME "}, {1, ""}, {2, "BETA"}};
        for (const auto& [slot, name] : filled) {
            boxes.txtCompany(slot)->setText(QString::fromLatin1(name));
            boxes.txtAccountTransfer(slot)->setText(QStringLiteral("ACC%1").arg(slot));
        }
    }
    void pick(const QString& entry) {
        combo.setCurrentText(entry);
        chooser.cboAccount_Click();
    }

    QWidget parent;
    QComboBox combo{&parent};
    workspace::AdmissionState state;
    workspace::GuarantorSlotBoxes boxes{
        workspace::slotLayout({workspace::Generation::First, workspace::PatientKind::InPatient}),
        &parent};
    workspace::AccountChooser chooser{combo, boxes, state};
};

TEST_F(AccountList, ListsThePrimaryThenTheOtherNamesTrimmed) {
    fillSlots();
    chooser.LoadAccountList(true);
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    EXPECT_EQ(entries, (QStringList{"PERSONAL", "ACME", "BETA"}));
    EXPECT_FALSE(combo.isHidden());
}

TEST_F(AccountList, PickingAnEntryTakesItsSlotsAccount) {
    fillSlots();
    chooser.LoadAccountList(true);
    chooser.cboAccount_Click();
    EXPECT_EQ(state.SelectedAccount, QStringLiteral("ACC3"));
    pick(QStringLiteral("BETA"));
    EXPECT_EQ(state.SelectedAccount, QStringLiteral("ACC2"));
    // Listed trimmed, matched trimmed: the blanks around a name do not lose the pick.
    pick(QStringLiteral("ACME"));
    EXPECT_EQ(state.SelectedAccount, QStringLiteral("ACC0"));
}

TEST_F(AccountList, NotMultipleOnAFreshWindowSelectsThePrimaryAccount) {
    fillSlots();
    chooser.LoadAccountList(false);
    chooser.cboAccount_Click();
    EXPECT_TRUE(combo.isHidden());
    EXPECT_EQ(state.SelectedAccount, QStringLiteral("ACC3"));
}

class SecondInPatientAccountList : public ::testing::Test {
protected:
    void SetUp() override {
        const std::pair<int, const char*> filled[] = {
            {13, "PERSONAL"}, {0, " ACME "}, {3, "BETA"}, {7, "GAMMA"}, {2, "DELTA"}, {4, "DELTA"}};
        for (const auto& [slot, name] : filled) {
            boxes.txtCompany(slot)->setText(QString::fromLatin1(name));
            boxes.txtAccountTransfer(slot)->setText(QStringLiteral("ACC%1").arg(slot));
        }
    }
    void pick(const QString& entry) {
        combo.setCurrentText(entry);
        chooser.cboAccount_Click();
    }

    QWidget parent;
    QComboBox combo{&parent};
    workspace::AdmissionState state;
    workspace::GuarantorSlotBoxes boxes{
        workspace::slotLayout({workspace::Generation::Second, workspace::PatientKind::InPatient}),
        &parent};
    workspace::AccountChooser chooser{combo, boxes, state};
};

TEST_F(SecondInPatientAccountList, EverySlotIsListedAndPicked) {
    chooser.LoadAccountList(true);
    chooser.cboAccount_Click();
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    EXPECT_EQ(entries, (QStringList{"PERSONAL", "ACME", "DELTA", "BETA", "DELTA", "GAMMA"}));
    EXPECT_EQ(state.SelectedAccount, QStringLiteral("ACC13"));
    const std::pair<const char*, const char*> picks[] = {
        {"ACME", "ACC0"}, {"BETA", "ACC3"}, {"GAMMA", "ACC7"}, {"DELTA", "ACC2"}};
    for (const auto& [entry, account] : picks) {
        pick(QString::fromLatin1(entry));
        EXPECT_EQ(state.SelectedAccount, QString::fromLatin1(account)) << entry;
    }
}

TEST_F(SecondInPatientAccountList, NotMultipleOnAFreshWindowSelectsSlotThirteen) {
    chooser.LoadAccountList(false);
    chooser.cboAccount_Click();
    EXPECT_TRUE(combo.isHidden());
    EXPECT_EQ(state.SelectedAccount, QStringLiteral("ACC13"));
}

} // namespace

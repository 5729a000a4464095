/*
 * Tests the account chooser, which fills a combo box from the company names in the guarantor slot
 * boxes of an in-patient workspace and, on a click, stores the chosen slot's account number in the
 * admission state. The fixture builds the boxes for one generation and fills chosen slots with a
 * name and an account text. It then drives the chooser through the combo box, so each expected
 * account shows which slot it came from.
 */
#include "workspace/account_chooser.h"
#include "workspace/admission_state.h"
#include "workspace/guarantor_slot_boxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The account list over the slot boxes of one generation of the in-patient workspace.
class ChooserOver : public ::testing::Test {
protected:
    // The slot layout, and with it which slot is listed first, depends on the generation that each
    // derived fixture passes in.
    explicit ChooserOver(workspace::Generation generation)
        : boxes(workspace::slotLayout({generation, workspace::PatientKind::InPatient}), &parent) {}

    void fill(std::initializer_list<std::pair<int, const char*>> filled) {
        for (const auto& [slot, name] : filled) {
            boxes.txtCompany(slot)->setText(QString::fromLatin1(name));
            // Slot 3 gets ACC3, so an expected account shows which slot a pick resolved to.
            boxes.txtAccountTransfer(slot)->setText(QStringLiteral("ACC%1").arg(slot));
        }
    }
    void pick(const QString& entry) {
        combo.setCurrentText(entry);
        chooser.cboAccount_Click();
    }
    QStringList entries() const {
        QStringList list;
        for (int i = 0; i < combo.count(); ++i)
            list << combo.itemText(i);
        return list;
    }

    QWidget parent;
    QComboBox combo{&parent};
    workspace::AdmissionState state;
    workspace::GuarantorSlotBoxes boxes;
    // Declared last because members are built in declaration order, and the chooser holds the
    // combo box, boxes and state, which must already exist.
    workspace::AccountChooser chooser{combo, boxes, state};
};

class AccountList : public ChooserOver {
protected:
    AccountList() : ChooserOver(workspace::Generation::First) {}
    // Slot 1's empty name tests skipping and slot 0's padded name tests trimming; slot 3 is listed
    // first in this generation.
    void fillSlots() { fill({{3, "PERSONAL"}, {0, " ACME "}, {1, ""}, {2, "BETA"}}); }
};

TEST_F(AccountList, ListsThePrimaryThenTheOtherNamesTrimmed) {
    fillSlots();
    chooser.LoadAccountList(true);
    EXPECT_EQ(entries(), (QStringList{"PERSONAL", "ACME", "BETA"}));
    EXPECT_FALSE(combo.isHidden());
}

TEST_F(AccountList, PickingAnEntryTakesItsSlotsAccount) {
    fillSlots();
    chooser.LoadAccountList(true);
    // With no pick made, the click takes the combo box's current entry, which is the first one,
    // slot 3.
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

class SecondInPatientAccountList : public ChooserOver {
protected:
    SecondInPatientAccountList() : ChooserOver(workspace::Generation::Second) {}
    void SetUp() override {
        fill({{13, "PERSONAL"}, {0, " ACME "}, {3, "BETA"}, {7, "GAMMA"}, {2, "DELTA"}, {4, "DELTA"}});
    }
};

TEST_F(SecondInPatientAccountList, EverySlotIsListedAndPicked) {
    chooser.LoadAccountList(true);
    chooser.cboAccount_Click();
    // After slot 13 the names follow in rising slot order, and a repeated name is listed once for
    // each slot that holds it.
    EXPECT_EQ(entries(), (QStringList{"PERSONAL", "ACME", "DELTA", "BETA", "DELTA", "GAMMA"}));
    EXPECT_EQ(state.SelectedAccount, QStringLiteral("ACC13"));
    // DELTA, held by slots 2 and 4, resolves to the lower slot.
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

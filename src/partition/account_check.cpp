/*
 * Checks the secondary-account box of the partition dialogs. The constructor installs a default
 * company search over the billing component and an event filter on the account box; leaving the
 * box runs validate and passes the outcome to the dialog's handler. The shared
 * app::gAccountSearched flag links build and validate: build sets it so that validate searches
 * with an empty text, and validate clears it after any search.
 */
#include "partition/account_check.h"

#include "app/application_title.h"
#include "app/lookups.h"
#include "app/program_state.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>

namespace partition {

AccountCheck::AccountCheck(QLineEdit* account, QLineEdit* company, QObject* parent)
    : QObject(parent), m_account(account), m_company(company) {
    // The default search copies the code and name from the billing component's search object only
    // when SearchCompany succeeds.
    m_search = [](const QString& text, QString& code, QString& name) {
        auto& search = app::gBilling->clsSearch;
        if (!search.SearchCompany(text))
            return false;
        code = search.CompanyCode;
        name = search.CompanyName;
        return true;
    };
    m_account->installEventFilter(this);
}

bool AccountCheck::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_account && event->type() == QEvent::FocusOut) {
        // Focus lost to another window or to a popup does not run the check, so a message box or
        // list taking the focus does not trigger it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // An empty box names no account to check, unless the search button asked for the list.
        const bool nothingToCheck = m_account->text().trimmed().isEmpty() && !app::gAccountSearched;
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !nothingToCheck)
            ui::guarded([this] {
                const Outcome outcome = validate();
                if (m_onChecked)
                    m_onChecked(outcome);
            });
    }
    // The event always goes on to the base filter; focus-out is never swallowed.
    return QObject::eventFilter(watched, event);
}

AccountCheck::Outcome AccountCheck::validate() {
    // A numeric text returns before any search and before the searched flag is cleared, so the
    // flag stays as it was.
    if (base::isNumeric(m_account->text()))
        return Outcome::Numeric;
    QString code, name;
    const bool found =
        m_search(app::gAccountSearched ? QString() : m_account->text(), code, name);
    Outcome outcome = Outcome::Found;
    if (found) {
        // The found code replaces whatever was typed, and the company name fills the second box.
        m_account->setText(code);
        m_company->setText(name);
        // The status check uses the code just written into the box, not the original text.
        if (!app::CheckAccountStatus(m_account->text())) {
            ui::message(QStringLiteral("Message"),
                        QStringLiteral("Transfer to an INACTIVE ACCOUNT is not allowed."),
                        ui::Icon::Information);
            m_account->clear();
            m_company->clear();
            m_account->setFocus();
            outcome = Outcome::Inactive;
        }
    } else {
        m_account->clear();
        m_company->clear();
        ui::message(app::applicationTitle(), QStringLiteral("Account Code does not exist..."),
                    ui::Icon::Critical);
        m_account->setFocus();
        outcome = Outcome::NotFound;
    }
    // The flag is reset after Found, Inactive and NotFound alike.
    app::gAccountSearched = false;
    return outcome;
}

AccountCheck::Outcome AccountCheck::build() {
    // Setting the flag first makes validate search with an empty text, which opens the full list.
    app::gAccountSearched = true;
    m_account->setFocus();
    return validate();
}

void AccountCheck::multipleCompanyClicked(QGroupBox* frame, bool ticked, bool proposePatient,
                                          const QString& primaryAccount,
                                          const QString& hospNumber, QLineEdit* account,
                                          QLineEdit* company) {
    frame->setEnabled(ticked);
    // Unticking only disables the frame and leaves the boxes' contents untouched.
    if (!ticked || !proposePatient)
        return;
    // Proposes the patient only when the trimmed primary account differs from the hospital number
    // and the secondary box is empty. For example, a primary of "H1 " with hospital number "H1"
    // proposes nothing.
    if (primaryAccount.trimmed() != hospNumber && account->text().isEmpty()) {
        account->setText(hospNumber);
        company->setText(QStringLiteral("PERSONAL"));
    }
}

} // namespace partition

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QGroupBox;
class QLineEdit;

namespace partition {

// The secondary-account box of the partition dialogs: a typed or searched company code is
// looked up and must be active. Leaving the box runs the check (not on an empty box: the
// secondary account is optional); the dialog acts on the outcome.
class AccountCheck : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Numeric, Found, Inactive, NotFound };
    // (text) → found, with the company's code and name.
    using Search = std::function<bool(const QString& text, QString& code, QString& name)>;

    AccountCheck(QLineEdit* account, QLineEdit* company, QObject* parent = nullptr);

    // The billing component's company search unless a test sets another.
    void setSearch(Search search) { m_search = std::move(search); }
    // Called after every check that ran on leaving the box.
    void setOnChecked(std::function<void(Outcome)> handler) { m_onChecked = std::move(handler); }

    // A numeric code is kept as typed; anything else is searched (with an empty text after the
    // search button), refused when unknown or inactive. Clears the searched flag after a search.
    Outcome validate();
    // The search button: search with an empty text.
    Outcome build();

    // Multiple Company: the secondary frame follows the box; when asked, an empty secondary
    // account becomes the patient's own ("PERSONAL") unless the primary account already is.
    static void multipleCompanyClicked(QGroupBox* frame, bool ticked, bool proposePatient,
                                       const QString& primaryAccount, const QString& hospNumber,
                                       QLineEdit* account, QLineEdit* company);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_account;
    QLineEdit* m_company;
    Search m_search;
    std::function<void(Outcome)> m_onChecked;
};

} // namespace partition

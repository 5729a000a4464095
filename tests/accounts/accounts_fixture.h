#pragma once

#include "program_session.h"
#include "ui/scripted_responder.h"

#include <QStringList>
#include <QTemporaryDir>

class QDialog;

// User 1001 logged in with the program's components, the report service on the shipped
// templates, the refund number series set up, a doctor taxed at 10 %, two admissions of the
// company account C0002 (one overpaid by 1,250.00: 100001) and two deposits of that company.
class AccountsTest : public testkit::ProgramSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scripts the next modal report viewer: keeps its caption and lines ("Item: Detail").
    void capturePrint();
    // Scripts the next code-search list to choose its first entry.
    void pickFirst();
    int count(const QString& sql);
    QStringList messages() const;

    ui::ScriptedResponder responder;
    QTemporaryDir reportFolder;
    QString printedCaption;
    QStringList printed;      // "first cell: second cell" of each data line
    QStringList printedItems; // testkit::itemLines of the printout
    int prints = 0;
};

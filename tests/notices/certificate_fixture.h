#pragma once

#include "program_session.h"
#include "report/rendered_report.h"
#include "ui/scripted_responder.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

class QDialog;

// User 1001 logged in, the report service on the shipped templates, the hospital's
// administrator known, and two admitted patients (one in room 201) and a discharged one.
class CertificateTest : public testkit::ProgramSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saves a procedure certificate through the store and returns its number.
    QString saveProcedure(const QString& lastName, const QString& amount = QStringLiteral("100"),
                          int kind = 1, const QString& number = QStringLiteral("0"));
    QString saveRoom(const QString& idNum, const QString& number = QStringLiteral("0"));
    QString saveDrug(const QString& idNum, const QString& drug,
                     const QString& number = QStringLiteral("0"));

    // Scripts the next modal viewer: keeps its caption and printed lines ("Item: Detail").
    void capturePrint();

    ui::ScriptedResponder responder;
    QTemporaryDir reportFolder;
    QString printedCaption;
    QStringList printed;
    QStringList printedSubreport;
    int prints = 0;
};

inline const QDateTime kIssued(QDate(2023, 3, 5), QTime(0, 0));

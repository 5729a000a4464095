#pragma once

#include "soa/statement_inputs.h"

#include <QString>
#include <QVariantList>

// The visit's own patient reports and the values its menu entries hand to their templates,
// free of the window: they read the visit as its statements do, and the clerk.
namespace outpatient {

QVariantList cashBasisNoticeValues(const soa::StatementInputs& in, const QString& sentDate);
QVariantList estimatedPhicValues(const soa::StatementInputs& in, const soa::StatementUser& user);
QVariantList hmoItemizedValues(const soa::StatementInputs& in, const soa::StatementUser& user);

// The visit's own patient reports (the others are the statements' launchers): each opens its
// template with the visit's values and shows it.
void printCashBasisNotice(const soa::StatementInputs& in);
void printListOfDailyCensus();
// The summarized statement with the estimated PHIC benefit, its data filled first.
void printEstimatedPhicStatement(const soa::StatementInputs& in, const soa::StatementUser& user);
// The HMO statement of the account the per-item partition chose.
void printHmoItemized(const soa::StatementInputs& in, const soa::StatementUser& user);

// Starts the workstation's calculator without waiting for it; says so when there is none.
void startCalculator();

} // namespace outpatient

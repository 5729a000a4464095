#pragma once

#include <QString>

namespace db {
class Connection;
}

// The senior-citizen checks and the two patient records the discount window writes at once.
namespace discounts {

// The patient of the admission (numeric `idNumText`) or visit is 60 or older; no birth date
// or no row fails.
bool IsSeniorCitizenAge(db::Connection& c, const QString& idNumText);
bool IsSeniorCitizenFlagged(db::Connection& c, const QString& idNum);
// "" when the patient has none.
QString ReadSeniorCitizenID(db::Connection& c, const QString& hospNum);
// The admission's or visit's senior-citizen flag, "1" or "0", in its second record
// (Patient_Data..tbPatient2), which is made when there is none yet.
void WriteSeniorCitizenFlag(db::Connection& c, const QString& idNum, bool ticked);
// Stores the ID as typed; a blank ID writes nothing.
void WriteSeniorCitizenID(db::Connection& c, const QString& hospNum, const QString& typed);

} // namespace discounts

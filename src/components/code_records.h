#pragma once

#include "base/money.h"

#include <QString>

namespace components {

// The entries the code search hands back, one record type per list kind; field names are the
// ones the windows read.

struct AddressRecordType {
    QString ResultCode;
    QString Town;
    QString Province;
};

struct DoctorRecordType {
    QString ResultCode;
    QString LastName;
    QString FirstName;
};

struct ReligionRecordType {
    QString ResultCode;
    QString Religion;
};

struct CompanyRecordType {
    QString AccountNumber;
    QString CompanyName;
};

struct NationalityRecordType {
    QString ResultCode;
    QString Nationality;
};

struct StationRecordType {
    QString ResultCode;
};

struct CivilStatusType {
    QString ResultCode;
};

struct CivilStatusRecordType {
    QString CivilStatus;
};

// An examination or other-revenue item: its code and one price per room class A to H.
struct RatedItem {
    QString ResultCode;
    base::Money RateA;
    base::Money RateB;
    base::Money RateC;
    base::Money RateD;
    base::Money RateE;
    base::Money RateF;
    base::Money RateG;
    base::Money RateH;
};

struct AudioExamRecordType : RatedItem {
    QString AudioExam;
};
struct CTExamRecordType : RatedItem {
    QString CTExam;
};
struct HSExamRecordType : RatedItem {
    QString HSExam;
};
struct LABExamRecordType : RatedItem {
    QString LABEXAM;
};
struct NuclearExamRecordType : RatedItem {
    QString NuclearExam;
};
struct PTExamRecordType : RatedItem {
    QString PTExam;
};
struct RTSExamRecordType : RatedItem {
    QString RTSExam;
};
struct UltraSoundRecordType : RatedItem {
    QString ultraExam;
};
struct XRayExamRecordType : RatedItem {
    QString XRayExam;
};
struct OtherRevenueRecordType : RatedItem {
    QString OtherRevenue;
};

} // namespace components

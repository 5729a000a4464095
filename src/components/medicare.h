#pragma once

#include "base/money.h"
#include "components/connected_component.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <array>

namespace components {

// The bill's actual charges per PHIC category, as the estimate reads them.
class MedicareActualCharges {
public:
    void PrepareActualCharges(const QString& idNum, const QString& employeeCode);
    // False when the bill has no posted line; the amounts are then not to be read.
    bool LoadActualCharges(const QString& idNum, const QString& employeeCode, int inOrOut);

    double ActualRoomBoard = 0;
    double ActualDrug = 0;
    double ActualOthers = 0;
    double ActualOR = 0;
    // The hospital discounts on each category: room and board, drugs, others, OR.
    std::array<base::Money, 4> Discounts{};

private:
    friend class clsMedicare;
    db::Connection* m_connection = nullptr;
};

// The estimate saved for a bill.
class MedicareEstimate {
public:
    bool LoadEstimate(const QString& idNum);

    base::Money MedRoomBoard, MedDrug, MedOthers, MedOR;
    base::Money PatRoomBoard, PatDrug, PatOthers, PatOR;

private:
    friend class clsMedicare;
    db::Connection* m_connection = nullptr;
};

// PHIC benefit amounts and limits.
class clsMedicare : public ConnectedComponent {
public:
    MedicareActualCharges& ActualCharges();
    // A fresh saved-estimate object for each use.
    MedicareEstimate Estimate() const;

private:
    MedicareActualCharges m_actual;
};

struct MedicareTypeEntry {
    int TypeCode = 0;
    QString TypeDescription;
};

struct MedicareRateSet {
    double RoomBoardRate = 0; // per day of confinement
    double DrugLimit = 0;
    double OthersLimit = 0;
};

struct ORLimitEntry {
    double ORLimit = 0;
};

// PHIC case types and their rate sets.
class MedType : public ConnectedComponent {
public:
    // In code order, so that position n holds code n.
    QVector<MedicareTypeEntry> MedicareTypes() const;
    // The rate sets, operating-room limits and allowances become those of the type; false (and
    // nothing changed) when there is no such type.
    bool SelectType(const QString& typeCode);
    // The surgeon's allowance of the selected type for case type "A" to "D"; 0 when none is
    // configured.
    double SurgeonAllowance(const QString& caseType) const;

    MedicareRateSet OrdinaryRates, IntensiveRates, CatastrophicRates;
    // Case types A, B, C, D in that order, up to the first without a limit.
    QVector<ORLimitEntry> ORLimits;

private:
    QHash<QString, double> m_surgeonAllowance;
};

// Doctors' data for the PHIC estimate.
class Doctor : public ConnectedComponent {
public:
    // An empty code finds nobody.
    bool FindDoctor(const QString& code);

    QString FoundDoctorCode;
    QString FoundDoctorName; // "Last, First Middle"
};

} // namespace components

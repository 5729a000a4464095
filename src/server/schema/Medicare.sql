-- Medicare database: the PhilHealth benefit tables.

-- PHIC's share of each doctor's professional fee on a bill.
CREATE TABLE tbMedicarePF (
    IDNum      TEXT NOT NULL,
    DoctorCode TEXT NOT NULL,
    Amount     NUMERIC DEFAULT 0,
    PRIMARY KEY (IDNum, DoctorCode)
);

-- PHIC's share of each department's charges on a bill.
CREATE TABLE tbMedicareCharges (
    IDNum     TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    Amount    NUMERIC DEFAULT 0,
    PRIMARY KEY (IDNum, RevenueID)
);

-- The PHIC membership type recorded for an admission.
CREATE TABLE tbMedicareMembership (
    IDNum        TEXT PRIMARY KEY,
    MedicareType TEXT
);

-- Claim form 1 records, and the quality-objective record with the user who submitted form 1.
CREATE TABLE tbMedForm1 (
    IDNum TEXT PRIMARY KEY
);
CREATE TABLE tbQualityObjective (
    IDNum       TEXT PRIMARY KEY,
    Form1UserID TEXT
);

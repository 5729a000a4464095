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
    MedicareType TEXT,
    MemAddress   TEXT -- the member's address as the PHIC statements print it
);

-- Claim form 1 records, and the quality-objective record with the user who submitted form 1.
CREATE TABLE tbMedForm1 (
    IDNum TEXT PRIMARY KEY
);
CREATE TABLE tbQualityObjective (
    IDNum       TEXT PRIMARY KEY,
    Form1UserID TEXT
);

-- The PHIC estimate: medicare types in list order (code 1, 2, ...), their limits per case type
-- (Category A to D; ORLimit and SurgeonAllowance per case type), the member's case type ("O",
-- "I", "C", "D") and the bill's case-type record ("A" to "D"), and each doctor's kind on a bill.
CREATE TABLE tbMedicareTypes (
    TypeCode        INTEGER PRIMARY KEY,
    TypeDescription TEXT NOT NULL
);
CREATE TABLE tbMedRates (
    Category         TEXT NOT NULL,
    Type             TEXT NOT NULL,
    RoomAndBoard     NUMERIC DEFAULT 0,
    Drugs            NUMERIC DEFAULT 0,
    Others           NUMERIC DEFAULT 0,
    ORLimit          NUMERIC,
    SurgeonAllowance NUMERIC,
    PRIMARY KEY (Category, Type)
);
CREATE TABLE tbMedicareMemberCaseType (
    IDNum    TEXT PRIMARY KEY,
    CaseType TEXT
);
CREATE TABLE tbMedicareBillCaseType (
    IDNum    TEXT PRIMARY KEY,
    CaseType TEXT
);
CREATE TABLE tbMedicareDoctorType (
    IDNum      TEXT NOT NULL,
    DoctorCode TEXT NOT NULL,
    DocType    TEXT,
    PRIMARY KEY (IDNum, DoctorCode)
);

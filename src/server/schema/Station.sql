-- Station database: what the nursing stations send to billing.

CREATE TABLE TBNURSEDISCHARGENOTICE (
    IDNum      TEXT PRIMARY KEY,
    Status     TEXT,
    NoticeDate TEXT,
    -- The nurse's discharge order and the bill processing sheet; 'P' once the sheet printed.
    RecordStatus     TEXT,
    OrderedDate      TEXT,
    BilledDate       TEXT,
    BillUpTo         TEXT,
    HourlyRate       NUMERIC,
    UpdBillUpToClerk TEXT,
    Remarks          TEXT,
    nurse            TEXT,
    MedicalFees      TEXT,
    FinalDiagnosis   TEXT,
    Procedures       TEXT,
    OperationDate    TEXT,
    HBPSRevokedBy    TEXT,
    HBPSRevokedDate  TEXT,
    BillingStartTime TEXT
);

-- Requests of the nursing stations; Status 'C' once a department charged it, 'X' once
-- cancelled, anything else while pending.
CREATE TABLE tbNurseCommunicationFile (
    RequestID   INTEGER PRIMARY KEY,
    IDNum       TEXT NOT NULL,
    RevenueID   TEXT,
    ItemID      TEXT,
    Quantity    REAL DEFAULT 1,
    RequestDate TEXT,
    Status      TEXT
);
CREATE INDEX ixNurseCommunicationFileIDNum ON tbNurseCommunicationFile (IDNum);

-- Discounts: the problem codes of an admission; AllowSeparateClaim 1 splits its discount.
CREATE TABLE tbPatientProblem (
    PPCode             TEXT NOT NULL,
    IDNum              TEXT NOT NULL,
    AllowSeparateClaim INTEGER DEFAULT 0,
    PRIMARY KEY (IDNum, PPCode)
);

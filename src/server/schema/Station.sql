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
    BillingStartTime TEXT,
    -- When each department cleared the patient; NULL while it has not.
    XRClearDate TEXT,
    USClearDate TEXT,
    CTClearDate TEXT,
    PAClearDate TEXT,
    PTClearDate TEXT,
    LBClearDate TEXT,
    CSClearDate TEXT,
    DTClearDate TEXT,
    NUClearDate TEXT,
    CancerClearDate TEXT,
    ORClearDate TEXT,
    HSClearDate TEXT,
    NICClearDate TEXT,
    DRClearDate TEXT,
    AUClearDate TEXT,
    DIClearDate TEXT,
    PHClearDate TEXT,
    ICClearDate TEXT,
    ERClearDate TEXT,
    ELClearDate TEXT,
    MMClearDate TEXT,
    EYClearDate TEXT,
    RTClearDate TEXT,
    CCUClearDate TEXT,
    LRClearDate TEXT,
    CEClearDate TEXT,
    AllCleared       INTEGER DEFAULT 0,
    ClearedBy        TEXT,
    HBPSPrintDate    TEXT,
    HBPSPrintedBy    TEXT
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

-- Billing database. Tables are written unqualified; the loader places them in Billing.
-- Tables and columns may be added here at any time: an existing data folder gains them on open.

-- Feature switches; the Activate... columns are added by the start-up when missing.
CREATE TABLE tbHospitalInfo (
    HospitalInfoID INTEGER PRIMARY KEY
);

CREATE TABLE tbBilling_UserLogin (
    LogSequence INTEGER PRIMARY KEY,
    EmployeeID  TEXT,
    LoginDate   TEXT,
    LogOutDate  TEXT,
    Remarks     TEXT
);
CREATE INDEX ixUserLoginOpen ON tbBilling_UserLogin (EmployeeID, LogOutDate);

-- The users the login dialog checks; passwords only as Argon2id hashes.
CREATE TABLE tbBilling_Users (
    EmployeeID          TEXT PRIMARY KEY,
    LastName            TEXT,
    FirstName           TEXT,
    MiddleName          TEXT,
    EmployeeName        TEXT,
    Position            TEXT,
    DepartmentCode      TEXT,
    UserRights          TEXT,
    PasswordHash        TEXT,
    CanOpenUserSettings INTEGER DEFAULT 0,
    AccessCode          TEXT
);

CREATE TABLE tbFinancialUserSettings (
    UserID            TEXT NOT NULL,
    FormType          TEXT NOT NULL,
    Verify            INTEGER DEFAULT 0,
    Reports           INTEGER DEFAULT 0,
    BuildFile         INTEGER DEFAULT 0,
    Consolidate       INTEGER DEFAULT 0,
    PartitionAccount  INTEGER DEFAULT 0,
    ClearanceOverride INTEGER DEFAULT 0,
    Discharge         INTEGER DEFAULT 0,
    UpdateAccount     INTEGER DEFAULT 0,
    SOA               INTEGER DEFAULT 0,
    UpdateBill        INTEGER DEFAULT 0,
    AdjustBill        INTEGER DEFAULT 0,
    ClearanceSlip     INTEGER DEFAULT 0,
    HPBS              INTEGER DEFAULT 0,
    RevokeHBPS        INTEGER DEFAULT 0,
    PaymentRequest    INTEGER DEFAULT 0,
    RoomUpgrade       INTEGER DEFAULT 0,
    ComputeDiscount   INTEGER DEFAULT 0,
    RUVComputation    INTEGER DEFAULT 0,
    ResetPartation    INTEGER DEFAULT 0,
    ORCancellation    INTEGER DEFAULT 0,
    Refund            INTEGER DEFAULT 0,
    ComputerizedOR    INTEGER DEFAULT 0,
    ManualOR          INTEGER DEFAULT 0,
    TemporaryOR       INTEGER DEFAULT 0,
    MasterFile        INTEGER DEFAULT 0,
    PatientLedger     INTEGER DEFAULT 0,
    Allocation        INTEGER DEFAULT 0,
    Blocklist         INTEGER DEFAULT 0,
    CIFile            INTEGER DEFAULT 0,
    ManualAR          INTEGER DEFAULT 0,
    RecomputeBill     INTEGER DEFAULT 0,
    PRIMARY KEY (UserID, FormType)
);

-- The auditor's password, compared as typed text by the account-confirmation prompt.
CREATE TABLE tbBillPasswords (
    Auditor TEXT
);

-- An out-patient visit consolidated into an admission, with the reference of the lines the
-- consolidation posted on the admission, so that it can be undone.
CREATE TABLE tbBillConsolidation (
    ConsolidationID   INTEGER PRIMARY KEY,
    IDNum             TEXT NOT NULL,
    OPDIDNum          TEXT NOT NULL,
    HospNum           TEXT,
    RefNum            TEXT,
    Amount            NUMERIC DEFAULT 0,
    UserID            TEXT,
    ConsolidationDate TEXT
);
CREATE INDEX ixConsolidationIDNum ON tbBillConsolidation (IDNum);
CREATE INDEX ixConsolidationOPDIDNum ON tbBillConsolidation (OPDIDNum);

-- Posted lines of in-patient (daily bill) and out-patient accounts.
CREATE TABLE tbBillDailyBill (
    LineID        INTEGER PRIMARY KEY,
    IDNum         TEXT NOT NULL,
    HospNum       TEXT,
    RevenueID     TEXT,
    ItemID        TEXT,
    RefNum        TEXT,
    TransDate     TEXT,
    Quantity      REAL DEFAULT 1,
    Amount        NUMERIC DEFAULT 0,
    DrCr          TEXT,
    RoomID        TEXT,
    ARCode        TEXT,
    RequestDocID  TEXT,
    PackageCode   TEXT,
    DoctorsShare  NUMERIC,
    UserID        TEXT
);
CREATE INDEX ixDailyBillIDNum ON tbBillDailyBill (IDNum);
CREATE INDEX ixDailyBillRefNum ON tbBillDailyBill (RefNum);

CREATE TABLE tbBillOPDailyOut (
    LineID        INTEGER PRIMARY KEY,
    IDNum         TEXT NOT NULL,
    HospNum       TEXT,
    RevenueID     TEXT,
    ItemID        TEXT,
    RefNum        TEXT,
    TransDate     TEXT,
    Quantity      REAL DEFAULT 1,
    Amount        NUMERIC DEFAULT 0,
    DrCr          TEXT,
    RoomID        TEXT,
    ARCode        TEXT,
    RequestDocID  TEXT,
    PackageCode   TEXT,
    DoctorsShare  NUMERIC,
    UserID        TEXT
);
CREATE INDEX ixOPDailyOutIDNum ON tbBillOPDailyOut (IDNum);
CREATE INDEX ixOPDailyOutRefNum ON tbBillOPDailyOut (RefNum);

-- One-row last-number tables of the number series.
CREATE TABLE tbParsLastNumber (
    ControlNum INTEGER
);
CREATE TABLE tbBillChargeSlip (
    LastChargeSlipNumber INTEGER
);
CREATE TABLE tbPARSLastRefNum (
    Refnum INTEGER
);

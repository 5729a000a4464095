-- Patient_Data database: the hospital's settings row, patients, admissions and visits.

CREATE TABLE tbHospitalInfo (
    Company                    TEXT,
    Address1                   TEXT,
    tinno                      TEXT,
    ContactNo                  TEXT,
    MTSServerName              TEXT,
    ReceivablePassword         TEXT,
    OPDPassword                TEXT,
    FinanceOfficer             TEXT,
    HeadBilling                TEXT,
    ClientName                 TEXT,
    Administrator              TEXT,
    isChargeUnusedPackageItems INTEGER DEFAULT 0,
    isHMOItemized              INTEGER DEFAULT 0,
    isHMOTabular               INTEGER DEFAULT 0,
    isLoyaltyCard              INTEGER DEFAULT 0,
    isSOAColumnar              INTEGER DEFAULT 0,
    isAllowBillingEntryPackage INTEGER DEFAULT 0,
    ReportViewerSize           TEXT DEFAULT '100',
    IsAllowBillingNum          INTEGER DEFAULT 0,
    IsAllowPhicExpiration      INTEGER DEFAULT 0,
    IsAllowDiscountRange       INTEGER DEFAULT 0,
    IsAllowSendSMS             INTEGER DEFAULT 0,
    share2                     REAL DEFAULT 0,
    isAllowDiscountPerItem     REAL DEFAULT 0,
    CutOffClearanceTime        TEXT
);

CREATE TABLE tbMaster (
    HospNum         TEXT PRIMARY KEY,
    LastName        TEXT,
    FirstName       TEXT,
    MiddleName      TEXT,
    Sex             TEXT,
    BirthDate       TEXT,
    CivilStatus     TEXT,
    Telephone       TEXT,
    HouseStreet     TEXT,
    Barangay        TEXT,
    ZipCode         TEXT,
    SeniorCitizenID TEXT,
    CellNum         TEXT
);
CREATE INDEX ixMasterName ON tbMaster (LastName, FirstName);
-- The patient list searches names by a prefix typed in any letter case, and reads a page in
-- its own order (the caseless last name, the last name, the first name), which this index
-- keeps: a page reads its own rows, not every patient of a surname. Built-in collation and
-- functions only: an index over a function of the program's own makes the file uncheckable by
-- the standard tools.
CREATE INDEX ixMasterListOrder ON tbMaster (LastName COLLATE NOCASE, LastName,
    (COALESCE(FirstName, '')), HospNum);

CREATE TABLE tbPatient (
    IDNum         TEXT PRIMARY KEY,
    HospNum       TEXT NOT NULL,
    AccountNum    TEXT,
    RoomID        TEXT,
    AdmDate       TEXT,
    DcrDate       TEXT,
    BillingDate   TEXT,
    AttendingDr1  TEXT,
    ControlNum    TEXT,
    isMultiple    INTEGER DEFAULT 0,
    SOAUserName   TEXT,
    isPHIC        INTEGER DEFAULT 0,
    PHICReady     INTEGER DEFAULT 0,
    IsSendSMS     INTEGER DEFAULT 0,
    accountnum1   TEXT,
    accountnumII  TEXT,
    ServiceID     TEXT,
    PatientClass  TEXT,
    Creditline    NUMERIC DEFAULT 0,
    BillingClerk  TEXT,
    DischargeClerk TEXT,
    Remarks       TEXT,
    -- Cost centres that may charge the admission on credit.
    OkeyPH        INTEGER DEFAULT 0,
    okeyct        INTEGER DEFAULT 0,
    okeyhs        INTEGER DEFAULT 0,
    okeylab       INTEGER DEFAULT 0,
    okeynu        INTEGER DEFAULT 0,
    okeypt        INTEGER DEFAULT 0,
    okeycs        INTEGER DEFAULT 0,
    okeyultra     INTEGER DEFAULT 0,
    okeyxray      INTEGER DEFAULT 0,
    okeyau        INTEGER DEFAULT 0,
    okeyrts       INTEGER DEFAULT 0,
    CashBasis     INTEGER DEFAULT 0,
    -- The admission-clearance revocation marker, apart from the account remark.
    ClearanceRemarks TEXT,
    BillingNum    INTEGER,
    -- Who answers for the account.
    GuarantorName     TEXT,
    GuarantorAddress  TEXT,
    GuarantorTelNum   TEXT,
    GuarantorEmployer TEXT,
    EmployerAddress   TEXT
);
CREATE INDEX ixPatientHospNum ON tbPatient (HospNum);
CREATE INDEX ixPatientRoomID ON tbPatient (RoomID);
CREATE INDEX ixPatientAccountNum ON tbPatient (AccountNum);
-- The daily lists of discharges and billed patients read a span of days.
CREATE INDEX ixPatientDcrDate ON tbPatient (DcrDate);
CREATE INDEX ixPatientBillingDate ON tbPatient (BillingDate);
-- The admissions of a period.
CREATE INDEX ixPatientAdmDate ON tbPatient (AdmDate);

CREATE TABLE tbOutPatient (
    IDNum         TEXT PRIMARY KEY,
    HospNum       TEXT NOT NULL,
    AccountNum    TEXT,
    AdmDate       TEXT,
    DcrDate       TEXT,
    ControlNum    TEXT,
    isMultiple    INTEGER DEFAULT 0,
    BillingDate   TEXT,
    DischargedBy  TEXT,
    PHICReady     INTEGER DEFAULT 0,
    CreditLine    NUMERIC DEFAULT 0,
    isPHIC        TEXT,
    SOAUserName   TEXT,
    PackageID     TEXT,
    AdmNum        TEXT,
    AttendingDr1  TEXT,
    ServiceID     TEXT,
    ExpirationDate TEXT,
    -- Who answers for the account.
    GuarantorName     TEXT,
    GuarantorAddress  TEXT,
    GuarantorTelNum   TEXT,
    GuarantorEmployer TEXT,
    EmployerAddress   TEXT
);
CREATE INDEX ixOutPatientHospNum ON tbOutPatient (HospNum);
CREATE INDEX ixOutPatientAccountNum ON tbOutPatient (AccountNum);
CREATE INDEX ixOutPatientDcrDate ON tbOutPatient (DcrDate);
-- Today's visits.
CREATE INDEX ixOutPatientAdmDate ON tbOutPatient (AdmDate);

CREATE TABLE tbPatient2 (
    IDNum         TEXT PRIMARY KEY,
    SeniorCitizen TEXT,
    VIP           INTEGER DEFAULT 0,
    PackageID     TEXT
);

-- Loyalty card holders.
CREATE TABLE tbCardMaster (
    HospNum TEXT PRIMARY KEY
);

-- Account status, closing and clearance.
-- The last in-patient control counter; one row, shared with the out-patient workspace.
CREATE TABLE PxControlNum (
    IPD INTEGER,
    OPD INTEGER
);
-- Billing text messages to patients, kept here instead of being sent.
CREATE TABLE tbSMSOutbox (
    MessageID    INTEGER PRIMARY KEY,
    EmployeeName TEXT,
    CellNum      TEXT,
    EmployeeCode TEXT,
    QueuedDate   TEXT
);

-- Master-file registration: the rest of the patient's record. Nationality and religion hold
-- codes of their lists; PatientStatus 'B' marks a blocklisted patient.
CREATE TABLE tbMaster (
    HospNum             TEXT PRIMARY KEY,
    SSSGSIS             TEXT,
    Nationality         TEXT,
    Religion            TEXT,
    Occupation          TEXT,
    BarangayCaptain     TEXT,
    SpouseName          TEXT,
    SpouseAddress       TEXT,
    SpouseTelNum        TEXT,
    FatherName          TEXT,
    FatherAddress       TEXT,
    FatherTelNum        TEXT,
    MotherName          TEXT,
    MotherAddress       TEXT,
    MotherTelNum        TEXT,
    EmployerName        TEXT,
    EmployerAddress     TEXT,
    EmployerTelNum      TEXT,
    ContactName         TEXT,
    ContactAddress      TEXT,
    ContactTelNum       TEXT,
    ContactRelationship TEXT,
    PatientStatus       TEXT
);

-- An admission's room transfers.
CREATE TABLE tbAdmRoomTransfer (
    TransferID   INTEGER PRIMARY KEY,
    IDNum        TEXT NOT NULL,
    OldRoomID    TEXT,
    NewRoomID    TEXT,
    Transferdate TEXT
);
CREATE INDEX ixAdmRoomTransferIDNum ON tbAdmRoomTransfer (IDNum);

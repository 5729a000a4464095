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
-- The user-log reports read a span of days.
CREATE INDEX ixUserLoginDate ON tbBilling_UserLogin (LoginDate);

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
    -- "Y" or "N": the clerk's answer to "With Doctor's share?" when the line was posted.
    DoctorsShare  TEXT,
    -- The doctor's part of the line's amount, as the OR computation priced it.
    DoctorsFee    NUMERIC,
    UserID        TEXT,
    -- The problem code the line is claimed under (separate PHIC claims).
    PPCode        TEXT,
    -- The paying account the line was posted under, where the posting names one.
    AccountNum    TEXT,
    -- "PK" on the lines a package save posted.
    PackageFlag   TEXT,
    -- A line re-priced after a room transfer: its new amount and the memo of the difference.
    NewAmount     NUMERIC,
    DebitMemo     TEXT
);
CREATE INDEX ixDailyBillIDNum ON tbBillDailyBill (IDNum);
CREATE INDEX ixDailyBillRefNum ON tbBillDailyBill (RefNum);
-- Covers the bill's summaries (per department, per doctor, the receipts) without reading lines.
CREATE INDEX ixDailyBillSummary ON tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Amount);
-- The revenue reports read a span of days of the whole ledger.
CREATE INDEX ixDailyBillTransDate ON tbBillDailyBill (TransDate);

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
    -- "Y" or "N": the clerk's answer to "With Doctor's share?" when the line was posted.
    DoctorsShare  TEXT,
    -- The doctor's part of the line's amount, as the OR computation priced it.
    DoctorsFee    NUMERIC,
    UserID        TEXT,
    -- The problem code the line is claimed under (separate PHIC claims).
    PPCode        TEXT,
    AccountNum    TEXT,
    PackageFlag   TEXT
);
CREATE INDEX ixOPDailyOutIDNum ON tbBillOPDailyOut (IDNum);
CREATE INDEX ixOPDailyOutRefNum ON tbBillOPDailyOut (RefNum);
CREATE INDEX ixOPDailyOutSummary ON tbBillOPDailyOut (IDNum, RevenueID, DrCr, ItemID, Amount);
CREATE INDEX ixOPDailyOutTransDate ON tbBillOPDailyOut (TransDate);
-- The confirmation of posted lines, one row per account, item and reference, with who set it.
CREATE TABLE tbBillChargeConfirmation (
    IDNum       TEXT NOT NULL,
    ItemID      TEXT NOT NULL,
    RefNum      TEXT NOT NULL,
    Confirmed   INTEGER DEFAULT 0,
    UserID      TEXT,
    ConfirmDate TEXT,
    PRIMARY KEY (IDNum, ItemID, RefNum)
);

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

-- The split of a bill among its paying accounts: the primary account and up to five others,
-- each with its share of the hospital bill and of the professional fees.
CREATE TABLE tbParsMultipleCompanyMaster (
    IDNum                TEXT PRIMARY KEY,
    PrimaryAccount       TEXT,
    PrimaryAccountAmount NUMERIC,
    HospBillPrimary      NUMERIC,
    ProfFeePrimary       NUMERIC,
    Account1 TEXT, Account1Amount NUMERIC, HospBill1 NUMERIC, ProfFee1 NUMERIC,
    Account2 TEXT, Account2Amount NUMERIC, HospBill2 NUMERIC, ProfFee2 NUMERIC,
    Account3 TEXT, Account3Amount NUMERIC, HospBill3 NUMERIC, ProfFee3 NUMERIC,
    Account4 TEXT, Account4Amount NUMERIC, HospBill4 NUMERIC, ProfFee4 NUMERIC,
    Account5 TEXT, Account5Amount NUMERIC, HospBill5 NUMERIC, ProfFee5 NUMERIC
);

-- The credit status of an admission as the account-status page saves it: the cost centres
-- beyond the admission's own flags, promissory note, LOA, check and card guarantees, and the
-- out-patient visit consolidated into it.
CREATE TABLE tbBillCreditStatus (
    IDNum             TEXT PRIMARY KEY,
    WithPromisoryNote INTEGER DEFAULT 0,
    okeyDR            INTEGER DEFAULT 0,
    okeyER            INTEGER DEFAULT 0,
    OkeyICU           INTEGER DEFAULT 0,
    OkeyDiet          INTEGER DEFAULT 0,
    OkeyNursery       INTEGER DEFAULT 0,
    okeyDI            INTEGER DEFAULT 0,
    okeyPICU          INTEGER DEFAULT 0,
    OkeyMammo         INTEGER DEFAULT 0,
    OkeyEndo          INTEGER DEFAULT 0,
    Okey3D            INTEGER DEFAULT 0,
    OkeyBrachy        INTEGER DEFAULT 0,
    OkeyChemo         INTEGER DEFAULT 0,
    OkeyLinac         INTEGER DEFAULT 0,
    OkeyECG           INTEGER DEFAULT 0,
    OkeyOR            INTEGER DEFAULT 0,
    OkeyMinorOR       INTEGER DEFAULT 0,
    OkeyRadiation     INTEGER DEFAULT 0,
    OkeyMRI           INTEGER DEFAULT 0,
    okeyOB            INTEGER DEFAULT 0,
    okeyLR            INTEGER DEFAULT 0,
    okeyCU            INTEGER DEFAULT 0,
    okeyNS            INTEGER DEFAULT 0,
    OkeyOX            INTEGER DEFAULT 0,
    OptionalMedicareComputation INTEGER DEFAULT 0,
    LOADate           TEXT,
    CheckAmount       NUMERIC,
    CardAmount        NUMERIC,
    LOAAmount         NUMERIC,
    OPDIDNum          TEXT,
    -- The account-status save: approver code and the credit limit as the clerk set it.
    ApprovedBy        TEXT,
    CreditLimit       NUMERIC,
    -- Neuro, cath lab and recovery room may charge on credit.
    OkeyNeuro         INTEGER DEFAULT 0,
    OkeyCathLab       INTEGER DEFAULT 0,
    OkeyRR            INTEGER DEFAULT 0
);

-- Notices the pharmacy sends to billing, listed until billing clears them.
CREATE TABLE tbPharmacyNotice (
    NoticeID    INTEGER PRIMARY KEY,
    IDNum       TEXT,
    HospNum     TEXT,
    Description TEXT,
    Amount      NUMERIC DEFAULT 0,
    NoticeDate  TEXT,
    Cleared     INTEGER DEFAULT 0
);

-- Charge entry: the codes a void reverses ("VR") and matches ("RD") when remapped.
CREATE TABLE tbBilling_RevenueMatch (
    RevenueID TEXT PRIMARY KEY,
    MatchID   TEXT
);

-- Discount details of an admission, under the "D" control number of the discount (with "PP"
-- and the problem code on separate-claim lines). RevenueID holds the discount-type code;
-- LineRevenueID the revenue code of the bill line the detail discounts.
CREATE TABLE tbBillSeniorDiscount (
    IDNum         TEXT NOT NULL,
    RevenueID     TEXT,
    ControlNum    TEXT,
    Description   TEXT,
    Discount      NUMERIC DEFAULT 0,
    Gross         NUMERIC DEFAULT 0,
    PHIC          NUMERIC DEFAULT 0,
    LineRevenueID TEXT,
    AccountNum    TEXT,
    SubType       TEXT,
    PPCode        TEXT
);
CREATE INDEX ixSeniorDiscountIDNum ON tbBillSeniorDiscount (IDNum);

-- The per-item lines of a discount computed item by item.
CREATE TABLE tbBillSeniorDiscountItems (
    LineID        INTEGER PRIMARY KEY,
    IDNum         TEXT NOT NULL,
    RevenueID     TEXT,
    ControlNum    TEXT,
    ItemID        TEXT,
    Gross         NUMERIC DEFAULT 0,
    Discount      NUMERIC DEFAULT 0,
    LocationID    TEXT,
    LineRevenueID TEXT,
    IsSpecial     INTEGER DEFAULT 0
);
CREATE INDEX ixSeniorDiscountItemsIDNum ON tbBillSeniorDiscountItems (IDNum);
-- Loyalty points: each card's movements (a redemption deducts, its reversal gives back), the
-- doctors' loyalty redemptions, and the VAT-exempt amount saved for an account.
CREATE TABLE CardTransaction (
    LineID     INTEGER PRIMARY KEY,
    CardNumber TEXT NOT NULL,
    Points     NUMERIC DEFAULT 0,
    HospNum    TEXT,
    IDNum      TEXT,
    UserID     TEXT,
    TransDate  TEXT
);
CREATE INDEX ixCardTransactionCard ON CardTransaction (CardNumber);
CREATE TABLE DoctorsLoyaltyTrans (
    LineID         INTEGER PRIMARY KEY,
    DoctorID       TEXT NOT NULL,
    HospitalPoints NUMERIC DEFAULT 0,
    IDNum          TEXT,
    PatientType    TEXT,
    RefNum         TEXT,
    UserID         TEXT,
    TransDate      TEXT
);

-- The allocation of a bill's lines to one paying account, a row per saved line; the latest row
-- of a line (by TransDate, then by LineID) is what later accounts are measured against.
CREATE TABLE tbBillHMOCharges_Ver1 (
    LineID       INTEGER PRIMARY KEY,
    IDNum        TEXT NOT NULL,
    RevenueID    TEXT,
    ItemID       TEXT,
    Description  TEXT,
    Amount       NUMERIC,
    PHIC         NUMERIC,
    HMO          NUMERIC,
    Excess       NUMERIC,
    Discount     NUMERIC,
    DrCr         TEXT,
    LGRP         TEXT,
    Payment      NUMERIC,
    MedicareType TEXT,
    Accountnum   TEXT,
    ExcessHMO    NUMERIC,
    TransDate    TEXT
);
CREATE INDEX ixBillHMOChargesIDNum ON tbBillHMOCharges_Ver1 (IDNum);
-- The per-item allocation: one row per charge item or doctor's fee and account, newest last;
-- the detailed HMO statement reads each item's latest share of its account.
CREATE TABLE tbBillHMOChargesDetailed_TEMP (
    LineID       INTEGER PRIMARY KEY,
    IDNum        TEXT NOT NULL,
    RevenueID    TEXT,
    ItemID       TEXT,
    Description  TEXT,
    Amount       NUMERIC,
    PHIC         NUMERIC,
    HMO          NUMERIC,
    Excess       NUMERIC,
    Discount     NUMERIC,
    DrCr         TEXT,
    LGRP         TEXT,
    Payment      NUMERIC,
    MedicareType TEXT,
    Accountnum   TEXT,
    ExcessHMO    NUMERIC,
    TransDate    TEXT
);
CREATE INDEX ixBillHMOChargesDetailedItem ON tbBillHMOChargesDetailed_TEMP (IDNum, RevenueID, ItemID);
-- Per account, what the per-item allocation of a bill gives it (from each item's latest row).
CREATE TABLE tbBillHMOChargesDetailedSummary (
    IDNum        TEXT NOT NULL,
    Accountnum   TEXT NOT NULL,
    HospitalBill NUMERIC DEFAULT 0,
    ProfFee      NUMERIC DEFAULT 0,
    Total        NUMERIC DEFAULT 0,
    PRIMARY KEY (IDNum, Accountnum)
);
-- The patient's own (PERSONAL) share per charge item or doctor's fee.
CREATE TABLE tbBillPersonalDetailed (
    IDNum        TEXT NOT NULL,
    RevenueID    TEXT NOT NULL,
    ItemID       TEXT NOT NULL,
    Description  TEXT,
    Amount       NUMERIC,
    PHIC         NUMERIC,
    Personal     NUMERIC,
    Excess       NUMERIC,
    Discount     NUMERIC,
    DrCr         TEXT,
    LGRP         TEXT,
    Payment      NUMERIC,
    GroupKey     TEXT,
    PRIMARY KEY (IDNum, RevenueID, ItemID)
);
-- Letters of authority: one per bill and paying account.
CREATE TABLE tbBillLOAInfo (
    ControlNum       TEXT PRIMARY KEY,
    IDNum            TEXT NOT NULL,
    AccountNum       TEXT NOT NULL,
    ApprovalNo       TEXT,
    LOAAmount        NUMERIC,
    LOADateInformed  TEXT,
    LOAReceiver      TEXT,
    LOADateReceived  TEXT,
    LOAStatus        TEXT,
    LOARemarks       TEXT,
    UserID           TEXT,
    DateSaved        TEXT
);
CREATE INDEX ixBillLOAInfoAccount ON tbBillLOAInfo (IDNum, AccountNum);
-- The last letter-of-authority control number drawn (one row).
CREATE TABLE tbBillLOAControl (
    ControlNum INTEGER DEFAULT 0
);
-- Statements of account: footer lines per admission, the work data the summarized statements
-- read, the HMO charges of a bill, SOA numbers and print sequences.
CREATE TABLE tbBillFooter (
    IDNum TEXT PRIMARY KEY,
    Footer1 TEXT,
    Footer2 TEXT,
    Footer3 TEXT,
    Footer4 TEXT,
    Footer5 TEXT,
    Footer6 TEXT,
    Footer7 TEXT,
    Footer8 TEXT,
    Footer9 TEXT,
    Footer10 TEXT,
    Footer11 TEXT,
    Footer12 TEXT,
    Footer13 TEXT,
    Footer14 TEXT,
    Footer15 TEXT,
    UserName1 TEXT,
    UserName2 TEXT,
    UserName3 TEXT,
    UserName4 TEXT,
    UserName5 TEXT,
    UserName6 TEXT,
    UserName7 TEXT,
    UserName8 TEXT,
    UserName9 TEXT,
    UserName10 TEXT,
    UserID1 TEXT,
    UserID2 TEXT,
    UserID3 TEXT,
    UserID4 TEXT,
    UserID5 TEXT,
    UserID6 TEXT,
    UserID7 TEXT,
    UserID8 TEXT,
    UserID9 TEXT,
    UserID10 TEXT
);

CREATE TABLE tbBillHMOCharges (
    LineID     INTEGER PRIMARY KEY,
    IDNum      TEXT NOT NULL,
    AccountNum TEXT,
    RevenueID  TEXT,
    Amount     NUMERIC,
    -- The whole-bill allocation: one row per line, Amount = HMO + HMO2 (what the payers
    -- cover), LineAmount the line's own amount; AccountNum the primary account.
    ItemID          TEXT,
    Description     TEXT,
    LineAmount      NUMERIC,
    PHIC            NUMERIC,
    HMO             NUMERIC,
    HMO2            NUMERIC,
    Excess          NUMERIC,
    Discount        NUMERIC,
    DrCr            TEXT,
    LGRP            TEXT,
    Payment         NUMERIC,
    MedicareType    TEXT,
    SecondaryAccount TEXT,
    PrimaryInCost   NUMERIC,
    SecondaryInCost NUMERIC
);

-- One set of lines per admission and loading procedure, with the account it was loaded for.
-- SectionNo orders the parts of a statement; Due is what the
-- line adds to the balance (charges net of discount and payers, less payments and shares).
CREATE TABLE tbSOAWorkData (
    LineID      INTEGER PRIMARY KEY,
    IDNum       TEXT NOT NULL,
    AccountNum  TEXT,
    Source      TEXT NOT NULL,
    SectionNo   INTEGER NOT NULL,
    Section     TEXT NOT NULL,
    Description TEXT,
    Amount      NUMERIC,
    Discount    NUMERIC,
    PHIC        NUMERIC,
    HMO         NUMERIC,
    Due         NUMERIC,
    Package     TEXT,
    UserID      TEXT
);
CREATE INDEX ixSOAWorkData ON tbSOAWorkData (IDNum, Source);

CREATE TABLE tbSOANumberSeries (
    LastNumber INTEGER
);

CREATE TABLE tbBillSOANumber (
    SOANumber     TEXT PRIMARY KEY,
    IDNum         TEXT NOT NULL,
    FinalSOA      TEXT,
    DateGenerated TEXT
);

CREATE TABLE tbBillPrintSequence (
    SequenceID      INTEGER PRIMARY KEY,
    IDNum           TEXT NOT NULL,
    HospitalCharges NUMERIC,
    DoctorCharges   NUMERIC,
    UserID          TEXT,
    PrintDate       TEXT
);

-- Account status, closing and clearance.
-- The last clearance-slip certificate number; one row.
CREATE TABLE tbParsLastCertNum (
    CertNum INTEGER
);
-- The last billing number given to an admission at its close; one row.
CREATE TABLE tbBillingNumCounter (
    LastNum INTEGER
);
-- Classification codes that let a closed bill receive a billing number.
CREATE TABLE tbPHClassification (
    Code        TEXT PRIMARY KEY,
    Description TEXT
);

-- PCSO certificates of the four kinds (1 procedure or package, 2 MRI procedure, 3 room,
-- 4 drug), numbered by one series.
CREATE TABLE tbBillProcCert (
    RecordCount     INTEGER PRIMARY KEY,
    ReportType      INTEGER NOT NULL,
    UserID          TEXT,
    Transdate       TEXT,
    LastName        TEXT,
    FirstName       TEXT,
    MiddleName      TEXT,
    ProcName        TEXT,
    Amount          NUMERIC,
    IDNum           TEXT,
    ConfinementDate TEXT,
    Room            TEXT,
    RoomRate        NUMERIC,
    RoomType        TEXT,
    UnRoom          TEXT,
    Drug            TEXT,
    Company         TEXT
);
CREATE INDEX ixBillProcCertName ON tbBillProcCert (ReportType, LastName);
CREATE INDEX ixBillProcCertIDNum ON tbBillProcCert (ReportType, IDNum);
-- The last certificate number given; one row.
CREATE TABLE tbBillProcCertNumber (
    LastNumber INTEGER
);

-- The estimated PHIC benefit of a bill, one per admission or visit, replaced on each save.
CREATE TABLE tbBillEstimatedPHIC (
    IDNum            TEXT PRIMARY KEY,
    HospNum          TEXT,
    ActualRoomBoard  NUMERIC DEFAULT 0,
    ActualDrugs      NUMERIC DEFAULT 0,
    ActualOthers     NUMERIC DEFAULT 0,
    ActualOR         NUMERIC DEFAULT 0,
    MedRoomBoard     NUMERIC DEFAULT 0,
    MedDrugs         NUMERIC DEFAULT 0,
    MedOthers        NUMERIC DEFAULT 0,
    MedOR            NUMERIC DEFAULT 0,
    PatRoomBoard     NUMERIC DEFAULT 0,
    PatDrugs         NUMERIC DEFAULT 0,
    PatOthers        NUMERIC DEFAULT 0,
    PatOR            NUMERIC DEFAULT 0,
    UserID           TEXT,
    OptionNo         INTEGER,
    InOrOut          INTEGER,
    RUV              NUMERIC DEFAULT 0,
    RVS              TEXT,
    TransDate        TEXT
);

-- The rights the second user-settings window lists, per window kind: Name is a flag column of
-- tbFinancialUserSettings.
CREATE TABLE tbBillingAccessType (
    FormType    TEXT NOT NULL,
    Name        TEXT NOT NULL,
    Description TEXT,
    Position    INTEGER,
    PRIMARY KEY (FormType, Name)
);

-- Every save of the clearance cut-off time: when, the time saved, by whom.
CREATE TABLE tbBillClearanceLog (
    LogID      INTEGER PRIMARY KEY,
    Transdate  TEXT,
    CutOffTime TEXT,
    UserID     TEXT
);

-- The refund voucher number series: one row; no row means the series is not set up.
CREATE TABLE tbBillRefundVoucherNumber (
    LastRVNum INTEGER
);

-- Refund vouchers as saved (and saved again on a reprint), under their number.
CREATE TABLE tbBillRefundVoucher (
    VoucherNum     TEXT PRIMARY KEY,
    IDNum          TEXT,
    HospNum        TEXT,
    AccountNum     TEXT,
    RefundAmount   NUMERIC DEFAULT 0,
    RefundType     TEXT,
    DoctorCode     TEXT,
    WithHoldingTax NUMERIC DEFAULT 0,
    Recipient      TEXT,
    Relationship   TEXT,
    UserID         TEXT,
    TransDate      TEXT
);
-- The income reports ask of each ledger line whether a voucher of its bill posted it, by the
-- number as they compare it (letter case and blanks aside).
CREATE INDEX ixRefundVoucherNumber ON tbBillRefundVoucher (IDNum, UPPER(TRIM(VoucherNum)));

-- What a special-procedure line was for, keyed by admission, reference, code and request.
CREATE TABLE tbBillSpecialProcedureSpecification (
    IDNum         TEXT NOT NULL,
    RefNum        TEXT NOT NULL,
    Specification TEXT,
    RevenueID     TEXT NOT NULL,
    Amount        NUMERIC DEFAULT 0,
    RequestNum    TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (IDNum, RefNum, RevenueID, RequestNum)
);

-- Lump-sum deposits of guarantor companies, written by the cashier side.
CREATE TABLE tbParsCompanyPayment (
    ORNum       TEXT PRIMARY KEY,
    AccountNum  TEXT,
    CompanyID   TEXT,
    TransDate   TEXT,
    CheckNum    TEXT,
    Amount      NUMERIC DEFAULT 0,
    CollectorID TEXT
);
CREATE INDEX ixCompanyPaymentDate ON tbParsCompanyPayment (TransDate);

-- Every line of an allocation or adjustment, with the values it was posted with; the "AI"
-- lines of an OR number are what has been taken from that deposit.
CREATE TABLE tbParsAllocationLedger (
    LineID        INTEGER PRIMARY KEY,
    PatientType   TEXT,
    IDNum         TEXT,
    HospNum       TEXT,
    TransCode     TEXT,
    Amount        NUMERIC DEFAULT 0,
    UserID        TEXT,
    DrCr          TEXT,
    ItemID        TEXT,
    ChargeTo      TEXT,
    PaymentKind   TEXT,
    ARCode        TEXT,
    CompanyID     TEXT,
    DocNum        TEXT,
    Receivable    NUMERIC DEFAULT 0,
    AccountNum    TEXT,
    TransDate     TEXT
);
CREATE INDEX ixAllocationLedgerDoc ON tbParsAllocationLedger (DocNum, TransCode);

-- An admission's receivable as last worked out after an allocation.
CREATE TABLE tbParsReceivableInfo (
    IDNum     TEXT PRIMARY KEY,
    Balance   NUMERIC DEFAULT 0,
    UserID    TEXT,
    TransDate TEXT
);

-- Discount rates entered in a grid: a key, its description and five rates.
CREATE TABLE tbDiscountRateEntry (
    RateCode    TEXT PRIMARY KEY,
    Description TEXT,
    Rate1       NUMERIC DEFAULT 0,
    Rate2       NUMERIC DEFAULT 0,
    Rate3       NUMERIC DEFAULT 0,
    Rate4       NUMERIC DEFAULT 0,
    Rate5       NUMERIC DEFAULT 0
);

-- An amount or percentage discount typed per charge line of an admission, one row per line.
CREATE TABLE tbBillComputedDiscount (
    LineID          INTEGER PRIMARY KEY,
    IDNum           TEXT NOT NULL,
    DiscountType    TEXT,
    LineCode        TEXT,
    LevelFlag       NUMERIC DEFAULT 0,
    Amount          NUMERIC DEFAULT 0,
    Discount        NUMERIC DEFAULT 0,
    EmployeeCode    TEXT,
    RoomID          TEXT,
    TypeDescription TEXT,
    IsPercentage    TEXT,
    Status          TEXT,
    TransDate       TEXT
);
CREATE INDEX ixBillComputedDiscountIDNum ON tbBillComputedDiscount (IDNum);

-- The VAT-exempt amount of an admission's pharmacy charges, one per admission.
CREATE TABLE tbBillVatExempt (
    IDNum        TEXT PRIMARY KEY,
    Amount       NUMERIC DEFAULT 0,
    EmployeeCode TEXT,
    TransDate    TEXT
);

-- Each re-pricing after a room transfer ('P', under its debit memo) and each revoke ('R').
CREATE TABLE tbBillRoomTransferHistory (
    HistoryID INTEGER PRIMARY KEY,
    IDNum     TEXT NOT NULL,
    OldRoomID TEXT,
    NewRoomID TEXT,
    UserID    TEXT,
    Status    TEXT,
    TransDate TEXT,
    DebitMemo TEXT
);
CREATE INDEX ixRoomTransferHistoryIDNum ON tbBillRoomTransferHistory (IDNum);

-- The room-upgrade debit memo series: one row.
CREATE TABLE tbBillRoomUpgrade (
    ControlNum INTEGER
);

-- Promissory notes, one per bill.
CREATE TABLE tbParsPromisory (
    IDNum TEXT PRIMARY KEY,
    PnNumber TEXT,
    Amount NUMERIC, deduction NUMERIC, HospBill NUMERIC, ProfFee NUMERIC, loa NUMERIC,
    MBF NUMERIC, CreditCard NUMERIC, ARBalance NUMERIC,
    DueDate TEXT, PromisoryDate TEXT, Remarks TEXT, InterestRate NUMERIC,
    ApprovedBy TEXT, AdmittingStaff TEXT, BillingStaff TEXT, ReceivableStaff TEXT,
    Collateral TEXT, Terms TEXT,
    Add1 TEXT, Add2 TEXT, Add3 TEXT, Add4 TEXT, Add5 TEXT, Add6 TEXT,
    Addval1 NUMERIC, Addval2 NUMERIC, Addval3 NUMERIC, Addval4 NUMERIC, Addval5 NUMERIC,
    Addval6 NUMERIC,
    Guarantee1 NUMERIC, Guarantee2 NUMERIC, Guarantee3 NUMERIC, Guarantee4 NUMERIC,
    Description1 TEXT, Description2 TEXT, Description3 TEXT, Description4 TEXT,
    Description5 TEXT, Description6 TEXT, Description7 TEXT,
    SAmount1 NUMERIC, SAmount2 NUMERIC, SAmount3 NUMERIC, SAmount4 NUMERIC, SAmount5 NUMERIC,
    SAmount6 NUMERIC, SAmount7 NUMERIC,
    Sdate1 TEXT, Sdate2 TEXT, Sdate3 TEXT, Sdate4 TEXT, Sdate5 TEXT, Sdate6 TEXT, Sdate7 TEXT,
    MakerCode TEXT, CoMakerCode TEXT, CoMaker3 TEXT, CoMaker4 TEXT, CoMaker5 TEXT,
    Additional1 TEXT, Additional2 TEXT, Additional3 TEXT, Additional4 TEXT, Additional5 TEXT,
    Additional6 TEXT,
    AdditionalValue1 TEXT, AdditionalValue2 TEXT, AdditionalValue3 TEXT, AdditionalValue4 TEXT,
    AdditionalValue5 TEXT, AdditionalValue6 TEXT,
    TCT INTEGER DEFAULT 0, RCM INTEGER DEFAULT 0, CHM INTEGER DEFAULT 0,
    PostDated INTEGER DEFAULT 0, Others INTEGER DEFAULT 0,
    MakerName TEXT, CoMakerName TEXT, MakerAddress TEXT, MakerTelNo TEXT, CoMakerAddress TEXT,
    CoMakerTelNo TEXT, HospNum TEXT, DcrDate TEXT
);
CREATE UNIQUE INDEX ixParsPromisoryPnNumber ON tbParsPromisory (PnNumber);

-- The co-maker master file.
CREATE TABLE tbParsCoMaker (
    code                 TEXT PRIMARY KEY,
    LastName             TEXT,
    FirstName            TEXT,
    MiddleName           TEXT,
    Barangay             TEXT,
    ZipCode              TEXT,
    TelNo                TEXT,
    Relationship         TEXT,
    "Employer Name"      TEXT,
    "Employer Address"   TEXT,
    "Employer Tel. No."  TEXT,
    Remarks              TEXT,
    UserID               TEXT,
    SavedAt              TEXT
);
CREATE INDEX ixParsCoMakerLastName ON tbParsCoMaker (LastName);

-- The co-maker code series: one row.
CREATE TABLE tbParsCoMakerCode (
    LastCode INTEGER
);


-- The senior-citizen discount detailed per charge line, prepared for the discount form.
CREATE TABLE tbBillSeniorDiscountDetails (
    IDNum     TEXT NOT NULL,
    RevenueID TEXT,
    ItemID    TEXT,
    Gross     NUMERIC DEFAULT 0,
    Discount  NUMERIC DEFAULT 0
);
CREATE INDEX ixSeniorDiscountDetailsIDNum ON tbBillSeniorDiscountDetails (IDNum);

-- One row per save of an admission's account status: open or closed (cash basis), remark.
CREATE TABLE tbBillAccountStatusHistory (
    LineID        INTEGER PRIMARY KEY,
    IDNum         TEXT NOT NULL,
    TransDate     TEXT,
    UserID        TEXT,
    AccountStatus TEXT,
    CashBasis     INTEGER DEFAULT 0,
    Remarks       TEXT,
    CreditLimit   NUMERIC
);
CREATE INDEX ixAccountStatusHistoryIDNum ON tbBillAccountStatusHistory (IDNum);

-- A secondary account's share of a doctor's fee in a direct partition; one per doctor and
-- account, replaced on each save.
CREATE TABLE tbParsAccountProfFees (
    IDNum          TEXT NOT NULL,
    DoctorID       TEXT NOT NULL,
    AccountNum     TEXT NOT NULL,
    PrimaryAccount TEXT,
    Amount         NUMERIC,
    EmployeeCode   TEXT,
    PRIMARY KEY (IDNum, DoctorID, AccountNum)
);

-- The claim slip notice of an admission: when its statement is ready for pick-up.
CREATE TABLE tbBillClaimSlip (
    IDNum            TEXT PRIMARY KEY,
    Status           TEXT,
    TransDate        TEXT,
    BillingClerk     TEXT,
    CallReceivedTime TEXT,
    CallReceivedDate TEXT,
    Window           TEXT,
    PickUpTime       TEXT,
    RoomTime         TEXT
);

-- The charge items of a bill marked as covered by the HMO ("1") or not (''), for the
-- detailed HMO statement.
CREATE TABLE tmpHMO (
    IDNum        TEXT NOT NULL,
    Refnum       TEXT,
    RevenueID    TEXT,
    ItemID       TEXT,
    isHMO        TEXT DEFAULT '',
    Amount       NUMERIC,
    TransDate    TEXT,
    Department   TEXT,
    Quantity     NUMERIC,
    ItemName     TEXT,
    DepartmentName TEXT,
    UserID       TEXT
);
CREATE INDEX ixTmpHMO ON tmpHMO (IDNum, Refnum, RevenueID, ItemID);

-- The package deal saved for a visit: its charges and, without revenue and item, the two
-- summary lines (the charges' total, then the price less it).
CREATE TABLE tbPackage_Transaction (
    LineID      INTEGER PRIMARY KEY,
    IDNum       TEXT NOT NULL,
    RevenueID   TEXT,
    ItemID      TEXT,
    Description TEXT,
    Amount      TEXT,
    Qty         TEXT,
    PackageCode TEXT,
    RefNum      TEXT,
    RequestNum  TEXT,
    ChargeDate  TEXT,
    SavedAt     TEXT
);
CREATE INDEX ixPackageTransactionIDNum ON tbPackage_Transaction (IDNum);

-- The package items a visit's package save found unused.
CREATE TABLE tbPackage_Unused (
    LineID      INTEGER PRIMARY KEY,
    IDNum       TEXT NOT NULL,
    RevenueID   TEXT,
    ItemID      TEXT,
    Description TEXT,
    Amount      TEXT,
    Qty         TEXT,
    PackageCode TEXT
);
CREATE INDEX ixPackageUnusedIDNum ON tbPackage_Unused (IDNum);

-- The package deal registered on each bill.
CREATE TABLE tbBillPackage (
    IDNum       TEXT PRIMARY KEY,
    PackageCode TEXT
);

-- The paying accounts of a ten-account partition, by slot.
CREATE TABLE tbParsAccountSlots (
    IDNum        TEXT NOT NULL,
    AccountIndex INTEGER NOT NULL,
    AccountNum   TEXT,
    Amount       NUMERIC,
    HospBill     NUMERIC,
    ProfFee      NUMERIC,
    UNIQUE (IDNum, AccountIndex)
);

-- The receivable of each partitioned bill.
CREATE TABLE tbparsmaster (
    IDNum      TEXT PRIMARY KEY,
    isMultiple INTEGER DEFAULT 0
);

-- The receivable lines of partitioned bills; an invoiced line keeps its partition.
CREATE TABLE tbparsledger (
    LineID     INTEGER PRIMARY KEY,
    IDNum      TEXT NOT NULL,
    AccountNum TEXT,
    Amount     NUMERIC,
    InvoiceNum TEXT
);
CREATE INDEX ixparsledgerIDNum ON tbparsledger (IDNum);

-- The payment requests and notices printed or verified for an admission: kind "1" request,
-- "2" notice to patient, "3" notice to doctor.
CREATE TABLE tbPaymentRequestNoticeLog (
    LogID      INTEGER PRIMARY KEY,
    IDNum      TEXT NOT NULL,
    Kind       TEXT,
    NoticeDate TEXT
);
CREATE INDEX ixPaymentRequestNoticeLog ON tbPaymentRequestNoticeLog (IDNum);

-- The operating room's schedule of an admission's operations, whose approval slips billing
-- prints.
CREATE TABLE tbORSchedule (
    IDNum            TEXT NOT NULL,
    TransNum         TEXT NOT NULL,
    ScheduleDate     TEXT,
    ProcedureID      TEXT,
    ProcDesc         TEXT,
    Surgeon          TEXT,
    Anesthesiologist TEXT,
    Remarks          TEXT,
    RequestedBy      TEXT,
    PRIMARY KEY (IDNum, TransNum)
);

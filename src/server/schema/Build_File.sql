-- Build_File database: the hospital's code tables.

CREATE TABLE tbCoRevenueCode (
    RevenueID   TEXT PRIMARY KEY,
    Description TEXT,
    DrCr        TEXT,
    LGRP        TEXT,
    -- What charge entry reads: the name, 'Y' for itemised codes, the receivable code, and
    -- 'Y' for codes open to billing.
    ItemName        TEXT,
    WithItems       TEXT,
    SearchInventory INTEGER DEFAULT 0,
    LocationID      TEXT,
    ARCode          TEXT,
    RoomID          TEXT,
    billingactive   TEXT,
    -- Discount types are the active credit codes of group 'D'; those allowed per day say for
    -- how many days.
    isAllowedDiscountPerDay TEXT,
    AllowDiscountPerDay     NUMERIC,
    -- 'Y' for special procedures and materials, whose lines carry a written specification.
    SpecialProcedure        TEXT
);

CREATE TABLE tbCoDoctor (
    DoctorID   TEXT PRIMARY KEY,
    LastName   TEXT,
    FirstName  TEXT,
    MiddleName TEXT,
    -- End of the doctor's PHIC accreditation; NULL when none is recorded.
    PHICExpireDate TEXT,
    -- The rate withheld from refunds paid to the doctor (0.10 = 10 %); NULL when not subject.
    WithHoldingRate NUMERIC
);

-- The doctors' priced professional-fee items.
CREATE TABLE tbCoDoctorBill (
    DoctorBillID INTEGER PRIMARY KEY,
    DoctorID     TEXT NOT NULL,
    Description  TEXT,
    Amount       NUMERIC DEFAULT 0
);
CREATE INDEX ixDoctorBillDoctorID ON tbCoDoctorBill (DoctorID);

CREATE TABLE tbcoRoom (
    RoomID       TEXT PRIMARY KEY,
    RoomClassID  TEXT,
    RoomRate     NUMERIC DEFAULT 0,
    Description  TEXT,
    NurseStation TEXT,
    -- Fixed fees of an operating or delivery room; NULL where the room has none.
    AnesthesiologyFee NUMERIC,
    SurgicalFee       NUMERIC
);

CREATE TABLE tbcoAddress (
    ZipCode  TEXT PRIMARY KEY,
    Town     TEXT,
    Province TEXT
);

-- Guarantor companies; Status 'A' is an active account.
CREATE TABLE tbcoCompany (
    AccountNum TEXT PRIMARY KEY,
    Company    TEXT,
    Address    TEXT,
    Class      TEXT,
    Status     TEXT DEFAULT 'A'
);

-- The employee accounts and the discount codes each may use.
CREATE TABLE tbcoEmployeeAccountDiscount (
    AccountNum   TEXT NOT NULL,
    DiscountCode TEXT NOT NULL,
    PRIMARY KEY (AccountNum, DiscountCode)
);

-- Pick lists of the code search.
CREATE TABLE tbcoReligion (
    ReligionID TEXT PRIMARY KEY,
    Religion   TEXT
);

CREATE TABLE tbcoNationality (
    NationalityID TEXT PRIMARY KEY,
    Nationality   TEXT
);

CREATE TABLE tbcoCivilStatus (
    CivilStatusID TEXT PRIMARY KEY,
    CivilStatus   TEXT
);

CREATE TABLE tbcoStation (
    StationID TEXT PRIMARY KEY,
    Station   TEXT
);

-- Examinations per section (XR, LB, US, CT, AU, PT, NU, PA, HS) with one rate per room
-- class A to H.
CREATE TABLE tbcoExamination (
    SectionID   TEXT NOT NULL,
    ExamID      TEXT NOT NULL,
    Description TEXT,
    RateA       NUMERIC DEFAULT 0,
    RateB       NUMERIC DEFAULT 0,
    RateC       NUMERIC DEFAULT 0,
    RateD       NUMERIC DEFAULT 0,
    RateE       NUMERIC DEFAULT 0,
    RateF       NUMERIC DEFAULT 0,
    RateG       NUMERIC DEFAULT 0,
    RateH       NUMERIC DEFAULT 0,
    PRIMARY KEY (SectionID, ExamID)
);

-- Other chargeable items of a revenue centre, with the same eight rates.
CREATE TABLE tbcoOtherRevenue (
    RevenueID   TEXT NOT NULL,
    ItemID      TEXT NOT NULL,
    Description TEXT,
    RateA       NUMERIC DEFAULT 0,
    RateB       NUMERIC DEFAULT 0,
    RateC       NUMERIC DEFAULT 0,
    RateD       NUMERIC DEFAULT 0,
    RateE       NUMERIC DEFAULT 0,
    RateF       NUMERIC DEFAULT 0,
    RateG       NUMERIC DEFAULT 0,
    RateH       NUMERIC DEFAULT 0,
    PRIMARY KEY (RevenueID, ItemID)
);

CREATE TABLE tbCoBusinessClass (
    Code        TEXT PRIMARY KEY,
    Description TEXT
);

CREATE TABLE tbCoAdmPackage (
    PackageID TEXT PRIMARY KEY,
    Package   TEXT,
    -- The sex the package is open to; '' for either.
    Sex       TEXT DEFAULT ''
);

-- The admitting services.
CREATE TABLE tbcoService (
    ServiceID   TEXT PRIMARY KEY,
    Description TEXT
);

-- Discounts: rate rows of each discount type per revenue code, the account's own rows or the
-- rows with an empty AccountNum for every account. The type's 'RA' row also holds the room
-- classes it covers and its day limit.
CREATE TABLE tbCoDiscountRates (
    RateID         INTEGER PRIMARY KEY,
    DiscountType   TEXT NOT NULL,
    RevenueID      TEXT NOT NULL,
    AccountNum     TEXT DEFAULT '',
    Rate           NUMERIC DEFAULT 0,
    NetOfPHIC      INTEGER DEFAULT 0,
    SpecialRate    NUMERIC DEFAULT 0,
    isOPD          INTEGER DEFAULT 0,
    isWard         INTEGER DEFAULT 0,
    issemiPrivate  INTEGER DEFAULT 0,
    isPrivate      INTEGER DEFAULT 0,
    isSuite        INTEGER DEFAULT 0,
    NoofDays       NUMERIC,
    BeyondDiscount NUMERIC
);
CREATE INDEX ixDiscountRatesType ON tbCoDiscountRates (DiscountType, RevenueID);

-- Special per-item discount rates (percent) of a discount type.
CREATE TABLE tbCoDiscount_PerItem (
    DiscountCode TEXT NOT NULL,
    RevenueID    TEXT NOT NULL,
    ExamID       TEXT NOT NULL,
    Rate         NUMERIC,
    PRIMARY KEY (DiscountCode, RevenueID, ExamID)
);

-- Discounts: the problem-code catalogue.
CREATE TABLE tbPatientProblem (
    PPCode      TEXT PRIMARY KEY,
    Description TEXT
);

-- Search dialogs: the receivable adjustment code of a revenue code.
CREATE TABLE tbCoRevenueCode (
    RevenueID    TEXT PRIMARY KEY,
    ARAdjustCode TEXT
);

-- Item help: the professional fees of an examination, A to E.
CREATE TABLE tbcoExamination (
    SectionID TEXT NOT NULL,
    ExamID    TEXT NOT NULL,
    ProfFeeA  NUMERIC DEFAULT 0,
    ProfFeeB  NUMERIC DEFAULT 0,
    ProfFeeC  NUMERIC DEFAULT 0,
    ProfFeeD  NUMERIC DEFAULT 0,
    ProfFeeE  NUMERIC DEFAULT 0,
    PRIMARY KEY (SectionID, ExamID)
);

-- Relative unit values of operating-room procedures, by the item posted on the OR line, and the
-- pesos per unit that price the OR fee and the surgeon's fee (one row).
CREATE TABLE tbCoRUV (
    ItemID      TEXT PRIMARY KEY,
    RVSCode     TEXT,
    Description TEXT,
    RUVPoints   NUMERIC DEFAULT 0
);
CREATE TABLE tbCoRUVFactor (
    ORFactor     NUMERIC DEFAULT 0,
    DoctorFactor NUMERIC DEFAULT 0
);

-- Discount rates: the discount code and sub type the rate window writes.
CREATE TABLE tbCoDiscountRates (
    RateID       INTEGER PRIMARY KEY,
    DiscountCode TEXT,
    SubType      TEXT
);

-- The levels of a discount type (one character each) its pick list offers.
CREATE TABLE tbCoDiscountLevel (
    DiscountType TEXT NOT NULL,
    LevelCode    TEXT NOT NULL,
    Description  TEXT,
    PRIMARY KEY (DiscountType, LevelCode)
);

-- The items of each package deal in their order, each row carrying the package price.
CREATE TABLE tbcoadmpackage_items (
    packageid   TEXT NOT NULL,
    ItemOrder   INTEGER NOT NULL,
    RevenueID   TEXT,
    ItemID      TEXT,
    Description TEXT,
    Amount      NUMERIC DEFAULT 0,
    Qty         NUMERIC DEFAULT 1,
    GroupCode   TEXT,
    TotalGross  NUMERIC,
    PRIMARY KEY (packageid, ItemOrder)
);

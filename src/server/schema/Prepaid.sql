-- Prepaid database: prepaid cards and their balances.

-- Charges recorded for the billing and the departments' masters, one row a charge.
CREATE TABLE tbPreBillingCharges (
    LineID     INTEGER PRIMARY KEY,
    HospNum    TEXT,
    IDNum      TEXT,
    RequestNum TEXT,
    ItemID     TEXT,
    Amount     NUMERIC DEFAULT 0,
    DoctorID   TEXT,
    UserID     TEXT,
    RefNum     TEXT,
    AccountNum TEXT,
    RevenueID  TEXT,
    PackageID  TEXT,
    Qty        NUMERIC DEFAULT 0,
    TransDate  TEXT
);

-- Station database: what the nursing stations send to billing.

CREATE TABLE TBNURSEDISCHARGENOTICE (
    IDNum      TEXT PRIMARY KEY,
    Status     TEXT,
    NoticeDate TEXT,
    BillUpTo   TEXT,
    HourlyRate NUMERIC
);

-- Requests of the nursing stations; Status 'C' once a department charged it, 'X' once
-- cancelled, anything else while pending.
CREATE TABLE tbNurseRequest (
    RequestID   INTEGER PRIMARY KEY,
    IDNum       TEXT NOT NULL,
    RevenueID   TEXT,
    ItemID      TEXT,
    Quantity    REAL DEFAULT 1,
    RequestDate TEXT,
    Status      TEXT
);
CREATE INDEX ixNurseRequestIDNum ON tbNurseRequest (IDNum);

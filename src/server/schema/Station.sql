-- Station database: what the nursing stations send to billing.

CREATE TABLE TBNURSEDISCHARGENOTICE (
    IDNum      TEXT PRIMARY KEY,
    Status     TEXT,
    NoticeDate TEXT
);

-- Medicare database: the PhilHealth benefit tables.

-- PHIC's share of each doctor's professional fee on a bill.
CREATE TABLE tbMedicarePF (
    IDNum      TEXT NOT NULL,
    DoctorCode TEXT NOT NULL,
    Amount     NUMERIC DEFAULT 0,
    PRIMARY KEY (IDNum, DoctorCode)
);

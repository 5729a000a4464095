-- Build_File database: the hospital's code tables.

CREATE TABLE tbCoRevenueCode (
    RevenueID   TEXT PRIMARY KEY,
    Description TEXT,
    DrCr        TEXT,
    LGRP        TEXT
);

CREATE TABLE tbCoDoctor (
    DoctorID   TEXT PRIMARY KEY,
    LastName   TEXT,
    FirstName  TEXT,
    MiddleName TEXT
);

CREATE TABLE tbcoRoom (
    RoomID       TEXT PRIMARY KEY,
    RoomClassID  TEXT,
    RoomRate     NUMERIC DEFAULT 0,
    Description  TEXT,
    NurseStation TEXT
);

CREATE TABLE tbcoAddress (
    ZipCode  TEXT PRIMARY KEY,
    Town     TEXT,
    Province TEXT
);

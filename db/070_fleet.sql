-- Fleet: buses and trailers with their types, drivers and bus owners.

CREATE TABLE Bus (
    ID @ID@,
    Name VARCHAR(100),
    Type VARCHAR(50),
    Model VARCHAR(50),
    VIN VARCHAR(50),
    Tag VARCHAR(50),
    State VARCHAR(50),
    OwnerID BIGINT DEFAULT 0,
    Bunks VARCHAR(50),
    Lease DOUBLE PRECISION DEFAULT 0,
    CommPercent DOUBLE PRECISION DEFAULT 0,
    CommAmount DOUBLE PRECISION DEFAULT 0,
    Satellite DOUBLE PRECISION DEFAULT 0,
    Internet DOUBLE PRECISION DEFAULT 0,
    Notes VARCHAR(500),
    FrontSatAccessCard VARCHAR(100),
    RearSatAccessCard VARCHAR(100),
    InternetCard VARCHAR(100),
    DriverXMID VARCHAR(100),
    DefaultDriver BIGINT,
    DefaultAddDriver BIGINT,
    Inactive @FLAG@ DEFAULT 0,
    DateEntered @DATETIME@,
    EnteredBy VARCHAR(50)
);
CREATE INDEX IX_Bus_Name ON Bus (Name);

-- OrderBy places each type's buses in the bus calendar.
CREATE TABLE BusType (
    Name VARCHAR(50) NOT NULL PRIMARY KEY,
    OrderBy INTEGER
);

INSERT INTO BusType (Name, OrderBy) VALUES ('Bus', 1);
INSERT INTO BusType (Name, OrderBy) VALUES ('Sub-Lease Bus', 2);
INSERT INTO BusType (Name, OrderBy) VALUES ('Trailer', 3);

CREATE TABLE Driver (
    ID @ID@,
    Name VARCHAR(100),
    Address1 VARCHAR(50),
    Address2 VARCHAR(50),
    City VARCHAR(50),
    State VARCHAR(50),
    Zip VARCHAR(50),
    Phone1 VARCHAR(50),
    Phone2 VARCHAR(50),
    Phone3 VARCHAR(50),
    Email VARCHAR(255),
    Notes VARCHAR(500),
    DefaultRate DOUBLE PRECISION DEFAULT 0,
    SSN VARCHAR(50),
    DriversLicenseNo VARCHAR(50),
    DriversLicenseExpiration VARCHAR(50),
    PassportNo VARCHAR(50),
    PassportExpiration VARCHAR(50),
    Inactive @FLAG@ DEFAULT 0,
    DateEntered @DATETIME@,
    EnteredBy VARCHAR(50)
);
CREATE INDEX IX_Driver_Name ON Driver (Name);

CREATE TABLE Owner (
    ID @ID@,
    Name VARCHAR(100),
    Address1 VARCHAR(50),
    Address2 VARCHAR(50),
    City VARCHAR(50),
    State VARCHAR(50),
    Zip VARCHAR(50),
    Phone1 VARCHAR(50),
    Phone2 VARCHAR(50),
    Phone3 VARCHAR(50),
    Notes VARCHAR(500),
    Inactive @FLAG@ DEFAULT 0,
    DateEntered @DATETIME@,
    EnteredBy VARCHAR(50)
);
CREATE INDEX IX_Owner_Name ON Owner (Name);

-- Core: the company row, users, their rights and web customers, and the state pick list.
-- Tokens: @ID@ identity key, @DATE@ / @DATETIME@ stored dates, @FLAG@ a 1/0 flag.

CREATE TABLE Company (
    ID @ID@,
    Name VARCHAR(50),
    Address1 VARCHAR(50),
    Address2 VARCHAR(50),
    City VARCHAR(50),
    State VARCHAR(50),
    Zip VARCHAR(50),
    Phone VARCHAR(64),
    Fax VARCHAR(64),
    Website VARCHAR(50),
    Email VARCHAR(50),
    KeyPressDelay DOUBLE PRECISION,
    TaxRate DOUBLE PRECISION,
    SatelliteRate DOUBLE PRECISION,
    InternetRate DOUBLE PRECISION,
    HotelBuyOutRate DOUBLE PRECISION,
    SuppliesRate DOUBLE PRECISION,
    BusWashRate DOUBLE PRECISION,
    LinenRate DOUBLE PRECISION,
    GeneratorRate DOUBLE PRECISION,
    FuelRate DOUBLE PRECISION,
    EngineRate DOUBLE PRECISION,
    CarpetTotal DOUBLE PRECISION,
    CleaningTotal DOUBLE PRECISION,
    PermitTotal DOUBLE PRECISION,
    MiscTotal DOUBLE PRECISION,
    DOTRate DOUBLE PRECISION,
    PayrollFeeRate DOUBLE PRECISION,
    AdminFeeRate DOUBLE PRECISION,
    SatelliteContract VARCHAR(50),
    InternetContract VARCHAR(50),
    HotelBuyOutContract VARCHAR(50),
    SuppliesContract VARCHAR(50),
    BusWashContract VARCHAR(50),
    LinenContract VARCHAR(50),
    GeneratorContract VARCHAR(50),
    FuelContract VARCHAR(50),
    EngineContract VARCHAR(50),
    CarpetContract VARCHAR(50),
    CleaningContract VARCHAR(50),
    PermitContract VARCHAR(50),
    MiscContract VARCHAR(50),
    DOTContract VARCHAR(50),
    PayrollFeeContract VARCHAR(50),
    AdminContract VARCHAR(50),
    BusContract VARCHAR(50),
    DriverContract VARCHAR(50),
    Tax0 INTEGER,
    Tax1 INTEGER,
    Tax2 INTEGER,
    Tax3 INTEGER,
    Tax4 INTEGER,
    Tax5 INTEGER,
    Tax6 INTEGER,
    Tax7 INTEGER,
    Tax8 INTEGER,
    Tax9 INTEGER,
    Tax10 INTEGER,
    Tax11 INTEGER,
    Tax12 INTEGER,
    Tax13 INTEGER,
    Tax14 INTEGER,
    Tax15 INTEGER,
    Tax16 INTEGER,
    Tax17 INTEGER,
    MaintenanceEmail VARCHAR(255),
    EmailFromAddress VARCHAR(255),
    EmailFromName VARCHAR(255),
    EmailServer VARCHAR(255),
    EmailServerUser VARCHAR(255),
    EmailServerPassword VARCHAR(255)
);

-- Password holds an Argon2id hash, hence its width.
CREATE TABLE "User" (
    ID @ID@,
    Name VARCHAR(100),
    Username VARCHAR(50),
    Password VARCHAR(255),
    Type VARCHAR(50),
    Address1 VARCHAR(50),
    Address2 VARCHAR(50),
    City VARCHAR(50),
    State VARCHAR(50),
    Zip VARCHAR(50),
    Phone VARCHAR(64),
    Fax VARCHAR(64),
    Email VARCHAR(50),
    Inactive @FLAG@,
    WebPermission VARCHAR(50),
    DateEntered @DATE@,
    Territory DOUBLE PRECISION,
    SalesOrderPrintQty INTEGER,
    InvoicePrintQty INTEGER,
    PackingSlipPrintQty INTEGER,
    PickTicketPrintQty INTEGER
);
CREATE INDEX IX_User_Username ON "User" (Username);

CREATE TABLE UserType (
    ID @ID@,
    Name VARCHAR(50) NOT NULL
);

CREATE TABLE Permission (
    ID @ID@,
    Name VARCHAR(100) NOT NULL
);

CREATE TABLE UserPermission (
    UserID BIGINT NOT NULL,
    PermissionID BIGINT NOT NULL
);
CREATE INDEX IX_UserPermission_User ON UserPermission (UserID, PermissionID);

CREATE TABLE WebUserCustomers (
    UserID BIGINT NOT NULL,
    CustomerName VARCHAR(100)
);
CREATE INDEX IX_WebUserCustomers_User ON WebUserCustomers (UserID);

CREATE TABLE State (
    State VARCHAR(50) NOT NULL PRIMARY KEY
);

INSERT INTO UserType (Name) VALUES ('Admin');
INSERT INTO UserType (Name) VALUES ('User');

INSERT INTO Permission (Name) VALUES ('Bus Expense Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Bus Expense Navigator');
INSERT INTO Permission (Name) VALUES ('Bus/Trailer Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Bus/Trailer Utilization Report');
INSERT INTO Permission (Name) VALUES ('Bus/Trailer View');
INSERT INTO Permission (Name) VALUES ('Company Info');
INSERT INTO Permission (Name) VALUES ('Contact Navigator');
INSERT INTO Permission (Name) VALUES ('Customer Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Customer Statements Report');
INSERT INTO Permission (Name) VALUES ('Customer View');
INSERT INTO Permission (Name) VALUES ('Document Category Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Driver Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Driver Listing Report');
INSERT INTO Permission (Name) VALUES ('Driver Pay Report');
INSERT INTO Permission (Name) VALUES ('Driver Pickup Report');
INSERT INTO Permission (Name) VALUES ('Driver View');
INSERT INTO Permission (Name) VALUES ('Expense Category Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Expense Category View');
INSERT INTO Permission (Name) VALUES ('Income Report');
INSERT INTO Permission (Name) VALUES ('Investor Report');
INSERT INTO Permission (Name) VALUES ('Invoice Report');
INSERT INTO Permission (Name) VALUES ('Lease Agreement Report');
INSERT INTO Permission (Name) VALUES ('Lease Template Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Onboard Lease Agreement Report');
INSERT INTO Permission (Name) VALUES ('Open Invoices Report');
INSERT INTO Permission (Name) VALUES ('Owner Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Owner Income/Expense Report');
INSERT INTO Permission (Name) VALUES ('Owner View');
INSERT INTO Permission (Name) VALUES ('QB Sync');
INSERT INTO Permission (Name) VALUES ('Receive Payments');
INSERT INTO Permission (Name) VALUES ('Route Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Route Navigator');
INSERT INTO Permission (Name) VALUES ('Sales By Customer Report');
INSERT INTO Permission (Name) VALUES ('Sales By Driver Report');
INSERT INTO Permission (Name) VALUES ('Schedule Navigator');
INSERT INTO Permission (Name) VALUES ('Security');
INSERT INTO Permission (Name) VALUES ('Servolog Action Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Servolog Action View');
INSERT INTO Permission (Name) VALUES ('Servolog Field Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Servolog Navigator');
INSERT INTO Permission (Name) VALUES ('Servolog PM');
INSERT INTO Permission (Name) VALUES ('Servolog Ticket Entry');
INSERT INTO Permission (Name) VALUES ('Servolog Ticket Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Servolog Ticket Status Change');
INSERT INTO Permission (Name) VALUES ('Servolog Ticket View');
INSERT INTO Permission (Name) VALUES ('Task Entry');
INSERT INTO Permission (Name) VALUES ('Task List');
INSERT INTO Permission (Name) VALUES ('Task Type Entry');
INSERT INTO Permission (Name) VALUES ('Tour Entry/Edit');
INSERT INTO Permission (Name) VALUES ('Tour View');

INSERT INTO State (State) VALUES ('AK');
INSERT INTO State (State) VALUES ('AL');
INSERT INTO State (State) VALUES ('AR');
INSERT INTO State (State) VALUES ('AZ');
INSERT INTO State (State) VALUES ('CA');
INSERT INTO State (State) VALUES ('CO');
INSERT INTO State (State) VALUES ('CT');
INSERT INTO State (State) VALUES ('DC');
INSERT INTO State (State) VALUES ('DE');
INSERT INTO State (State) VALUES ('FL');
INSERT INTO State (State) VALUES ('GA');
INSERT INTO State (State) VALUES ('HI');
INSERT INTO State (State) VALUES ('IA');
INSERT INTO State (State) VALUES ('ID');
INSERT INTO State (State) VALUES ('IL');
INSERT INTO State (State) VALUES ('IN');
INSERT INTO State (State) VALUES ('KS');
INSERT INTO State (State) VALUES ('KY');
INSERT INTO State (State) VALUES ('LA');
INSERT INTO State (State) VALUES ('MA');
INSERT INTO State (State) VALUES ('MD');
INSERT INTO State (State) VALUES ('ME');
INSERT INTO State (State) VALUES ('MI');
INSERT INTO State (State) VALUES ('MN');
INSERT INTO State (State) VALUES ('MO');
INSERT INTO State (State) VALUES ('MS');
INSERT INTO State (State) VALUES ('MT');
INSERT INTO State (State) VALUES ('NC');
INSERT INTO State (State) VALUES ('ND');
INSERT INTO State (State) VALUES ('NE');
INSERT INTO State (State) VALUES ('NH');
INSERT INTO State (State) VALUES ('NJ');
INSERT INTO State (State) VALUES ('NM');
INSERT INTO State (State) VALUES ('NV');
INSERT INTO State (State) VALUES ('NY');
INSERT INTO State (State) VALUES ('OH');
INSERT INTO State (State) VALUES ('OK');
INSERT INTO State (State) VALUES ('OR');
INSERT INTO State (State) VALUES ('PA');
INSERT INTO State (State) VALUES ('RI');
INSERT INTO State (State) VALUES ('SC');
INSERT INTO State (State) VALUES ('SD');
INSERT INTO State (State) VALUES ('TN');
INSERT INTO State (State) VALUES ('TX');
INSERT INTO State (State) VALUES ('UT');
INSERT INTO State (State) VALUES ('VA');
INSERT INTO State (State) VALUES ('VT');
INSERT INTO State (State) VALUES ('WA');
INSERT INTO State (State) VALUES ('WI');
INSERT INTO State (State) VALUES ('WV');
INSERT INTO State (State) VALUES ('WY');
INSERT INTO State (State) VALUES ('AB');
INSERT INTO State (State) VALUES ('BC');
INSERT INTO State (State) VALUES ('MB');
INSERT INTO State (State) VALUES ('NB');
INSERT INTO State (State) VALUES ('NL');
INSERT INTO State (State) VALUES ('NS');
INSERT INTO State (State) VALUES ('NT');
INSERT INTO State (State) VALUES ('NU');
INSERT INTO State (State) VALUES ('ON');
INSERT INTO State (State) VALUES ('PE');
INSERT INTO State (State) VALUES ('QC');
INSERT INTO State (State) VALUES ('SK');
INSERT INTO State (State) VALUES ('YT');

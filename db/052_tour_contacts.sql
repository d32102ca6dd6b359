-- The contacts of each tour, typed in or copied from the tour's customer, and
-- the pick list of contact types. Contact, Name, Address and City are as wide
-- as the customer columns copied into them.

CREATE TABLE TourContactType (
    ID @ID@,
    Name VARCHAR(100) NOT NULL
);

CREATE TABLE TourContacts (
    ID @ID@,
    TourID BIGINT,
    ContactType VARCHAR(100),
    Name VARCHAR(100),
    Contact VARCHAR(100),
    Address VARCHAR(100),
    City VARCHAR(100),
    State VARCHAR(50),
    Zip VARCHAR(50),
    Phone VARCHAR(64),
    Cell VARCHAR(64),
    Fax VARCHAR(64),
    Email VARCHAR(255),
    Website VARCHAR(255),
    Notes TEXT,
    EnteredDate @DATETIME@,
    EnteredBy VARCHAR(50)
);
CREATE INDEX IX_TourContacts_Tour ON TourContacts (TourID);

INSERT INTO TourContactType (Name) VALUES ('Business Manager');
INSERT INTO TourContactType (Name) VALUES ('Other');
INSERT INTO TourContactType (Name) VALUES ('Personal Manager');
INSERT INTO TourContactType (Name) VALUES ('Production Manager');
INSERT INTO TourContactType (Name) VALUES ('Tour Manager');

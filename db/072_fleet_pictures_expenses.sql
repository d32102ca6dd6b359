-- Fleet: the pictures of each bus and trailer, the expense categories and
-- the expenses booked against each bus.

-- The stored picture is the picture folder's <ID>.<FileType>.
CREATE TABLE BusImages (
    ID @ID@,
    BusID BIGINT NOT NULL,
    ImageName TEXT,
    FileType VARCHAR(10) NOT NULL
);
CREATE INDEX IX_BusImages_Bus ON BusImages (BusID);

-- Names are not unique: expenses refer to a category by its ID.
CREATE TABLE ExpenseCategory (
    ID @ID@,
    Name VARCHAR(100),
    Notes VARCHAR(500),
    DateEntered @DATETIME@,
    EnteredBy VARCHAR(50)
);

-- ExpenseDate is a day without a time, so a filter's last day keeps its rows.
-- Billable marks the expenses that count against the bus owner.
CREATE TABLE BusExpense (
    ID @ID@,
    ExpenseDate @DATE@,
    BusID BIGINT,
    CategoryID BIGINT,
    Description VARCHAR(500),
    Amount DOUBLE PRECISION DEFAULT 0,
    Billable @FLAG@ DEFAULT 0 NOT NULL CHECK (Billable IN (0, 1)),
    DateEntered @DATETIME@,
    EnteredBy VARCHAR(50)
);
CREATE INDEX IX_BusExpense_BusDate ON BusExpense (BusID, ExpenseDate);
CREATE INDEX IX_BusExpense_Category ON BusExpense (CategoryID);

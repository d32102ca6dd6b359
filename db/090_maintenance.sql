-- Fleet maintenance: field definitions, each bus's values, tickets and the
-- actions taken on them.

CREATE TABLE BusServologFields (
    ID @ID@,
    Name VARCHAR(100),
    FieldType VARCHAR(50),
    Category VARCHAR(100)
);

-- One row per bus and field; values are kept as text whatever the field's type.
CREATE TABLE BusServolog (
    ID @ID@,
    BusID BIGINT NOT NULL,
    BusServologFieldID BIGINT NOT NULL,
    FieldValue VARCHAR(250),
    Notes VARCHAR(500),
    EnteredDate @DATETIME@,
    EnteredBy VARCHAR(50),
    EditedDate @DATETIME@,
    EditedBy VARCHAR(50)
);
CREATE INDEX IX_BusServolog_Bus ON BusServolog (BusID, BusServologFieldID);

-- No driver is stored as NULL.
CREATE TABLE ServologTicket (
    ID @ID@,
    BusID BIGINT,
    DriverID BIGINT,
    AddDriverID BIGINT,
    TicketDate @DATE@,
    Miles DOUBLE PRECISION DEFAULT 0,
    Location VARCHAR(200),
    Priority VARCHAR(50),
    Status VARCHAR(50),
    EmailMaintenance @FLAG@ DEFAULT 0,
    AddNotifyEmail VARCHAR(500),
    AltReplyEmail VARCHAR(500),
    Description TEXT,
    EnteredDate @DATETIME@,
    EnteredBy VARCHAR(50),
    EditedDate @DATETIME@,
    EditedBy VARCHAR(50)
);
CREATE INDEX IX_ServologTicket_Bus ON ServologTicket (BusID);
CREATE INDEX IX_ServologTicket_Date ON ServologTicket (TicketDate);

CREATE TABLE ServologAction (
    ID @ID@,
    TicketID BIGINT NOT NULL,
    ActionDate @DATE@,
    EmailDriver @FLAG@ DEFAULT 0,
    AddNotifyEmail VARCHAR(500),
    Billable @FLAG@ DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    Description TEXT,
    EnteredDate @DATETIME@,
    EnteredBy VARCHAR(50),
    EditedDate @DATETIME@,
    EditedBy VARCHAR(50)
);
CREATE INDEX IX_ServologAction_Ticket ON ServologAction (TicketID);

-- The definitions 9 to 30 are addressed by number throughout the system
-- (30 is a bus's current miles). A fresh identity hands out 1, 2, 3 ... on
-- both engines, so eight stand-ins take 1 to 8 and are removed again; the
-- next definition a user adds gets 31.
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('-', 'String', '-');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('-', 'String', '-');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('-', 'String', '-');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('-', 'String', '-');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('-', 'String', '-');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('-', 'String', '-');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('-', 'String', '-');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('-', 'String', '-');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Engine Service Interval (Miles)', 'Number', 'Engine');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Rear End Service Interval (Miles)', 'Number', 'Rear End');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Transmission Service Interval (Miles)', 'Number', 'Transmission');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Engine Service Miles', 'Number', 'Engine');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Rear End Service Miles', 'Number', 'Rear End');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Transmission Service Miles', 'Number', 'Transmission');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Engine Service Date', 'Date', 'Engine');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Rear End Service Date', 'Date', 'Rear End');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Transmission Service Date', 'Date', 'Transmission');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Engine Service Ticket', 'Number', 'Engine');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Rear End Service Ticket', 'Number', 'Rear End');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Transmission Service Ticket', 'Number', 'Transmission');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Tag Due Date', 'Date', 'Tag');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('IFTA Sticker Due Date', 'Date', 'IFTA Sticker');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('DOT Inspection Due Date', 'Date', 'DOT Inspection');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Tag Service Ticket', 'Number', 'Tag');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last Tag Service Date', 'Date', 'Tag');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last IFTA Sticker Service Ticket', 'Number', 'IFTA Sticker');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last IFTA Sticker Service Date', 'Date', 'IFTA Sticker');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last DOT Inspection Ticket', 'Number', 'DOT Inspection');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Last DOT Inspection Date', 'Date', 'DOT Inspection');
INSERT INTO BusServologFields (Name, FieldType, Category) VALUES ('Current Miles', 'Number', 'Mileage');
DELETE FROM BusServologFields WHERE ID < 9;

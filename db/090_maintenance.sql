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
-- (30 is a bus's current miles), so they are stored with their numbers; the
-- next definition a user adds gets 31.
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (9, 'Engine Service Interval (Miles)', 'Number', 'Engine');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (10, 'Rear End Service Interval (Miles)', 'Number', 'Rear End');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (11, 'Transmission Service Interval (Miles)', 'Number', 'Transmission');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (12, 'Last Engine Service Miles', 'Number', 'Engine');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (13, 'Last Rear End Service Miles', 'Number', 'Rear End');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (14, 'Last Transmission Service Miles', 'Number', 'Transmission');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (15, 'Last Engine Service Date', 'Date', 'Engine');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (16, 'Last Rear End Service Date', 'Date', 'Rear End');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (17, 'Last Transmission Service Date', 'Date', 'Transmission');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (18, 'Last Engine Service Ticket', 'Number', 'Engine');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (19, 'Last Rear End Service Ticket', 'Number', 'Rear End');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (20, 'Last Transmission Service Ticket', 'Number', 'Transmission');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (21, 'Tag Due Date', 'Date', 'Tag');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (22, 'IFTA Sticker Due Date', 'Date', 'IFTA Sticker');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (23, 'DOT Inspection Due Date', 'Date', 'DOT Inspection');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (24, 'Last Tag Service Ticket', 'Number', 'Tag');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (25, 'Last Tag Service Date', 'Date', 'Tag');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (26, 'Last IFTA Sticker Service Ticket', 'Number', 'IFTA Sticker');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (27, 'Last IFTA Sticker Service Date', 'Date', 'IFTA Sticker');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (28, 'Last DOT Inspection Ticket', 'Number', 'DOT Inspection');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (29, 'Last DOT Inspection Date', 'Date', 'DOT Inspection');
INSERT INTO BusServologFields (ID, Name, FieldType, Category) VALUES (30, 'Current Miles', 'Number', 'Mileage');
@MOVE_IDENTITY@ BusServologFields;

-- Lease templates: the RTF files in the lease folder that lease agreements
-- are filled from, by the name the pick lists show.

CREATE TABLE LeaseTemplate (
    ID @ID@,
    Name VARCHAR(100),
    LeaseFileName VARCHAR(500),
    DateEntered @DATETIME@,
    EnteredBy VARCHAR(50)
);
CREATE INDEX IX_LeaseTemplate_Name ON LeaseTemplate (Name);

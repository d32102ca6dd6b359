-- Co-driver assignments, shown on the driver calendar. Help > Update DB
-- could make this table before it was part of the schema: one made so stays.
CREATE TABLE IF NOT EXISTS CoDriverData (
    ID @ID@,
    DriverID BIGINT NULL,
    CoDriverID BIGINT NULL,
    TourID BIGINT NULL,
    StartDate @DATETIME@ NULL,
    EndDate @DATETIME@ NULL,
    Notes VARCHAR(500) NULL,
    EnteredBy VARCHAR(50) NULL,
    EnteredDate @DATETIME@ NULL,
    EditedBy VARCHAR(50) NULL,
    EditedDate @DATETIME@ NULL
);
CREATE INDEX IF NOT EXISTS IX_CoDriverData_Driver ON CoDriverData (DriverID, StartDate);

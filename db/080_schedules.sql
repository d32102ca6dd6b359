-- Schedules and routes: the stops of one bus's route on one tour.

-- Every save rewrites the tour and bus's rows, so the entry stamps describe
-- the last save. The route totals stand on every row of the route.
CREATE TABLE TourRoute (
    TourID BIGINT NOT NULL,
    BusID BIGINT NOT NULL,
    Row INTEGER NOT NULL,
    CityState VARCHAR(255),
    StartDate @DATE@,
    EndDate @DATE@,
    MileageBetween DOUBLE PRECISION DEFAULT 0,
    Hours DOUBLE PRECISION DEFAULT 0,
    CumHours DOUBLE PRECISION DEFAULT 0,
    TotalMileage INTEGER DEFAULT 0,
    TotalHours INTEGER DEFAULT 0,
    Notes VARCHAR(500),
    EnteredBy VARCHAR(50),
    EnteredDate @DATETIME@,
    PRIMARY KEY (TourID, BusID, Row)
);

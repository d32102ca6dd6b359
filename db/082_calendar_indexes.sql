-- The calendars read the route stops of a five-month window.
CREATE INDEX IX_TourRoute_Start ON TourRoute (StartDate);
CREATE INDEX IX_TourRoute_End ON TourRoute (EndDate);

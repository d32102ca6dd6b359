-- The calendars read the lines and route stops that start between a window's
-- first day less the longest span held and its last day: these give that
-- longest span at once.
CREATE INDEX IX_TourItems_Span ON TourItems (@DAYSPAN(StartDate,EndDate)@);
CREATE INDEX IX_TourRoute_Span ON TourRoute (@DAYSPAN(StartDate,EndDate)@);

-- A bus holds one value per maintenance field: the writers add a row only
-- when the bus has none for the field, and the readers take the bus's one
-- row. A database that already holds two rows for one bus and field must be
-- cleaned before the unique index can stand.
@REFUSE_IF_ROWS@ SELECT BusID, BusServologFieldID, COUNT(*) AS ValueRows FROM BusServolog GROUP BY BusID, BusServologFieldID HAVING COUNT(*) > 1 ORDER BY BusID, BusServologFieldID
@MESSAGE@ BusServolog holds more than one value row for one bus and field. Keep one row for each bus and field, delete the others, then upgrade again.;
DROP INDEX IX_BusServolog_Bus;
CREATE UNIQUE INDEX UX_BusServolog_BusField ON BusServolog (BusID, BusServologFieldID);

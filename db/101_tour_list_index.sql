-- The tour chooser lists every tour with its customer's name: an index that
-- holds the tour's name beside its customer lets that read skip the wide
-- tour rows. It serves every look-up by customer the old index did.
CREATE INDEX IX_Tour_CustomerTourName ON Tour (CustomerID, TourName);
DROP INDEX IX_Tour_Customer;

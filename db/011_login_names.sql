-- Login names are unique whatever their letter case, so that two
-- workstations cannot both create the same one. The look-ups by login name
-- and by user name compare upper-cased text, which these indexes fit.
DROP INDEX IX_User_Username;
CREATE UNIQUE INDEX UX_User_Username ON "User" (UPPER(Username));
CREATE INDEX IX_User_Name ON "User" (UPPER(Name));

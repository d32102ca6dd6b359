-- Settings of the installation: named values that the set-up tool writes and
-- the program reads at start-up (the invoice's accounts-receivable mailbox,
-- the follow-up mail's values). A name without a row reads as empty.
CREATE TABLE InstallationSetting (
    Name VARCHAR(100) NOT NULL PRIMARY KEY,
    Value TEXT
);

-- The user's own dated tasks and the task types they are filed under. A task
-- type is one name; names differing only in letter case are one type. The two
-- types that stand for the task list's computed rows come with the database.

CREATE TABLE TaskType (
    TaskType VARCHAR(100) NOT NULL PRIMARY KEY
);
CREATE UNIQUE INDEX UX_TaskType_Name ON TaskType (UPPER(TaskType));

CREATE TABLE Tasks (
    ID @ID@,
    Category VARCHAR(100),
    TaskAction VARCHAR(50),
    TaskDate @DATE@,
    Description VARCHAR(200),
    DateEntered @DATETIME@,
    EnteredBy VARCHAR(50)
);
CREATE INDEX IX_Tasks_Date ON Tasks (TaskDate);

INSERT INTO TaskType (TaskType) VALUES ('Accounts Receivable');
INSERT INTO TaskType (TaskType) VALUES ('Tour Action');

-- The task list selects its window of days on these.
CREATE INDEX IX_TourItems_Start ON TourItems (StartDate);
CREATE INDEX IX_TourItems_End ON TourItems (EndDate);
CREATE INDEX IX_Invoice_Due ON Invoice (DueDate);

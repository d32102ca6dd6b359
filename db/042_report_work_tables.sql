-- Report work tables: the customer statements' rows of the last run, and the
-- calendar that the owner income report walks day by day. The statements'
-- two opening-balance tables are made by each run.

CREATE TABLE tmpCustomerStatement (
    BeginInvoiced DOUBLE PRECISION,
    BeginPaid DOUBLE PRECISION,
    Customer VARCHAR(255),
    BillTo VARCHAR(255),
    Address1 VARCHAR(255),
    Address2 VARCHAR(255),
    City VARCHAR(255),
    State VARCHAR(50),
    Zip VARCHAR(255),
    Phone VARCHAR(255),
    Contact VARCHAR(255),
    ID BIGINT,
    TourName VARCHAR(600),
    Date @DATE@,
    Due @DATE@,
    Total DOUBLE PRECISION
);

-- Every day a report period may ask for.
CREATE TABLE DateRange (
    DateField @DATE@ NOT NULL PRIMARY KEY
);
@FILL_DAYS@ DateRange DateField 1990-01-01 2100-12-31;

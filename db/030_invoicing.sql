-- Invoicing: invoices, their lines and payments, the generator's work list
-- and the queues of records to be removed from the accounting package.

-- ID is the invoice number. QBID / GJQBID: NULL or '' until sent.
-- NeedsUpdated: 'YES' when the invoice must be sent again, else NULL.
CREATE TABLE Invoice (
    ID @ID@,
    TourID BIGINT,
    CustomerID BIGINT,
    InvoiceDate @DATE@,
    DueDate @DATE@,
    SubTotal DOUBLE PRECISION DEFAULT 0,
    Tax DOUBLE PRECISION DEFAULT 0,
    InvoiceTotal DOUBLE PRECISION DEFAULT 0,
    Paid DOUBLE PRECISION DEFAULT 0,
    Type VARCHAR(50),
    Notes TEXT,
    EnteredBy VARCHAR(50),
    EnteredDate @DATETIME@,
    NeedsUpdated VARCHAR(10),
    QBID VARCHAR(255),
    GJQBID VARCHAR(255)
);
CREATE INDEX IX_Invoice_Tour ON Invoice (TourID, Type);
CREATE INDEX IX_Invoice_Customer ON Invoice (CustomerID);

-- Lines are added with positional inserts, so the column order matters.
-- Row numbers the lines of one invoice from 1; it is not an identity.
CREATE TABLE InvoiceItems (
    InvoiceID BIGINT NOT NULL,
    Row INTEGER NOT NULL,
    TourID BIGINT,
    Qty1 DOUBLE PRECISION,
    Qty2 DOUBLE PRECISION,
    UoM VARCHAR(50),
    Description TEXT,
    Rate DOUBLE PRECISION,
    PriceExt DOUBLE PRECISION,
    BusID BIGINT,
    Other VARCHAR(255),
    BusType VARCHAR(50),
    Acct VARCHAR(100),
    OrderField INTEGER,
    Type VARCHAR(50),
    Taxable @FLAG@,
    StartDate @DATE@,
    EndDate @DATE@,
    PRIMARY KEY (InvoiceID, Row)
);
CREATE INDEX IX_InvoiceItems_Tour ON InvoiceItems (TourID, Type);

CREATE TABLE InvoicePayments (
    ID @ID@,
    InvoiceID BIGINT,
    PaymentDate @DATE@,
    Amount DOUBLE PRECISION DEFAULT 0,
    PaymentMethod VARCHAR(50),
    Note VARCHAR(255),
    EnteredBy VARCHAR(50),
    EnteredDate @DATETIME@,
    QBID VARCHAR(255)
);
CREATE INDEX IX_InvoicePayments_Invoice ON InvoicePayments (InvoiceID);

-- Earlier invoices of a tour waiting to be reused by a regeneration.
CREATE TABLE tmpInvoiceList (
    InvoiceID BIGINT NOT NULL,
    TourID BIGINT NOT NULL,
    Type VARCHAR(50) NOT NULL
);
CREATE INDEX IX_tmpInvoiceList_Tour ON tmpInvoiceList (TourID, Type, InvoiceID);

CREATE TABLE QBInvoicesToBeDeleted (
    InvoiceID BIGINT NOT NULL,
    QBID VARCHAR(255),
    GJQBID VARCHAR(255)
);
CREATE INDEX IX_QBInvoicesToBeDeleted ON QBInvoicesToBeDeleted (InvoiceID);

CREATE TABLE QBPaymentsToBeDeleted (
    PaymentID BIGINT NOT NULL,
    QBID VARCHAR(255)
);
CREATE INDEX IX_QBPaymentsToBeDeleted ON QBPaymentsToBeDeleted (PaymentID);

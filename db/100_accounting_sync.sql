-- The sync's work lists pick the unsent invoices and payments (QBID empty or
-- NULL) and the changed invoices (NeedsUpdated set) out of every one there is.
CREATE INDEX IX_Invoice_QBID ON Invoice (QBID);
CREATE INDEX IX_Invoice_NeedsUpdated ON Invoice (NeedsUpdated);
CREATE INDEX IX_InvoicePayments_QBID ON InvoicePayments (QBID);

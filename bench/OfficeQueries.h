#pragma once

#include "invoicing/DailyGeneration.h"
#include "tours/TourStore.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

// The raw queries of the office scenarios: the statements an operation
// needs, run straight on the connection with every column of every row read.
namespace bench {

// Runs the statement and reads every column of every row as text.
void readAll(const QString& sql, const std::vector<QVariant>& params = {});

// The office's first tour with exactly `lines` bus lines (throws when there is none).
qint64 tourWithLines(int lines);

// The tour editor's pick lists and tour chooser.
void readTourEditorLists();
// A tour's header, lines, invoices and payments.
void readTour(qint64 tourId);
void readTourInvoicesAndPayments(qint64 tourId);

// The statements of a tour's save, its values converted beforehand.
class TourWrite {
public:
    explicit TourWrite(const tours::store::TourSave& tour);
    void run(const QDateTime& when) const;

private:
    qint64 m_id = 0;
    std::vector<std::pair<QString, QVariant>> m_header;
    std::vector<std::vector<QVariant>> m_lines;
    QDate m_dropDate;
};

// The statements of a daily run that rewrites a tour's invoices: the
// invoices to reuse, their lines deleted, each invoice updated and its lines
// added, with one prepared statement for each kind of row.
class DailyRewrite {
public:
    DailyRewrite(qint64 tourId, std::vector<invoicing::DailyBill> bills);
    void run() const;

private:
    qint64 m_tour;
    std::vector<invoicing::DailyBill> m_bills;
};

} // namespace bench

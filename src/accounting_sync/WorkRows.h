#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {
class Grid;
}

// The rows of a work list as the posting runs see them: the data rows in the
// order shown (row 0 is the first data row), the cells as texts.
namespace accounting_sync {

class WorkRows {
public:
    virtual ~WorkRows() = default;
    virtual int count() const = 0;
    virtual QString cell(int row, int col) const = 0;
    virtual void setCell(int row, int col, const QString& text) = 0;
    // The row's cells as its list was filled with them, kept out of the
    // user's reach; a row not filled by a list gives its cells as they stand.
    virtual QStringList asFilled(int row) const = 0;

    // Marked: Transfer converts to true (13 when it does not convert).
    bool marked(int row) const;
};

// Plain rows, for tests and for work done away from a screen: the rows given
// at construction count as the list's filling.
class TextRows : public WorkRows {
public:
    TextRows() = default;
    explicit TextRows(std::vector<QStringList> rows)
        : m_rows(std::move(rows))
        , m_filled(m_rows)
    {}
    int count() const override { return int(m_rows.size()); }
    QString cell(int row, int col) const override;
    void setCell(int row, int col, const QString& text) override;
    QStringList asFilled(int row) const override;
    std::vector<QStringList>& rows() { return m_rows; }

private:
    std::vector<QStringList> m_rows;
    std::vector<QStringList> m_filled;
};

// The data rows of a work grid (grid row = data row + 1); a row's filling is
// its row data, which follows it through sorts.
class GridRows : public WorkRows {
public:
    explicit GridRows(platform::Grid& grid)
        : m_grid(grid)
    {}
    int count() const override;
    QString cell(int row, int col) const override;
    void setCell(int row, int col, const QString& text) override;
    QStringList asFilled(int row) const override;

private:
    platform::Grid& m_grid;
};

// Column positions of the five work lists.
namespace InvoiceCol { // vsfgNew and vsfgUpdate
enum : int {
    Transfer = 0, Customer = 1, TourName = 2, Invoice = 3, InvoiceDate = 4, DueDate = 5, Total = 6, Paid = 7,
    Type = 8, Notes = 9, NeedsUpdated = 10, QBRef = 11, Result = 12, GJQBRef = 13, Count = 14
};
}
namespace DeleteCol { // vsfgDelete
enum : int { Transfer = 0, Invoice = 1, QBRef = 2, GJQBRef = 3, Result = 4, Count = 5 };
}
namespace PaymentCol { // vsfgNewPayment
enum : int {
    Transfer = 0, Customer = 1, Invoice = 2, PaymentDate = 3, Amount = 4, Method = 5, Notes = 6, QBRef = 7,
    Result = 8, ID = 9, Count = 10
};
}
namespace DeletePaymentCol { // vsfgDeletePayments
enum : int { Transfer = 0, Payment = 1, QBRef = 2, Result = 3, Count = 4 };
}

// Result texts.
inline const QString kSuccessful = QStringLiteral("Successful");
inline const QString kRemoved = QStringLiteral("Removed");
inline const QString kNotFoundInQB = QStringLiteral("Not Found In QB");
inline const QString kErrorWithInvoice = QStringLiteral("Error with invoice in Zelvanto.");
inline const QString kDeletedSinceFilled = QStringLiteral("Deleted in Zelvanto since the list was filled.");
inline const QString kChangedSinceFilled =
    QStringLiteral("Changed in Zelvanto since the list was filled; refresh the list.");
inline const QString kLeftForUpdate =
    QStringLiteral("Sent before and changed since; it is on the update list.");

} // namespace accounting_sync

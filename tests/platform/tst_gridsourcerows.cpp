#include "support/Fixture.h"

#include "platform/Grid.h"
#include "platform/GridModel.h"
#include "platform/TextFormat.h"

#include <memory>

using platform::Grid;

namespace {

// Rows as a screen reads them: a number, a stored date, an amount, a flag and a name.
QList<QStringList> someRows()
{
    return {
        {"17", "2024-03-09", "1250.5", "True", "bus wash"},
        {"4", "2023-12-31", "", "False", "Oil and filter, all six"},
        {"250", "", "-3", "True", ""},
        {"9", "1/2/2025", "12", "False", "brakes"},
        {"17", "2024-03-09", "99999.99", "False", "Bus wash"},
    };
}

// Both grids alike: a header row, then the columns' kinds; rows added by
// addItem in one, from source rows in the other.
void prepare(Grid& g)
{
    g.setRows(0);
    g.setCols(5);
    g.addItem("No\tDay\tAmount\tDone\tNote");
    g.setFixedRows(1);
    g.setColDate(1, true);
    g.setColFormat(2, platform::kGridMoneyFormat);
    g.setColBoolean(3, true);
}

// What the rows' maker was asked, and the rows it reads.
struct Source {
    QList<QStringList> rows;
    int asked = 0;
};

platform::GridCellMaker makerOf(const std::shared_ptr<Source>& source)
{
    return [source](qsizetype at, int col) {
        ++source->asked;
        return source->rows[at][col];
    };
}

QStringList texts(const Grid& g, int row)
{
    QStringList out;
    for (int c = 0; c < g.cols(); ++c)
        out << g.textMatrix(row, c);
    return out;
}

} // namespace

class TestGridSourceRows : public QObject {
    Q_OBJECT

private slots:
    void readAsRowsAddedByText_data();
    void readAsRowsAddedByText();
    void textsAreMadeWhenAsked();
    void changesMakeTheRowsTexts_data();
    void changesMakeTheRowsTexts();
};

void TestGridSourceRows::readAsRowsAddedByText_data()
{
    QTest::addColumn<bool>("batched");
    QTest::newRow("redraw on") << false;
    QTest::newRow("redraw off") << true;
}

// Every way a cell is read, fitted and sorted gives what rows of the same texts give.
void TestGridSourceRows::readAsRowsAddedByText()
{
    QFETCH(bool, batched);
    Grid byText;
    Grid bySource;
    prepare(byText);
    prepare(bySource);
    auto source = std::make_shared<Source>();
    source->rows = someRows();
    for (const QStringList& r : source->rows)
        byText.addItem(r);
    bySource.setRedraw(!batched);
    bySource.addSourceRows(source->rows.size(), makerOf(source));
    bySource.setRedraw(true);

    QCOMPARE(bySource.rows(), byText.rows());
    const QAbstractItemModel* expected = byText.model();
    const QAbstractItemModel* got = bySource.model();
    for (int r = 0; r < byText.rows(); ++r)
        for (int c = 0; c < byText.cols(); ++c) {
            QCOMPARE(bySource.textMatrix(r, c), byText.textMatrix(r, c));
            QCOMPARE(bySource.displayText(r, c), byText.displayText(r, c));
            for (int role : {int(Qt::DisplayRole), int(Qt::CheckStateRole), int(Qt::TextAlignmentRole)})
                QCOMPARE(got->index(r, c).data(role), expected->index(r, c).data(role));
        }

    byText.autoSize(0, 4);
    bySource.autoSize(0, 4);
    for (int c = 0; c < byText.cols(); ++c)
        QCOMPARE(bySource.colWidth(c), byText.colWidth(c));

    for (const QList<int>& keys : {QList<int>{1, 0}, QList<int>{4}, QList<int>{2, 3}}) {
        byText.sortRows(1, byText.rows() - 1, keys);
        bySource.sortRows(1, bySource.rows() - 1, keys);
        for (int r = 1; r < byText.rows(); ++r)
            QCOMPARE(texts(bySource, r), texts(byText, r));
    }
}

// A read of many rows makes no text until one is asked for, and then only that one.
void TestGridSourceRows::textsAreMadeWhenAsked()
{
    Grid g;
    prepare(g);
    auto source = std::make_shared<Source>();
    for (int i = 0; i < 2000; ++i)
        source->rows.append({QString::number(i), "2024-01-01", "1", "True", "n"});
    g.setRedraw(false);
    g.addSourceRows(source->rows.size(), makerOf(source));
    g.setRedraw(true);
    QCOMPARE(g.rows(), 2001);
    QCOMPARE(source->asked, 0);
    QCOMPARE(g.textMatrix(1500, 0), QString("1499"));
    QCOMPARE(source->asked, 1);
}

void TestGridSourceRows::changesMakeTheRowsTexts_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<QStringList>>("expected"); // the data rows after it
    const QList<QStringList> rows = someRows();
    QList<QStringList> written = rows;
    written[1][4] = "replaced";
    QTest::newRow("a cell written") << "write" << written;
    QList<QStringList> wider = rows;
    for (QStringList& r : wider)
        r << QString();
    QTest::newRow("a column added") << "column" << wider;
    QList<QStringList> removed = rows;
    removed.removeAt(1);
    QTest::newRow("a row removed") << "remove" << removed;
    QTest::newRow("rows of another source added")
        << "another" << (rows + QList<QStringList>{{"1", "", "", "False", "other"}});
}

// What changes rows made from a source leaves every text as it reads, and the
// source is let go once no row is made from it.
void TestGridSourceRows::changesMakeTheRowsTexts()
{
    QFETCH(QString, change);
    QFETCH(QList<QStringList>, expected);
    Grid g;
    prepare(g);
    auto source = std::make_shared<Source>();
    source->rows = someRows();
    std::weak_ptr<Source> held = source;
    g.addSourceRows(source->rows.size(), makerOf(source));
    source.reset();

    auto other = std::make_shared<Source>();
    other->rows = {{"1", "", "", "False", "other"}};
    if (change == "write")
        g.setTextMatrix(2, 4, "replaced");
    else if (change == "column")
        g.setCols(6);
    else if (change == "remove")
        g.removeItem(2);
    else
        g.addSourceRows(1, makerOf(other));

    QCOMPARE(g.rows(), int(expected.size()) + 1);
    for (int r = 1; r < g.rows(); ++r)
        QCOMPARE(texts(g, r), expected[r - 1]);
    QCOMPARE(g.textMatrix(0, 4), QString("Note"));

    // A changed row holds its own texts; the rest still come from the source.
    QCOMPARE(held.expired(), change == "column" || change == "another");
    g.setRows(1);
    QVERIFY(held.expired());
    QCOMPARE(texts(g, 0).first(), QString("No"));
}

ZV_TEST_MAIN(TestGridSourceRows)
#include "tst_gridsourcerows.moc"

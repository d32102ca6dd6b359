/*
 * Fills a grid with a bus's maintenance field values and writes the edited rows back.
 * LoadFieldGrid adds a header row plus one row per ValueRow from busValueRows. SaveFieldGrid reads
 * every body row into a ValueRow, asks firstFault for the first bad one, and only when none fails
 * saves them all and reloads. installFieldGridHook hands both functions to the fleet side.
 */
#include "maintenance/FieldGrid.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "fleet/FieldGridHook.h"
#include "maintenance/Clock.h"
#include "maintenance/ServologStore.h"
#include "platform/Grid.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"

#include <algorithm>

namespace maintenance {

namespace {

constexpr int kCols = 7;
// The order of Col must match both the seven header texts in LoadFieldGrid and the ValueRow field
// order used there and in gridRows.
enum Col { cFieldId, cType, cValueId, cCategory, cName, cValue, cNotes };

// Skips the fixed header rows, so rows[i] comes from grid row fixedRows() + i; SaveFieldGrid
// relies on this to move to a faulty row.
std::vector<ValueRow> gridRows(const platform::Grid* grid)
{
    std::vector<ValueRow> rows;
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        rows.push_back({grid->textMatrix(r, cFieldId), grid->textMatrix(r, cType), grid->textMatrix(r, cValueId),
                        grid->textMatrix(r, cCategory), grid->textMatrix(r, cName), grid->textMatrix(r, cValue),
                        grid->textMatrix(r, cNotes)});
    return rows;
}

} // namespace

void LoadFieldGrid(platform::Grid* grid, const QString& busId)
{
    // The previous redraw setting is restored at the end rather than redraw simply being switched
    // back on.
    const bool redraw = grid->redraw();
    grid->setRedraw(false);
    // The fixed parts and the rows are cleared first, so the grid is rebuilt from empty. The
    // header is then added as row 0 and made fixed.
    grid->setFixedCols(0);
    grid->setRows(0);
    grid->setCols(kCols);
    grid->addItem(QStringList{"ID", "FieldType", "SVID", "Category", "Field", "Value", "Notes"});
    grid->setFixedRows(1);
    // A bus id that is not a valid id leaves only the header row.
    if (const auto id = core::idFromText(busId))
        for (const ValueRow& v : busValueRows(*id))
            grid->addItem(QStringList{v.fieldId, v.fieldType, v.valueId, v.category, v.name, v.value, v.notes});
    grid->setColAlignment(cCategory, Qt::AlignCenter);
    grid->setFixedAlignment(cCategory, Qt::AlignCenter);
    for (int c : {cName, cValue, cNotes}) {
        grid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int c : {cFieldId, cType, cValueId})
        grid->setColHidden(c, true);
    grid->autoSize(0, kCols - 1);
    // Room to type in the two editable columns, however short what they hold.
    for (int c : {cValue, cNotes})
        grid->setColWidth(c, std::max(grid->colWidth(c), platform::twips(1800)));
    grid->setFixedRows(1);
    // The first five columns stay fixed: the three hidden id columns, then Category and Field.
    // Value and Notes are left as the editable cells.
    grid->setFixedCols(5);
    grid->setEditable(true);
    grid->setRedraw(redraw);
}

void SaveFieldGrid(platform::Grid* grid, const QString& busId)
{
    const auto id = core::idFromText(busId);
    if (!id)
        return;
    // The reload resets the grid, so the top visible row is kept here to scroll back to it
    // afterwards.
    const int top = grid->topRow();
    const std::vector<ValueRow> rows = gridRows(grid);
    if (const auto fault = firstFault(rows)) {
        platform::MsgBox(fault->message, "Invalid Data");
        // fault->index counts body rows, so the fixed-row count is added to reach the grid row.
        grid->setRow(grid->fixedRows() + fault->index);
        return;
    }
    saveBusValues(*id, rows, gUsername, now());
    LoadFieldGrid(grid, busId);
    grid->setTopRow(top);
}

void installFieldGridHook()
{
    fleet::setFieldGridHook({[](platform::Grid* grid, const QString& busId) { LoadFieldGrid(grid, busId); },
                             [](platform::Grid* grid, const QString& busId) { SaveFieldGrid(grid, busId); }});
}

} // namespace maintenance

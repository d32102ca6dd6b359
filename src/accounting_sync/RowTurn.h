#pragma once

#include "accounting_sync/SyncStore.h"

#include <QString>

// A row's turn in a run of the sync screen. A list shows the office as it
// stood when it was filled; the runs send what the office holds now. So at
// its turn, before anything of it reaches the books or the database, a row's
// record is read again (see ListedRecord) and compared with the values the
// row was filled with: a record that went, or whose values that the office's
// screens change differ, is not worked, and its Result says why. The ids and
// marks that the runs themselves write (QBID, GJQBID, NeedsUpdated) are no
// change. A row that passes is worked from its cells as they stand, a value
// the user typed over included.
namespace accounting_sync {

class WorkRows;

class RowTurn {
public:
    explicit RowTurn(WorkList list);

    // True when row r is to be worked now: ticked, neither "Successful" nor
    // "Removed" (on the four lists that remove), and its record as the list
    // was filled with it. A row whose record went or changed gets "Deleted in
    // Zelvanto since the list was filled." or "Changed in Zelvanto since the
    // list was filled; refresh the list." A row of a deletion list is read
    // again whatever its Result shows, a failed deletion included; one whose
    // queue row the invoice deletion run took away itself keeps its error.
    bool toWork(WorkRows& rows, int r);

private:
    WorkList m_list;
    int m_resultCol;
    ListedRecord m_record;
};

} // namespace accounting_sync

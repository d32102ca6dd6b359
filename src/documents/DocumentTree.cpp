/*
 * Supplies each kind of host record's document panel settings and tree roots, and flattens the
 * roots' query results into ordered rows with outline levels. The caller runs the queries that
 * hostProfile names, then passes the captioned results to buildTree.
 */
#include "documents/DocumentTree.h"

namespace documents {

HostProfile hostProfile(HostKind kind)
{
    const QString busMessage = QStringLiteral(
        "You must select a Bus, File, Enter a File Name, and select a category before saving.");
    const QString ticketMessage = QStringLiteral(
        "You must select a Ticket, File, Enter a File Name, and select a category before saving.");
    // Bus is the only host with three roots. Ticket and Action roots are not bold. Driver is the
    // only kind that takes no dropped files, and it reuses the bus message. A kind outside the
    // switch gets a default-constructed profile.
    switch (kind) {
    case HostKind::Bus:
        return {kMapBus,
                {{"Bus Documents", RootQuery::Attached},
                 {"Servolog Tickets", RootQuery::TicketsOfBus},
                 {"Servolog Actions", RootQuery::ActionsOfBus}},
                true,
                true,
                busMessage};
    case HostKind::Driver:
        return {kMapDriver, {{"Driver Documents", RootQuery::Attached}}, true, false, busMessage};
    case HostKind::Ticket:
        return {kMapTicket, {{"Documents", RootQuery::Attached}}, false, true, ticketMessage};
    case HostKind::Action:
        return {kMapAction, {{"Documents", RootQuery::Attached}}, false, true, ticketMessage};
    }
    return {};
}

std::vector<TreeLine> buildTree(const std::vector<RootResult>& roots, bool boldRoots)
{
    std::vector<TreeLine> out;
    for (const RootResult& root : roots) {
        QStringList rootCells(kTreeCols);
        rootCells[kColName] = root.caption;
        out.push_back({TreeRowKind::Root, 0, rootCells, boldRoots});
        QString lastCategory;
        for (const TreeEntry& e : root.entries) {
            // lastCategory starts afresh at each root. Entries sorted by category A, A, B give an
            // A row above two documents, then a B row above one.
            if (e.catName != lastCategory) {
                QStringList catCells(kTreeCols);
                catCells[kColName] = e.catName;
                out.push_back({TreeRowKind::Category, 1, catCells, true});
            }
            out.push_back(
                {TreeRowKind::Document, 2, {e.docName, e.docType, e.docId, e.catId, e.mapId}, false});
            lastCategory = e.catName;
        }
    }
    return out;
}

} // namespace documents

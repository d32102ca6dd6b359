#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The statements of the document store: categories, documents, their
// attachments to records and the rows of the document tree. Every value is
// bound; every write of one user action runs in one transaction.
namespace documents {

struct Category {
    qint64 id = 0;
    QString name;
};

// Every category, ordered by name.
std::vector<Category> categories();
std::optional<Category> category(qint64 id);
// Adds a category (no id) or renames one; returns its id. Renaming a
// category that another workstation deleted throws db::Error.
qint64 saveCategory(std::optional<qint64> id, const QString& name);
// The number of documents filed under the category.
int documentsInCategory(qint64 id);
void deleteCategory(qint64 id);

// The kinds of record a document is attached to (DocumentMap.MapType).
inline constexpr char kMapBus[] = "Bus";
inline constexpr char kMapDriver[] = "Driver";
inline constexpr char kMapTicket[] = "SV Ticket";
inline constexpr char kMapAction[] = "SV Action";

// Which documents a root of the tree lists for a record.
enum class RootQuery {
    Attached,     // attached to the record itself under the host's map type
    TicketsOfBus, // attached to a maintenance ticket of the bus
    ActionsOfBus, // attached to an action on a maintenance ticket of the bus
};

// One document row of a root's query, as the tree shows it.
struct TreeEntry {
    QString docId;
    QString docName;
    QString catName;
    QString catId;
    QString docType;
    QString mapId;
};

// The documents of one root, ordered by category name, document name and
// file type: one statement whatever the number of rows.
std::vector<TreeEntry> rootEntries(RootQuery query, const QString& mapType, qint64 recordId);
// That statement, its values put in `params`.
QString rootEntriesSql(RootQuery query, const QString& mapType, qint64 recordId,
                       std::vector<QVariant>& params);

// What an Update stores.
struct DocumentChange {
    std::optional<qint64> id; // none: a new document
    QString name;
    qint64 categoryId = 0;
    QString fileType;
    QString sourcePath; // the file to store; empty: the row changes, no file is touched
    QString mapType;
    qint64 mapId = 0;
    // Remove the stored file of the row's former type when the type changes.
    bool replaceOldFile = true;
};

// Writes the document row and its attachment to the record (added only when
// missing) in one transaction, and stores the source file as the folder's
// "<id>.<type>". The file is copied to a temporary file beside it first and
// put in place only when the rows are written; any failure leaves the rows,
// the folder and an existing stored file as they were. Returns the id.
qint64 updateDocument(const QString& folder, const DocumentChange& change);

// The number of attachments of the document to anything but this record.
int usesElsewhere(qint64 docId, const QString& mapType, qint64 mapId);

// Deletes the document's attachments and row in one transaction, then its
// stored file (of the type the row holds) when present.
void removeDocument(const QString& folder, qint64 docId);

} // namespace documents

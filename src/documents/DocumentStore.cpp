/*
 * Runs the database statements for document categories, documents, their DocumentMap attachments
 * and the rows of the document tree, with every value bound as a parameter. updateDocument pairs a
 * StagedFile with a db::Transaction. The file is copied before the transaction, put in place
 * inside it and undone if the commit throws. removeDocument commits the row deletions first and
 * deletes the file afterwards. rootEntriesSql builds one statement per tree root from a shared
 * select and order, and rootEntries runs it, turning nulls into empty strings.
 */
#include "documents/DocumentStore.h"

#include "core/Globals.h"
#include "documents/DocumentFiles.h"
#include "documents/StagedFile.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace documents {

namespace {

QDateTime now()
{
    const QDateTime t = QDateTime::currentDateTime();
    // Milliseconds are dropped, so EnteredDate values hold whole seconds only.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// The WHERE condition is appended by rootEntriesSql, and kTreeOrder follows it.
const QString kTreeSelect = QStringLiteral(
    "SELECT Documents.ID AS DocID, Documents.Name AS DocName, DocumentCategory.Name AS CatName, "
    "DocumentCategory.ID AS CatID, Documents.FileType AS DocType, DocumentMap.ID AS MapID "
    "FROM Documents LEFT JOIN DocumentMap ON Documents.ID = DocumentMap.ImageID "
    "LEFT JOIN DocumentCategory ON Documents.CategoryID = DocumentCategory.ID WHERE ");
// Category name ignoring case, then the exact name, so that each exact name
// (one row of the tree) stays in one piece even when two categories share it;
// under it the documents by name.
const QString kTreeOrder = " ORDER BY " + db::Connection::byName("DocumentCategory.Name") +
                           ", DocumentCategory.Name, " + db::Connection::byName("Documents.Name") +
                           ", Documents.FileType";

QString text(const db::Row& r, const QString& column)
{
    // A null column becomes an empty string; for example, a document without a category has an
    // empty CatID.
    return r.isNull(column) ? QString() : r.value(column).toString();
}

} // namespace

std::vector<Category> categories()
{
    std::vector<Category> out;
    for (const db::Row& r : db::select("SELECT ID, Name FROM DocumentCategory ORDER BY " +
                                       db::Connection::byName("Name") + ", ID"))
        out.push_back({r.integer("ID"), r.text("Name")});
    return out;
}

std::optional<Category> category(qint64 id)
{
    const auto r = db::selectFirst("SELECT ID, Name FROM DocumentCategory WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    return Category{r->integer("ID"), r->text("Name")};
}

qint64 saveCategory(std::optional<qint64> id, const QString& name)
{
    if (!id)
        return db::insert("DocumentCategory", {{"Name", name}});
    // Zero changed rows means the category was deleted since it was loaded.
    if (db::execute("UPDATE DocumentCategory SET Name = ? WHERE ID = ?", {name, *id}) == 0)
        throw db::Error({}, QStringLiteral("The Document Category %1 no longer exists; it was deleted at "
                                           "another workstation.")
                                .arg(*id));
    return *id;
}

int documentsInCategory(qint64 id)
{
    return db::scalar("SELECT COUNT(ID) AS UseCount FROM Documents WHERE CategoryID = ?", {id}).toInt();
}

void deleteCategory(qint64 id)
{
    db::execute("DELETE FROM DocumentCategory WHERE ID = ?", {id});
}

QString rootEntriesSql(RootQuery query, const QString& mapType, qint64 recordId, db::Params& params)
{
    QString where;
    switch (query) {
    case RootQuery::Attached:
        where = "DocumentMap.MapType = ? AND DocumentMap.MapID = ?";
        // params is replaced as a whole in each case, so any earlier content is discarded.
        params = {mapType, recordId};
        break;
    case RootQuery::TicketsOfBus:
        where = "DocumentMap.MapType = ? AND DocumentMap.MapID IN (SELECT ID FROM ServologTicket WHERE BusID "
                "= ?)";
        // Both bus roots use fixed map types and ignore mapType; recordId is then a bus id.
        params = {QString(kMapTicket), recordId};
        break;
    case RootQuery::ActionsOfBus:
        where =
            "DocumentMap.MapType = ? AND DocumentMap.MapID IN (SELECT ServologAction.ID FROM ServologAction "
            "LEFT JOIN ServologTicket ON ServologAction.TicketID = ServologTicket.ID "
            "WHERE ServologTicket.BusID = ?)";
        params = {QString(kMapAction), recordId};
        break;
    }
    // Example: Attached with mapType "Bus" and record 12 gives "... WHERE DocumentMap.MapType = ?
    // AND DocumentMap.MapID = ? ORDER BY ...", with params {"Bus", 12}.
    return kTreeSelect + where + kTreeOrder;
}

std::vector<TreeEntry> rootEntries(RootQuery query, const QString& mapType, qint64 recordId)
{
    db::Params params;
    const QString sql = rootEntriesSql(query, mapType, recordId, params);
    std::vector<TreeEntry> out;
    db::Query q(sql, std::move(params));
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        out.push_back({text(r, "DocID"), text(r, "DocName"), text(r, "CatName"), text(r, "CatID"),
                       text(r, "DocType"), text(r, "MapID")});
    }
    return out;
}

qint64 updateDocument(const QString& folder, const DocumentChange& change)
{
    // The type is checked before any copy or transaction, so a bad type touches nothing.
    if (!isStorableType(change.fileType))
        throw FileError(
            QStringLiteral("The file type \"%1\" cannot be stored: a file type is 1 to 10 letters "
                           "or digits.")
                .arg(change.fileType));
    const bool withFile = !change.sourcePath.isEmpty();
    if (withFile && folder.trimmed().isEmpty())
        throw FileError(QStringLiteral("No document folder is set in config.txt."));
    // The copy is made before the transaction: a long copy holds no lock, and
    // the transaction covers the rows and the rename only.
    std::optional<StagedFile> staged;
    // The StagedFile constructor can throw before the transaction starts, and then no rows are
    // written.
    if (withFile)
        staged.emplace(change.sourcePath, folder);

    db::Transaction work;
    qint64 id = 0;
    QString oldType;
    if (change.id) {
        id = *change.id;
        const auto old = db::selectFirst("SELECT FileType FROM Documents WHERE ID = ?", {id});
        if (!old)
            throw db::Error({}, QStringLiteral("The Document %1 no longer exists; it was removed at another "
                                               "workstation.")
                                    .arg(id));
        oldType = old->text("FileType");
        // FileName and FileLocation are emptied, since the stored file's name comes only from the
        // id and the type.
        db::execute(
            "UPDATE Documents SET Name = ?, CategoryID = ?, FileName = ?, FileType = ?, FileLocation = ? "
            "WHERE ID = ?",
            {change.name, change.categoryId, QString(""), change.fileType, QString(""), id});
    } else {
        id = db::insert("Documents", {{"Name", change.name},
                                      {"CategoryID", change.categoryId},
                                      {"FileName", QString("")},
                                      {"FileType", change.fileType},
                                      {"FileLocation", QString("")},
                                      {"EnteredDate", now()},
                                      {"EnteredBy", gUsername}});
    }
    // The attachment to this record is added once; a repeated Update finds it and adds no second
    // row.
    const bool attached = db::selectFirst("SELECT ID FROM DocumentMap WHERE ImageID = ? AND MapType = ? AND "
                                          "MapID = ? LIMIT 1",
                                          {id, change.mapType, change.mapId})
                              .has_value();
    if (!attached)
        db::insertRow("DocumentMap", {{"EnteredDate", now()},
                                      {"EnteredBy", gUsername},
                                      {"ImageID", id},
                                      {"MapType", change.mapType},
                                      {"MapID", change.mapId}});
    if (!withFile) {
        work.commit();
        return id;
    }

    const QString idText = QString::number(id);
    // The target depends on the id, which a new document gets only from the insert above. The file
    // is therefore put in place inside the transaction.
    const QString target = requireStoredFilePath(folder, idText, change.fileType);
    // If the commit throws, undo takes back the put-in-place and the error goes on. keep runs only
    // after a successful commit.
    staged->putInPlace(target);
    try {
        work.commit();
    } catch (...) {
        staged->undo();
        throw;
    }
    staged->keep();
    // A file of the former type is left behind unless it is to go; on a
    // case-sensitive file system "57.pdf" and "57.PDF" are two files, so the
    // comparison is exact and the file just written is never the one deleted.
    if (change.replaceOldFile && !oldType.isEmpty() && oldType != change.fileType) {
        if (const auto oldPath = storedFilePath(folder, idText, oldType); oldPath && *oldPath != target)
            QFile::remove(*oldPath);
    }
    return id;
}

int usesElsewhere(qint64 docId, const QString& mapType, qint64 mapId)
{
    // Counts attachments to every record except this one, so a document attached only here gives
    // 0.
    return db::scalar(
               "SELECT COUNT(ID) AS UseCount FROM DocumentMap WHERE ImageID = ? AND NOT (MapType = ? AND "
               "MapID = ?)",
               {docId, mapType, mapId})
        .toInt();
}

void removeDocument(const QString& folder, qint64 docId)
{
    db::Transaction work;
    const auto row = db::selectFirst("SELECT FileType FROM Documents WHERE ID = ?", {docId});
    // A missing row gives an empty type, which storedFilePath refuses, so no file is deleted.
    const QString type = row ? row->text("FileType") : QString();
    db::execute("DELETE FROM DocumentMap WHERE ImageID = ?", {docId});
    db::execute("DELETE FROM Documents WHERE ID = ?", {docId});
    // The file is deleted only after the commit. If that fails, FileError is thrown with the rows
    // already gone.
    work.commit();
    // A type the store could not have written names no file of ours.
    if (const auto path = storedFilePath(folder, QString::number(docId), type);
        path && QFileInfo::exists(*path))
        if (!QFile::remove(*path))
            throw FileError(QStringLiteral("The document's rows were deleted, but its file %1 could not be "
                                           "deleted.")
                                .arg(*path));
}

} // namespace documents

#pragma once

#include <QString>

#include <memory>

class QTemporaryFile;

namespace documents {

// A file on its way into the document folder. The constructor copies the
// source to a temporary file in the folder (before the database is locked:
// the copy may be long); putInPlace(target) swaps it in with one rename while
// a link to the former target stays, so that undo() can put the former file
// back and keep() lets it go. Whatever fails, no temporary file is left
// behind, and the target is at every moment the old or the new file.
class StagedFile {
public:
    StagedFile(const QString& source, const QString& folder); // throws FileError
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Throws FileError; the target is then unchanged. A target that is the
    // source itself is left as it is.
    void putInPlace(const QString& target);
    void undo();
    void keep();

private:
    QString m_source;
    QString m_target;
    QString m_backup;
    std::unique_ptr<QTemporaryFile> m_temp;
    bool m_same = false; // the source is the stored file itself
    bool m_placed = false;
};

} // namespace documents

#pragma once

#include <QString>
#include <QStringList>

namespace gendata {

// A SQLite file and what SQLite keeps beside it while it is open.
QStringList sqliteFiles(const QString& file);
// The first of those that exists, or none.
QString existingFileOf(const QString& file);

// Moves `from` to `to` in one system call that fails when `to` exists (any
// kind of file, a link to nowhere included); never copies. Returns 0, or the
// error number: EEXIST when the name is taken.
int moveNoReplace(const QString& from, const QString& to);

// The office while it is written, under a temporary name of this run's own:
// a new file beside the office's file (FILE.part-xxxxxx) or a new schema in
// its database (NAME_part_xxxxxx), made by a call that fails rather than
// takes over a file or schema that exists, so nothing of another office or
// of another run is touched. Kept, it is renamed to the office's name, which
// must still be free; otherwise (the run stopped short with an error) it is
// removed again, being this run's. A run that is killed leaves it behind.
class StagedOffice {
public:
    enum class On { SQLite, PostgreSQL };
    // SQLite: `office` is the file, and the connection is opened on the
    // temporary one. PostgreSQL: `office` is the schema, in the database the
    // connection is open on, which then writes into the temporary one.
    // Throws std::runtime_error (or db::Error) when it cannot be made.
    StagedOffice(On on, const QString& office);
    ~StagedOffice();
    StagedOffice(const StagedOffice&) = delete;
    StagedOffice& operator=(const StagedOffice&) = delete;

    QString name() const { return m_name; }
    // Renames the complete office into place. Throws, naming the office,
    // when that name was taken meanwhile: what holds it is left as it was and
    // this office stays temporary, to be removed.
    void keep();

private:
    void discard();

    On m_on;
    QString m_office;
    QString m_name;
    bool m_kept = false;
};

} // namespace gendata

#include "StagedOffice.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace gendata {

namespace {

QString tag()
{
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    for (int i = 0; i < 6; ++i)
        out += QLatin1Char(digits[QRandomGenerator::system()->bounded(36)]);
    return out;
}

} // namespace

QStringList sqliteFiles(const QString& file)
{
    return {file, file + "-wal", file + "-shm", file + "-journal"};
}

QString existingFileOf(const QString& file)
{
    for (const QString& f : sqliteFiles(file))
        if (QFileInfo::exists(f))
            return f;
    return QString();
}

int moveNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // A file system without the flag: a hard link is made only where no name
    // stands, then the old name goes.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    return ::unlink(source.constData()) == 0 ? 0 : errno;
}

StagedOffice::StagedOffice(On on, const QString& office)
    : m_on(on)
    , m_office(office)
{
    for (int attempt = 0; attempt < 10 && m_name.isEmpty(); ++attempt) {
        const QString candidate =
            office + (on == On::SQLite ? QStringLiteral(".part-") : QStringLiteral("_part_")) + tag();
        if (on == On::SQLite) {
            if (!existingFileOf(candidate).isEmpty())
                continue;
            // Opened for new only: a file of that name made a moment ago by
            // another run makes it fail rather than be written into.
            QFile f(candidate);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw std::runtime_error(
                    qPrintable(QStringLiteral("Cannot make %1: %2").arg(candidate, f.errorString())));
        } else {
            db::execute("SET client_min_messages TO WARNING");
            if (db::scalar("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = ?", {candidate})
                    .toInt())
                continue;
            // Without IF NOT EXISTS: a schema of that name made meanwhile
            // fails it. The caller allows letters, digits and underscores only.
            db::execute("CREATE SCHEMA " + candidate);
        }
        m_name = candidate;
    }
    if (m_name.isEmpty())
        throw std::runtime_error(qPrintable(QStringLiteral("Cannot find a free name for %1.").arg(office)));
    try {
        if (on == On::SQLite)
            db::gConn().open("Driver=SQLite;Database=" + m_name, 10);
        else
            db::execute("SET search_path TO " + m_name);
    } catch (...) {
        discard();
        throw;
    }
}

StagedOffice::~StagedOffice()
{
    if (!m_kept)
        discard();
}

void StagedOffice::discard()
{
    if (m_name.isEmpty())
        return;
    if (m_on == On::SQLite) {
        db::gConn().close();
        bool removed = true;
        for (const QString& file : sqliteFiles(m_name))
            removed = (!QFileInfo::exists(file) || QFile::remove(file)) && removed;
        if (!removed)
            std::fprintf(stderr, "The half-written office %s could not be removed.\n", qPrintable(m_name));
        return;
    }
    try {
        db::execute("DROP SCHEMA " + m_name + " CASCADE");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The half-written office in schema %s could not be removed: %s\n",
                     qPrintable(m_name), e.what());
    }
}

void StagedOffice::keep()
{
    if (m_on == On::SQLite) {
        db::gConn().close();
        // Never over another's: a file of that name made since the run's
        // check fails the move itself. (QFile::rename would check first and
        // then, the name taken in between, copy over it.)
        const int error = moveNoReplace(m_name, m_office);
        if (error == EEXIST)
            throw std::runtime_error(qPrintable(
                QStringLiteral("%1 was made while this run wrote the office; it is left as it was.")
                    .arg(m_office)));
        if (error != 0)
            throw std::runtime_error(
                qPrintable(QStringLiteral("Could not rename %1 to %2: %3")
                               .arg(m_name, m_office, QString::fromLocal8Bit(std::strerror(error)))));
    } else {
        db::execute("SET search_path TO public");
        // Never over another's: a schema of that name made meanwhile fails the rename.
        db::execute("ALTER SCHEMA " + m_name + " RENAME TO " + m_office);
    }
    m_kept = true;
}

} // namespace gendata

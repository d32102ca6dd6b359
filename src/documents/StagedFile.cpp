/*
 * Moves an incoming file into the document folder in stages so that the replacing step is one
 * rename. The constructor copies the source into a temporary file inside the folder. putInPlace
 * keeps a hard link or copy of any file already at the target, then renames the temporary over it.
 * undo renames the kept file back, or removes the target when there was none; keep discards the
 * kept file. The destructor keeps a placed file that saw neither call.
 */
#include "documents/StagedFile.h"

#include "documents/DocumentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace documents {

namespace {

std::filesystem::path fsPath(const QString& p)
{
    // encodeName gives the file-name bytes that std::filesystem expects on this platform.
    return std::filesystem::path(QFile::encodeName(p).toStdString());
}

QString reason(const std::error_code& ec)
{
    return QString::fromLocal8Bit(ec.message().c_str());
}

} // namespace

StagedFile::StagedFile(const QString& source, const QString& folder)
    : m_source(source)
{
    const QFileInfo src(source);
    if (!src.isFile())
        throw FileError(QStringLiteral("The file %1 cannot be found.").arg(source));
    if (!QFileInfo(folder).isDir())
        throw FileError(QStringLiteral("The document folder %1 cannot be found.").arg(folder));

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("The file %1 cannot be read: %2").arg(source, in.errorString()));
    // The temporary file is made in the target folder itself, so the later rename stays on one
    // file system.
    m_temp = std::make_unique<QTemporaryFile>(QDir(folder).filePath(".upload-XXXXXX.tmp"));
    if (!m_temp->open())
        throw FileError(QStringLiteral("No file can be written in the document folder %1: %2")
                            .arg(folder, m_temp->errorString()));
    QByteArray chunk;
    // The copy reads 1 MiB chunks. read returns an empty array both at end of file and on error,
    // so the check after the loop tells the two apart.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (m_temp->write(chunk) != chunk.size())
            throw FileError(
                QStringLiteral("The copy of %1 could not be written: %2").arg(source, m_temp->errorString()));
    }
    if (in.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("The file %1 cannot be read: %2").arg(source, in.errorString()));
    if (!m_temp->flush())
        throw FileError(
            QStringLiteral("The copy of %1 could not be written: %2").arg(source, m_temp->errorString()));
    m_temp->close();
    // A temporary file is private to its owner; the stored document is read
    // by every workstation's user and is never a program.
    m_temp->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                           QFileDevice::ReadOther);
}

StagedFile::~StagedFile()
{
    // A placed file that was neither undone nor kept is kept here, which drops its backup.
    if (m_placed)
        keep();
    // m_temp, when still set, removes its file.
}

void StagedFile::putInPlace(const QString& target)
{
    if (m_same || m_placed)
        return;
    m_target = target;
    const QFileInfo dst(target);
    // Canonical paths compare the real files, so a source picked from the document folder under
    // another spelling of its path is not renamed over itself.
    if (dst.exists() && QFileInfo(m_source).canonicalFilePath() == dst.canonicalFilePath()) {
        m_same = true;
        m_temp.reset();
        return;
    }
    std::error_code ec;
    if (QFileInfo::exists(m_target)) {
        // The backup sits beside the temporary file under its name plus ".old". A hard link copies
        // no data, and a plain copy is tried only where linking fails.
        m_backup = m_temp->fileName() + ".old";
        std::filesystem::create_hard_link(fsPath(m_target), fsPath(m_backup), ec);
        if (ec) {
            ec.clear();
            std::filesystem::copy_file(fsPath(m_target), fsPath(m_backup), ec);
        }
        if (ec) {
            QFile::remove(m_backup);
            m_backup.clear();
            throw FileError(
                QStringLiteral("The stored file %1 cannot be replaced: %2").arg(m_target, reason(ec)));
        }
    }
    // If the rename fails, the old target is untouched and the backup is dropped. m_temp still
    // removes the temporary file when it is destroyed.
    std::filesystem::rename(fsPath(m_temp->fileName()), fsPath(m_target), ec);
    if (ec) {
        if (!m_backup.isEmpty())
            QFile::remove(m_backup);
        m_backup.clear();
        throw FileError(QStringLiteral("The file %1 cannot be stored: %2").arg(m_target, reason(ec)));
    }
    m_temp->setAutoRemove(false); // its name is now the target's
    m_temp.reset();
    m_placed = true;
}

void StagedFile::undo()
{
    if (!m_placed)
        return;
    std::error_code ec;
    // An empty backup means no file was at the target before, so undoing removes the new file.
    if (m_backup.isEmpty())
        QFile::remove(m_target);
    else
        std::filesystem::rename(fsPath(m_backup), fsPath(m_target), ec);
    m_backup.clear();
    m_placed = false;
}

void StagedFile::keep()
{
    if (!m_backup.isEmpty())
        QFile::remove(m_backup);
    m_backup.clear();
    m_placed = false;
}

} // namespace documents

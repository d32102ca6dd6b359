/*
 * Reads config.txt into the configuration globals. The path is the override when one is set,
 * otherwise config.txt in the program folder; the bytes are decoded as UTF-8, or as Latin-1 when
 * they are not valid UTF-8, then split by readConfigFields. The values at fields 2, 4, … 26 go to
 * the connection string, three folders and then the nine account settings.
 * UseDefaultAccountSettings fills the same nine globals from the built-in table instead.
 */
#include "core/ConfigFile.h"

#include "core/Globals.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace core {

namespace {

// Values 5 to 13, in the file's order.
const std::array<QString*, 9>& accountValues()
{
    // This order must match both the file's positions and defaultAccountSettings, since both loops
    // pair entries by index.
    static const std::array<QString*, 9> values{
        &gQBOwnerAccountSuffix, &gQBDriverAccountPrefix, &gQBAccountDefault,
        &gQBAccountTrailer,     &gQBAccountEngine,       &gQBAccountDriver,
        &gQBAccountLinen,       &gQBAccountBusWash,      &gQBAccountAddDriver};
    return values;
}

} // namespace

// Worked example: a, "b,c"x,,d gives a, then b,c (the leading space skipped, x dropped), then an
// empty field, then d.
QStringList readConfigFields(const QString& content, int maxFields)
{
    QStringList fields;
    const qsizetype n = content.size();
    qsizetype i = 0;
    auto isBreak = [&](qsizetype k) { return content[k] == '\n' || content[k] == '\r'; };
    // Consumes one separator at i (a comma, or one line break: CR LF, LF or CR).
    auto skipSeparator = [&]() {
        if (i >= n)
            return;
        // CR LF counts as one break, so lines ending in CR LF add no empty field.
        if (content[i] == '\r' && i + 1 < n && content[i + 1] == '\n')
            i += 2;
        else
            ++i;
    };
    // A trailing line break adds no field, but a comma before it does: "a\n" gives one field,
    // "a,\n" gives two.
    while (i < n && (maxFields < 0 || fields.size() < maxFields)) {
        while (i < n && content[i] == ' ')
            ++i;
        QString value;
        if (i < n && content[i] == '"') {
            const qsizetype close = content.indexOf('"', i + 1);
            // A quote that never closes takes the rest of the text as its value.
            if (close < 0) {
                value = content.mid(i + 1);
                i = n;
            } else {
                value = content.mid(i + 1, close - i - 1);
                i = close + 1;
                while (i < n && content[i] != ',' && !isBreak(i))
                    ++i;
            }
        } else {
            const qsizetype start = i;
            while (i < n && content[i] != ',' && !isBreak(i))
                ++i;
            value = content.mid(start, i - start);
        }
        fields << value;
        skipSeparator();
    }
    return fields;
}

namespace {
QString& configPathOverride()
{
    static QString path;
    return path;
}
} // namespace

QString configFilePath()
{
    // An empty override means none is set.
    if (!configPathOverride().isEmpty())
        return configPathOverride();
    return platform::joinPath(platform::programFolder(), "config.txt");
}

void setConfigFilePath(const QString& path)
{
    configPathOverride() = path;
}

void ReadConfigFile()
{
    ReadConfigFile(configFilePath());
}

void ReadConfigFile(const QString& path)
{
    QFile f(path);
    // The message names the absolute path so the user can find where the file was looked for.
    if (!f.exists())
        throw ConfigError(QStringLiteral("The configuration file %1 does not exist.")
                              .arg(QFileInfo(path).absoluteFilePath()));
    if (!f.open(QIODevice::ReadOnly))
        throw ConfigError(
            QStringLiteral("The configuration file %1 cannot be read: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    // One invalid byte sends the whole file through Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString content = utf8(bytes);
    if (utf8.hasError())
        content = QString::fromLatin1(bytes);

    // 27 fields are the leading field plus thirteen label/value pairs; anything after them is not
    // read.
    const QStringList fields = readConfigFields(content, 27);
    QString* const targets[] = {&gConnectionString, &gImageFolder, &gLeaseFolder, &gDocumentFolder};
    // Every check comes before any assignment, so a short file leaves all thirteen globals as they
    // were. The count reported is the values present: 20 fields give (20 - 1) / 2 = 9.
    if (fields.size() < 27)
        throw ConfigError(
            QStringLiteral("The configuration file %1 is incomplete: it holds %2 of its thirteen "
                           "values (a leading field, then thirteen label and value pairs).")
                .arg(path)
                .arg(fields.isEmpty() ? 0 : (fields.size() - 1) / 2));
    // Value k sits at field 2 + 2k: k 0 to 3 go to targets, k 4 to 12 to accountValues()[k - 4],
    // so field 10 becomes gQBOwnerAccountSuffix.
    for (int k = 0; k < 13; ++k)
        *(k < 4 ? targets[k] : accountValues()[size_t(k - 4)]) = fields.at(2 + 2 * k);
}

const std::array<AccountSetting, 9>& defaultAccountSettings()
{
    static const std::array<AccountSetting, 9> settings{{
        {"OwnerAccountSuffix", "Owners:"},
        {"DriverAccountPrefix", "Drivers:"},
        {"AccountDefault", "Coach Lease"},
        {"AccountTrailer", "Trailer Lease"},
        {"AccountEngine", "Engine Service"},
        {"AccountDriver", "Driver Pay"},
        {"AccountLinen", "Linen"},
        {"AccountBusWash", "Bus Wash"},
        {"AccountAddDriver", "Additional Driver Pay"},
    }};
    return settings;
}

void UseDefaultAccountSettings()
{
    // Pairs each global with the table entry at the same index.
    for (size_t k = 0; k < accountValues().size(); ++k)
        *accountValues()[k] = QString::fromLatin1(defaultAccountSettings()[k].value);
}

} // namespace core

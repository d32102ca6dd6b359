#include "platform/Gazetteer.h"

#include "platform/FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

// Drops accents, letter case, blanks and full stops.
QString plain(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c.isSpace() || c == u'.')
            continue;
        out += c.toCaseFolded();
    }
    return out;
}

const QHash<QString, QString>& stateCodes()
{
    static const QHash<QString, QString> codes = [] {
        const std::pair<const char*, const char*> names[] = {
            {"AL", "Alabama"},
            {"AK", "Alaska"},
            {"AZ", "Arizona"},
            {"AR", "Arkansas"},
            {"CA", "California"},
            {"CO", "Colorado"},
            {"CT", "Connecticut"},
            {"DE", "Delaware"},
            {"DC", "District of Columbia"},
            {"FL", "Florida"},
            {"GA", "Georgia"},
            {"HI", "Hawaii"},
            {"ID", "Idaho"},
            {"IL", "Illinois"},
            {"IN", "Indiana"},
            {"IA", "Iowa"},
            {"KS", "Kansas"},
            {"KY", "Kentucky"},
            {"LA", "Louisiana"},
            {"ME", "Maine"},
            {"MD", "Maryland"},
            {"MA", "Massachusetts"},
            {"MI", "Michigan"},
            {"MN", "Minnesota"},
            {"MS", "Mississippi"},
            {"MO", "Missouri"},
            {"MT", "Montana"},
            {"NE", "Nebraska"},
            {"NV", "Nevada"},
            {"NH", "New Hampshire"},
            {"NJ", "New Jersey"},
            {"NM", "New Mexico"},
            {"NY", "New York"},
            {"NC", "North Carolina"},
            {"ND", "North Dakota"},
            {"OH", "Ohio"},
            {"OK", "Oklahoma"},
            {"OR", "Oregon"},
            {"PA", "Pennsylvania"},
            {"RI", "Rhode Island"},
            {"SC", "South Carolina"},
            {"SD", "South Dakota"},
            {"TN", "Tennessee"},
            {"TX", "Texas"},
            {"UT", "Utah"},
            {"VT", "Vermont"},
            {"VA", "Virginia"},
            {"WA", "Washington"},
            {"WV", "West Virginia"},
            {"WI", "Wisconsin"},
            {"WY", "Wyoming"},
            {"AB", "Alberta"},
            {"BC", "British Columbia"},
            {"MB", "Manitoba"},
            {"NB", "New Brunswick"},
            {"NL", "Newfoundland and Labrador"},
            {"NS", "Nova Scotia"},
            {"NT", "Northwest Territories"},
            {"NU", "Nunavut"},
            {"ON", "Ontario"},
            {"PE", "Prince Edward Island"},
            {"QC", "Quebec"},
            {"SK", "Saskatchewan"},
            {"YT", "Yukon"},
        };
        QHash<QString, QString> out;
        for (const auto& [code, name] : names) {
            out.insert(plain(QString::fromLatin1(code)), QString::fromLatin1(code));
            out.insert(plain(QString::fromLatin1(name)), QString::fromLatin1(code));
        }
        return out;
    }();
    return codes;
}

// GeoNames numbers Canada's provinces; the list names them by these.
QString provinceCode(const QString& admin1)
{
    static const QHash<QString, QString> codes = {
        {"01", "AB"}, {"02", "BC"}, {"03", "MB"}, {"04", "NB"}, {"05", "NL"}, {"07", "NS"}, {"08", "ON"},
        {"09", "PE"}, {"10", "QC"}, {"11", "SK"}, {"12", "YT"}, {"13", "NT"}, {"14", "NU"},
    };
    return codes.value(admin1);
}

// The fields of one CSV line; quoted fields may hold commas and doubled quotes.
QStringList csvFields(QStringView line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < line.size() && line[i + 1] == u'"') {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

std::optional<double> coordinate(const QString& text, double limit)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > limit)
        return std::nullopt;
    return v;
}

std::vector<GazetteerRow> readFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || file.size() > kGazetteerMaxBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return parseGazetteer(file.readAll());
}

} // namespace

QString stateCode(const QString& text)
{
    return stateCodes().value(plain(text));
}

QString placeKey(const QString& city)
{
    const QString decomposed = city.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    QString word;
    const auto endWord = [&] {
        if (word == u"st")
            out += QStringLiteral("saint");
        else if (word == u"ft")
            out += QStringLiteral("fort");
        else if (word == u"mt")
            out += QStringLiteral("mount");
        else
            out += word;
        word.clear();
    };
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace() || c == u'.') {
            endWord();
        } else if (c == u'-') {
            // "St-Jérôme" reads as "Saint-Jérôme"; the hyphen itself still counts.
            endWord();
            out += c;
        } else {
            word += c.toCaseFolded();
        }
    }
    endWord();
    return out;
}

std::vector<GazetteerRow> parseGazetteer(const QByteArray& csv, int* skipped)
{
    std::vector<GazetteerRow> rows;
    int bad = 0;
    QString text = QString::fromUtf8(csv);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringView all(text);
    bool header = true;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        QStringView line = all.mid(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = csvFields(line);
        if (header) {
            header = false;
            if (f.size() >= 4 && f[0].trimmed().compare(u"city", Qt::CaseInsensitive) == 0)
                continue;
            // Without the header row the columns are unknown: nothing is read.
            if (skipped)
                *skipped = 0;
            return {};
        }
        const auto latitude = f.size() >= 4 ? coordinate(f[2], 90) : std::nullopt;
        const auto longitude = f.size() >= 4 ? coordinate(f[3], 180) : std::nullopt;
        const QString state = f.size() >= 4 ? stateCode(f[1]) : QString();
        if (!latitude || !longitude || state.isEmpty() || f[0].trimmed().isEmpty()) {
            ++bad;
            continue;
        }
        rows.push_back({f[0].trimmed(), state, *latitude, *longitude});
    }
    if (skipped)
        *skipped = bad;
    return rows;
}

QByteArray gazetteerCsv(const std::vector<GazetteerRow>& rows)
{
    QString out = QString::fromLatin1(kGazetteerHeader) + u'\n';
    for (const GazetteerRow& r : rows)
        out += csvField(r.city) + u',' + r.state + u',' + QString::number(r.latitude, 'g', 10) + u',' +
               QString::number(r.longitude, 'g', 10) + u'\n';
    return out.toUtf8();
}

Gazetteer::Gazetteer(std::vector<GazetteerRow> rows)
    : m_rows(std::move(rows))
{
    for (int i = 0; i < int(m_rows.size()); ++i)
        m_byKey[placeKey(m_rows[size_t(i)].city)].push_back(i);
}

std::shared_ptr<const Gazetteer> Gazetteer::load(const QString& listFile, const QString& usersFile)
{
    // The list runs to twenty thousand towns: read once while neither file changes.
    static QMutex lock;
    static QString seen;
    static std::shared_ptr<const Gazetteer> kept;
    const auto stamp = [](const QString& path) {
        const QFileInfo info(path);
        return path + u'|' + QString::number(info.exists() ? info.size() : -1) + u'|' +
               QString::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0);
    };
    const QString now = stamp(listFile) + u'\n' + stamp(usersFile);
    const QMutexLocker guard(&lock);
    if (kept && now == seen)
        return kept;

    std::vector<GazetteerRow> rows = readFile(listFile);
    const std::vector<GazetteerRow> own = readFile(usersFile);
    if (!own.empty()) {
        QSet<QString> replaced;
        for (const GazetteerRow& r : own)
            replaced.insert(placeKey(r.city) + u',' + r.state);
        std::erase_if(rows, [&](const GazetteerRow& r) { return replaced.contains(placeKey(r.city) + u',' + r.state); });
        rows.insert(rows.end(), own.begin(), own.end());
    }
    kept = std::make_shared<const Gazetteer>(std::move(rows));
    seen = now;
    return kept;
}

MapFindResults Gazetteer::find(const QString& text) const
{
    MapFindResults out;
    const QString typed = text.trimmed();
    const qsizetype comma = typed.lastIndexOf(u',');
    const QString city = (comma < 0 ? typed : typed.left(comma)).trimmed();
    const QString stateText = comma < 0 ? QString() : typed.mid(comma + 1).trimmed();
    const QString state = comma < 0 ? QString() : stateCode(stateText);
    if (city.isEmpty() || (comma >= 0 && state.isEmpty()))
        return out;

    std::vector<int> exact, lenient;
    for (int i : m_byKey.value(placeKey(city))) {
        const GazetteerRow& r = m_rows[size_t(i)];
        if (comma >= 0 && r.state != state)
            continue;
        const bool asTyped = comma >= 0 && r.city.compare(city, Qt::CaseInsensitive) == 0 &&
                             r.state.compare(stateText, Qt::CaseInsensitive) == 0;
        (asTyped ? exact : lenient).push_back(i);
    }
    const size_t matches = exact.size() + lenient.size();
    if (exact.size() == 1)
        out.quality = 1;
    else if (matches == 1)
        out.quality = 2;
    else if (matches > 1)
        out.quality = 3;
    for (const auto* list : {&exact, &lenient})
        for (int i : *list) {
            const GazetteerRow& r = m_rows[size_t(i)];
            out.places.push_back({r.city, r.state, r.latitude, r.longitude});
        }
    return out;
}

double greatCircleMiles(double latitude1, double longitude1, double latitude2, double longitude2)
{
    constexpr double radius = 3958.8;
    constexpr double toRadians = std::numbers::pi / 180.0;
    const double dLat = (latitude2 - latitude1) * toRadians;
    const double dLon = (longitude2 - longitude1) * toRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(latitude1 * toRadians) *
                                                                    std::cos(latitude2 * toRadians) *
                                                                    std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * radius * std::asin(std::min(1.0, std::sqrt(a)));
}

CitiesConversion convertCities(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("not a JSON text: " + error.errorString().toStdString());
    if (!doc.isArray())
        throw std::runtime_error("not a list of places");
    CitiesConversion out;
    std::optional<GazetteerRow> newYork;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        const QString country = o.value("country").toString();
        const QString admin1 = o.value("admin1").toString();
        QString state;
        if (country == u"US")
            state = stateCode(admin1) == admin1 ? admin1 : QString();
        else if (country == u"CA")
            state = provinceCode(admin1);
        const auto latitude = coordinate(o.value("lat").toString(), 90);
        const auto longitude = coordinate(o.value("lng").toString(), 180);
        const QString name = o.value("name").toString().trimmed();
        if (state.isEmpty() || !latitude || !longitude || name.isEmpty())
            continue;
        out.rows.push_back({name, state, *latitude, *longitude});
        ++(country == u"US" ? out.us : out.ca);
        if (state == u"NY" && name == u"New York City")
            newYork = GazetteerRow{QStringLiteral("New York"), state, *latitude, *longitude};
    }
    // The list knows the city only by this name; people write "New York, NY".
    if (newYork) {
        out.rows.push_back(*newYork);
        ++out.us;
    }
    return out;
}

void writeGazetteer(const QString& path, const std::vector<GazetteerRow>& rows)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    file.write(gazetteerCsv(rows));
    if (!file.commit())
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace platform

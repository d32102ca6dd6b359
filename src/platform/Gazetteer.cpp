/*
 * Builds and searches a list of US and Canadian places from CSV files of city, state, latitude and
 * longitude. Reading goes line by line through RowReader, which caps bytes, lines and rows,
 * requires a header row and turns state text into a two-letter code. Each city name becomes a key
 * by dropping accents, case and punctuation and spelling out short words, and the Gazetteer
 * indexes rows by that key. load caches one Gazetteer per pair of file stamps and lets the users'
 * file replace matching rows of the list; find matches typed "City, ST" text against the index and
 * grades the result. It also converts a JSON list of places into rows and writes rows back as CSV.
 */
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

// The text decomposed (compatibility form), its combining marks dropped.
// The marks the text holds as such go first: ordering a run of them costs the
// square of its length, and they would be dropped after it anyway.
QString decomposedWithoutMarks(const QString& text)
{
    // Most names hold no mark: they are decomposed as they stand.
    QString bare;
    bool marked = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is read as one code point so marks outside the first plane are seen
        // too; i then skips its second half.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        // No mark stands below U+0300: most names are passed over at once.
        const bool mark = c >= 0x300 && QChar::category(c) == QChar::Mark_NonSpacing;
        // At the first mark everything before it is copied once; later non-marks are appended and
        // marks left out, so "Que" + U+0301 + "bec" becomes "Quebec" before decomposing.
        if (mark && !marked) {
            marked = true;
            bare = text.first(i);
        } else if (!mark && marked) {
            bare += QStringView(text).sliced(i, pair ? 2 : 1);
        }
        i += pair;
    }
    // Marks that decomposition itself makes, as from a precomposed é, stay in the result and are
    // dropped by the callers.
    return (marked ? bare : text).normalized(QString::NormalizationForm_KD);
}

// Drops accents, letter case, blanks and full stops.
QString plain(const QString& text)
{
    const QString decomposed = decomposedWithoutMarks(text);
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
            // Both the code and the full name, in plain form, map to the code: "NY", "N.Y." and
            // "New York" all give NY through stateCode.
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

// The first four fields of one CSV line; quoted fields may hold commas and
// doubled quotes. UTF-8 bytes split safely: no byte of a longer character
// is a comma or a quote.
std::vector<QByteArray> csvFields(QByteArrayView line)
{
    // The line always yields at least one field; a blank line gives one empty field.
    std::vector<QByteArray> fields(1);
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one; a single one ends quoting, and
                // text after it joins the same field.
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    fields.back() += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            // Example: "Washington, D.C.",DC,38.9,-77.0 gives four fields, the first holding its
            // comma without the quotes.
            quoted = true;
        } else if (c == ',') {
            // The fourth comma ends reading, so a fifth column and anything after it are ignored.
            if (fields.size() == 4)
                break;
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

QString csvField(const QString& text)
{
    // Quoted only when needed: Winston-Salem stays bare, a"b becomes "a""b".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

std::optional<double> coordinate(const QString& text, double limit)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Non-numbers, infinities, NaN and values past ±limit are refused: latitude uses 90, longitude
    // 180.
    if (!ok || !std::isfinite(v) || std::abs(v) > limit)
        return std::nullopt;
    return v;
}

// Reads the lines of a gazetteer file one by one: nothing beyond the cap
// of a line is kept, and reading ends at the cap of rows or of lines.
class RowReader {
public:
    // False once no further line is wanted.
    bool line(QByteArrayView line) { return read(line) && ++m_lines < kGazetteerMaxLines; }
    // A line over kGazetteerMaxLineBytes, found before it was read whole.
    bool longLine()
    {
        // A skipped long line still counts toward the cap of lines.
        ++skipped;
        return ++m_lines < kGazetteerMaxLines;
    }
    // What was read: nothing for a file without its header row.
    std::vector<GazetteerRow> take() { return m_headless ? std::vector<GazetteerRow>{} : std::move(rows); }

    std::vector<GazetteerRow> rows;
    int skipped = 0;

private:
    bool read(QByteArrayView line)
    {
        // A CR before the line break is dropped, so CRLF files read as LF ones.
        if (line.endsWith('\r'))
            line.chop(1);
        if (m_header && line.startsWith("\xEF\xBB\xBF"))
            line = line.sliced(3);
        // Too long lines are skipped but reading goes on; the length is taken after the CR and
        // prefix are removed.
        if (line.size() > kGazetteerMaxLineBytes) {
            ++skipped;
            return true;
        }
        if (line.trimmed().isEmpty())
            return true;
        const std::vector<QByteArray> f = csvFields(line);
        // The first non-blank line must be a header with at least four fields whose first is
        // "city" in any case; its other names are not checked.
        if (m_header) {
            m_header = false;
            // Without the header row the columns are unknown: nothing is read.
            if (f.size() < 4 ||
                QString::fromUtf8(f[0]).trimmed().compare(u"city", Qt::CaseInsensitive) != 0) {
                m_headless = true;
                // A headless file reports nothing skipped, as its lines were never judged as rows.
                skipped = 0;
                return false;
            }
            return true;
        }
        // A row of fewer than four fields falls through with empty values and is counted skipped.
        const QString city = f.size() >= 4 ? QString::fromUtf8(f[0]).trimmed() : QString();
        const QString stateText = f.size() >= 4 ? QString::fromUtf8(f[1]) : QString();
        const auto latitude = f.size() >= 4 ? coordinate(QString::fromUtf8(f[2]), 90) : std::nullopt;
        const auto longitude = f.size() >= 4 ? coordinate(QString::fromUtf8(f[3]), 180) : std::nullopt;
        // A city over kPlaceMaxChars gets no state, so it is skipped too.
        const QString state = city.size() <= kPlaceMaxChars ? stateCode(stateText) : QString();
        if (!latitude || !longitude || state.isEmpty() || city.isEmpty()) {
            ++skipped;
            return true;
        }
        rows.push_back({city, state, *latitude, *longitude});
        return rows.size() < size_t(kGazetteerMaxRows);
    }

    int m_lines = 0;
    bool m_header = true;
    bool m_headless = false;
};

std::vector<GazetteerRow> readFile(const QString& path)
{
    QFile file(path);
    // The size is checked before opening; an empty path or a file that cannot be opened gives no
    // rows rather than an error.
    if (path.isEmpty() || file.size() > kGazetteerMaxBytes || !file.open(QIODevice::ReadOnly))
        return {};
    RowReader reader;
    // Room for the longest line kept, its line break and one byte more.
    QByteArray buffer(kGazetteerMaxLineBytes + 3, Qt::Uninitialized);
    qint64 read = 0;
    bool inLongLine = false;
    for (;;) {
        // readLine stores at most buffer.size() - 1 bytes, so a line that does not fit comes back
        // without its '\n'.
        const qint64 n = file.readLine(buffer.data(), buffer.size());
        if (n <= 0)
            break;
        read += n;
        // Grown past the limit since its size was taken: refused as a larger file is.
        if (read > kGazetteerMaxBytes)
            return {};
        const bool ends = buffer[n - 1] == '\n';
        if (inLongLine) {
            inLongLine = !ends;
            continue;
        }
        // A chunk without '\n' that is not at the end of the file starts a long line: its
        // remaining chunks are passed over until one ends with '\n'. A last line with no line
        // break is read normally.
        if (!ends && !file.atEnd()) {
            inLongLine = true;
            if (!reader.longLine())
                break;
            continue;
        }
        // A false answer (row cap, line cap or missing header) ends reading.
        if (!reader.line(QByteArrayView(buffer.constData(), ends ? n - 1 : n)))
            break;
    }
    return reader.take();
}

} // namespace

QString stateCode(const QString& text)
{
    // Long texts are no state (and cost their length however they are read).
    if (text.size() > kPlaceMaxChars)
        return {};
    // Example: "Ont." and "ontario" both give ON; anything not in the table gives an empty text.
    return stateCodes().value(plain(text));
}

QString placeKey(const QString& city)
{
    if (city.size() > kPlaceMaxChars)
        return {};
    // Words end at blanks, full stops and dashes and are joined with nothing between them, so "Ft.
    // Worth", "Fort Worth" and "fort-worth" all give "fortworth".
    const QString decomposed = decomposedWithoutMarks(city);
    QString out;
    out.reserve(decomposed.size());
    QString word;
    // Only a whole word st, ste, ft or mt is spelled out; "stone" stays as it is.
    const auto endWord = [&] {
        if (word == u"st")
            out += QStringLiteral("saint");
        else if (word == u"ste")
            out += QStringLiteral("sainte");
        else if (word == u"ft")
            out += QStringLiteral("fort");
        else if (word == u"mt")
            out += QStringLiteral("mount");
        else
            out += word;
        word.clear();
    };
    for (const QChar c : decomposed) {
        switch (c.unicode()) {
        case u'.':
        case u'-':
        case 0x2010: // hyphen
        case 0x2012: // figure dash
        case 0x2013: // en dash
            endWord();
            continue;
        case 0x2018: // typographic single quotes and the modifier apostrophe
        case 0x2019:
        case 0x201B:
        case 0x02BC:
            // Curly apostrophes become a plain one, so "O’Fallon" and "O'Fallon" share a key.
            word += u'\'';
            continue;
        case 0x201C: // typographic double quotes
        case 0x201D:
            word += u'"';
            continue;
        case 0x0152: // Œ œ
        case 0x0153:
            word += QStringLiteral("oe");
            continue;
        case 0x00C6: // Æ æ
        case 0x00E6:
            word += QStringLiteral("ae");
            continue;
        default:
            break;
        }
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace())
            endWord();
        else
            word += c.toCaseFolded();
    }
    endWord();
    return out;
}

std::vector<GazetteerRow> parseGazetteer(const QByteArray& csv, int* skipped)
{
    RowReader reader;
    qsizetype start = 0;
    while (start < csv.size()) {
        qsizetype end = csv.indexOf('\n', start);
        if (end < 0)
            end = csv.size();
        const bool more = reader.line(QByteArrayView(csv).sliced(start, end - start));
        start = end + 1;
        if (!more)
            break;
    }
    if (skipped)
        *skipped = reader.skipped;
    return reader.take();
}

QByteArray gazetteerCsv(const std::vector<GazetteerRow>& rows)
{
    // One line per row follows the header: city, state, latitude, longitude; only the city is ever
    // quoted, and coordinates keep ten significant digits, so 40.712783699 is written 40.7127837.
    QString out = QString::fromLatin1(kGazetteerHeader) + u'\n';
    for (const GazetteerRow& r : rows)
        out += csvField(r.city) + u',' + r.state + u',' + QString::number(r.latitude, 'g', 10) + u',' +
               QString::number(r.longitude, 'g', 10) + u'\n';
    return out.toUtf8();
}

Gazetteer::Gazetteer(std::vector<GazetteerRow> rows)
    : m_rows(std::move(rows))
{
    std::vector<QString> keys;
    keys.reserve(m_rows.size());
    for (const GazetteerRow& r : m_rows)
        keys.push_back(placeKey(r.city));
    index(keys);
}

// keys must hold one key per row, in the same order.
Gazetteer::Gazetteer(std::vector<GazetteerRow> rows, const std::vector<QString>& keys)
    : m_rows(std::move(rows))
{
    index(keys);
}

void Gazetteer::index(const std::vector<QString>& keys)
{
    m_byKey.reserve(qsizetype(m_rows.size()));
    // Several rows may share a key; each keeps its row number in the order read.
    for (int i = 0; i < int(m_rows.size()); ++i)
        m_byKey[keys[size_t(i)]].push_back(i);
}

std::shared_ptr<const Gazetteer> Gazetteer::load(const QString& listFile, const QString& usersFile)
{
    // The list runs to twenty thousand towns: read once while neither file changes.
    static QMutex lock;
    static QString seen;
    static std::shared_ptr<const Gazetteer> kept;
    // A stamp joins path, size and modification time; a missing file stamps -1 and 0, so creating,
    // deleting or editing either file forces a new load.
    const auto stamp = [](const QString& path) {
        const QFileInfo info(path);
        return path + u'|' + QString::number(info.exists() ? info.size() : -1) + u'|' +
               QString::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0);
    };
    const QString now = stamp(listFile) + u'\n' + stamp(usersFile);
    // The lock covers the check and the whole load, so callers at the same time wait for one read
    // instead of loading twice.
    const QMutexLocker guard(&lock);
    if (kept && now == seen)
        return kept;

    // Each city's key is made once: normalizing is the costly part of a load.
    std::vector<GazetteerRow> rows = readFile(listFile);
    std::vector<QString> keys;
    keys.reserve(rows.size());
    for (const GazetteerRow& r : rows)
        keys.push_back(placeKey(r.city));
    const std::vector<GazetteerRow> own = readFile(usersFile);
    if (!own.empty()) {
        // A users' row replaces every list row with the same key and state: "Ft. Myers" in FL
        // removes the list's "Fort Myers" in FL.
        QSet<QString> replaced;
        std::vector<QString> ownKeys;
        ownKeys.reserve(own.size());
        for (const GazetteerRow& r : own) {
            ownKeys.push_back(placeKey(r.city));
            replaced.insert(ownKeys.back() + u',' + r.state);
        }
        // Kept rows and their keys move down together in place, keeping their order, so both
        // vectors stay in step before the users' rows are appended.
        size_t left = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!replaced.contains(keys[i] + u',' + rows[i].state)) {
                rows[left] = std::move(rows[i]);
                keys[left++] = std::move(keys[i]);
            }
        rows.resize(left);
        keys.resize(left);
        rows.insert(rows.end(), own.begin(), own.end());
        keys.insert(keys.end(), ownKeys.begin(), ownKeys.end());
    }
    // The computed keys are handed over so no name is normalized twice; a previous Gazetteer lives
    // on for callers still holding it.
    kept = std::make_shared<const Gazetteer>(std::move(rows), keys);
    seen = now;
    return kept;
}

MapFindResults Gazetteer::find(const QString& text) const
{
    MapFindResults out;
    const QString typed = text.trimmed();
    // The last comma splits off the state, so "Portland, Maine" searches Portland in ME; a comma
    // followed by text that is no state finds nothing.
    const qsizetype comma = typed.lastIndexOf(u',');
    const QString city = (comma < 0 ? typed : typed.left(comma)).trimmed();
    const QString stateText = comma < 0 ? QString() : typed.mid(comma + 1).trimmed();
    const QString state = comma < 0 ? QString() : stateCode(stateText);
    // A text longer than any place is no place.
    if (city.isEmpty() || city.size() > kPlaceMaxChars || (comma >= 0 && state.isEmpty()))
        return out;

    std::vector<int> exact, lenient;
    for (int i : m_byKey.value(placeKey(city))) {
        const GazetteerRow& r = m_rows[size_t(i)];
        if (comma >= 0 && r.state != state)
            continue;
        // A match is exact only when a state was typed and both city and state equal the row's
        // text ignoring case: "st louis, mo" finds St. Louis only leniently, "St. Louis, MO"
        // exactly.
        const bool asTyped = comma >= 0 && r.city.compare(city, Qt::CaseInsensitive) == 0 &&
                             r.state.compare(stateText, Qt::CaseInsensitive) == 0;
        (asTyped ? exact : lenient).push_back(i);
    }
    const size_t matches = exact.size() + lenient.size();
    // Quality 1 needs one exact match even if lenient ones exist, 2 a single lenient match, 3 any
    // other several; with no match it is left as it stands.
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
    // The mean Earth radius in miles; the haversine formula then gives, for one degree of
    // latitude, 2 × 3958.8 × asin(sin 0.5°) ≈ 69.1 miles.
    constexpr double radius = 3958.8;
    constexpr double toRadians = std::numbers::pi / 180.0;
    const double dLat = (latitude2 - latitude1) * toRadians;
    const double dLon = (longitude2 - longitude1) * toRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(latitude1 * toRadians) *
                                                                   std::cos(latitude2 * toRadians) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    // The clamp keeps rounding from passing asin a value above 1 for points nearly opposite.
    return 2 * radius * std::asin(std::min(1.0, std::sqrt(a)));
}

namespace {
// A line break inside a name would split its row in two.
QString cleanName(QString name)
{
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = u' ';
    // simplified trims and folds runs of blanks, so a name broken across two lines becomes "Saint
    // Paul" with one space.
    return name.simplified();
}
} // namespace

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
        // A US admin1 must already be a code that maps to itself: "NY" is kept, while "New York"
        // maps to NY, differs from itself and is dropped.
        if (country == u"US")
            state = stateCode(admin1) == admin1 ? admin1 : QString();
        else if (country == u"CA")
            state = provinceCode(admin1);
        // Coordinates are read as JSON strings; a number value gives an empty string and drops the
        // place.
        const auto latitude = coordinate(o.value("lat").toString(), 90);
        const auto longitude = coordinate(o.value("lng").toString(), 180);
        const QString name = cleanName(o.value("name").toString());
        // The reader would skip a name no place needs.
        if (state.isEmpty() || !latitude || !longitude || name.isEmpty() || name.size() > kPlaceMaxChars)
            continue;
        out.rows.push_back({name, state, *latitude, *longitude});
        ++(country == u"US" ? out.us : out.ca);
        // If several places match, the last one's coordinates are used; the extra row is appended
        // after all others.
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

QByteArray readGazetteerSource(const QString& path)
{
    QFile file(path);
    // Reading one byte beyond the cap shows a file that grew past it after its size was checked.
    if (file.size() > kGazetteerMaxBytes || !file.open(QIODevice::ReadOnly))
        throw FileError("Cannot read " + path);
    const QByteArray data = file.read(kGazetteerMaxBytes + 1);
    if (data.size() > kGazetteerMaxBytes || file.error() != QFileDevice::NoError)
        throw FileError("Cannot read " + path);
    return data;
}

void writeGazetteer(const QString& path, const std::vector<GazetteerRow>& rows)
{
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    file.write(gazetteerCsv(rows));
    if (!file.commit())
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace platform

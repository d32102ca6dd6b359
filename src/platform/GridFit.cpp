#include "platform/Grid.h"
#include "platform/GridModel.h"

#include <QFontMetrics>
#include <QHash>
#include <QStyle>

#include <algorithm>
#include <array>
#include <vector>

// Fitting columns to the widest of their shown texts.
namespace platform {

namespace {

using Advances = std::array<int, 128>;

// The widest text of one column so far, measuring by the font only the texts
// that may be the widest. Each text's width is first estimated as the sum of
// its characters' advances (printable ASCII, from a table); a text is laid out
// by the font, kerning and all, only when its estimate comes within one wide
// character of the widest estimate yet (which only grows, so every text near
// the final widest is measured). Other texts are measured as they are.
class ColumnFit {
public:
    ColumnFit(const QFontMetrics* metrics, const Advances* advances, int slack, bool byShape)
        : m_metrics(metrics)
        , m_advances(advances)
        , m_slack(slack)
        , m_byShape(byShape)
    {
    }

    void add(const QString& text, int b)
    {
        if (text.isEmpty())
            return;
        const Advances& table = m_advances[b];
        int sum = 0;
        for (const QChar ch : text) {
            if (ch.unicode() < 0x20 || ch.unicode() >= 0x7f) {
                sum = -1;
                break;
            }
            sum += table[ch.unicode()];
        }
        if (sum >= 0) {
            if (sum < m_widestEstimate - m_slack)
                return;
            m_widestEstimate = std::max(m_widestEstimate, sum);
        }
        m_widest = std::max(m_widest, measure(text, b));
    }

    int widest() const { return m_widest; }

private:
    // Widths are measured once for each shape of text: where the font's
    // digits are all of one width (as in every font the grid is shown in),
    // numbers of one pattern ("$#,###.##") share their width, so only the
    // shapes are measured, not each of thousands of amounts.
    int measure(const QString& text, int b)
    {
        if (m_byShape) {
            // Written into the one buffer: a copy per cell would cost an allocation each.
            m_shape.resize(text.size());
            QChar* out = m_shape.data();
            for (const QChar ch : text)
                *out++ = ch >= u'1' && ch <= u'9' ? QChar(u'0') : ch;
        } else {
            m_shape = text;
        }
        // Rows of one shape often follow each other (numbers, dates).
        if (b == m_lastBold && m_shape == m_lastShape)
            return m_lastWidth;
        QHash<QString, int>& seen = m_measured[b];
        auto found = seen.constFind(m_shape);
        if (found == seen.constEnd())
            found = seen.insert(m_shape, m_metrics[b].horizontalAdvance(text));
        m_lastBold = b;
        m_lastWidth = found.value();
        // Swapped, not copied: a shared buffer would be copied at the next write.
        std::swap(m_lastShape, m_shape);
        return m_lastWidth;
    }

    const QFontMetrics* m_metrics;
    const Advances* m_advances;
    int m_slack;
    bool m_byShape;
    int m_widest = 0;
    int m_widestEstimate = 0;
    QHash<QString, int> m_measured[2];
    QString m_shape;
    QString m_lastShape;
    int m_lastBold = -1;
    int m_lastWidth = 0;
};

} // namespace

void Grid::autoSize(int col1, int col2)
{
    if (col2 < 0)
        col2 = col1;
    if (col1 > col2)
        std::swap(col1, col2);
    QList<int> columns;
    for (int c = std::max(col1, 0); c <= std::min(col2, cols() - 1); ++c)
        columns.append(c);
    autoSize(columns);
}

void Grid::autoSize(const QList<int>& columns)
{
    QList<int> fitted;
    for (const int c : columns)
        if (c >= 0 && c < cols())
            fitted.append(c);
    if (fitted.isEmpty())
        return;
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics metrics[2] = {QFontMetrics(font()), QFontMetrics(boldFont)};
    // Room for the item's text margins and the grid line.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1 + 4;
    Advances advances[2]{};
    int slack = 0;
    for (int b = 0; b < 2; ++b)
        for (char16_t ch = 0x20; ch < 0x7f; ++ch) {
            advances[b][ch] = metrics[b].horizontalAdvance(QChar(ch));
            slack = std::max(slack, advances[b][ch]);
        }
    auto digitsShareWidth = [&](int b) {
        for (char16_t d = '1'; d <= '9'; ++d)
            if (advances[b][d] != advances[b]['0'])
                return false;
        return true;
    };
    const bool byShape = digitsShareWidth(0) && digitsShareWidth(1);
    const bool boldFixed = fixedBold();
    std::vector<ColumnFit> fits(size_t(fitted.size()), ColumnFit(metrics, advances, slack, byShape));
    // Row by row: each row's cells lie together.
    for (int r = 0; r < rows(); ++r)
        for (qsizetype i = 0; i < fitted.size(); ++i) {
            const int c = fitted[i];
            const bool bold = m_model->cellBold(r, c) || (boldFixed && m_model->isFixed(r, c));
            fits[size_t(i)].add(m_model->displayText(r, c), bold ? 1 : 0);
        }
    for (qsizetype i = 0; i < fitted.size(); ++i)
        setColWidth(fitted[i], fits[size_t(i)].widest() + margin);
}

} // namespace platform

/*
 * Draws the missing-document placeholder into a 320 by 400 image using plain pixel fills. It
 * writes the image as a BMP into the document folder only when no file is there yet. Text comes
 * from a small table of 5 by 7 letter bitmaps, with each set cell scaled up to a square block and
 * each line centred across the image.
 */
#include "documents/NotFoundPicture.h"

#include "documents/DocumentFiles.h"

#include <QFileInfo>
#include <QHash>

namespace documents {

namespace {

// 5 x 7 letters, one text row per pixel row, '#' set.
const QHash<QChar, const char*>& glyphs()
{
    // Each string is 35 characters, read row by row at index row * 5 + col.
    static const QHash<QChar, const char*> g = {
        {'D', "####.#...##...##...##...##...#####."}, {'O', ".###.#...##...##...##...##...#.###."},
        {'C', ".###.#...##....#....#....#...#.###."}, {'U', "#...##...##...##...##...##...#.###."},
        {'M', "#...###.###.#.##...##...##...##...#"}, {'E', "######....#....####.#....#....#####"},
        {'N', "#...###..##.#.##..###...##...##...#"}, {'T', "#####..#....#....#....#....#....#.."},
        {'F', "######....#....####.#....#....#...."},
    };
    return g;
}

void fill(QImage& img, int x, int y, int w, int h, QRgb color)
{
    // Pixels outside the image are skipped, so a block may run past an edge.
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (img.valid(xx, yy))
                img.setPixel(xx, yy, color);
}

void drawText(QImage& img, const QString& text, int centreY, int scale, QRgb color)
{
    // A letter takes 5 columns plus one gap column, and the total width drops the final gap. For
    // "DOCUMENT" at scale 4: advance 24, width 8*24-4 = 188, left edge (320-188)/2 = 66, top
    // 188-14 = 174.
    const int advance = 6 * scale;
    const int width = text.size() * advance - scale;
    int x = (img.width() - width) / 2;
    const int top = centreY - 7 * scale / 2;
    for (const QChar ch : text) {
        // A character with no glyph, such as the space, draws nothing but still takes one advance.
        if (const char* g = glyphs().value(ch, nullptr)) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g[row * 5 + col] == '#')
                        fill(img, x + col * scale, top + row * scale, scale, scale, color);
        }
        x += advance;
    }
}

} // namespace

QImage notFoundPicture()
{
    const QRgb paper = qRgb(255, 255, 255);
    const QRgb line = qRgb(160, 160, 160);
    const QRgb ink = qRgb(176, 32, 32);
    QImage img(320, 400, QImage::Format_RGB32);
    img.fill(qRgb(224, 224, 224));
    // A page with its corner folded down.
    fill(img, 40, 30, 240, 340, paper);
    for (int i = 0; i < 48; ++i)
        fill(img, 280 - 48 + i, 30, 48 - i, 1, qRgb(224, 224, 224));
    for (int i = 0; i < 48; ++i)
        fill(img, 280 - 48, 30 + i, i + 1, 1, line);
    // The ruled lines skip the text band. The lines at 172, 196, 220 and 244 are dropped, leaving
    // 100, 124, 148, 268, 292 and 316, clear of the text rows at 174-201 and 218-245.
    for (int y = 100; y < 340; y += 24)
        if (y < 170 || y > 250)
            fill(img, 70, y, 180, 4, line);
    drawText(img, "DOCUMENT", 188, 4, ink);
    drawText(img, "NOT FOUND", 232, 4, ink);
    return img;
}

bool ensureNotFoundPicture(const QString& documentFolder)
{
    const QString path = notFoundPicturePath(documentFolder);
    if (path.isEmpty())
        return false;
    // An existing file is left as it is, and a missing folder is not created.
    if (QFileInfo(path).isFile())
        return true;
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    return notFoundPicture().save(path, "BMP");
}

} // namespace documents

// Fuzz harness for the RTF reader and writer: every input must load without
// a sanitizer finding, and what the writer makes of it must load again with
// the same text. Built only with -DZELVANTO_FUZZ=ON.
//
// With clang it is a libFuzzer target. With another compiler it has its own
// loop: `rtf_reader_fuzz SECONDS [SEED_FILES...]` mutates the seeds (and a
// few built-in ones) for that many seconds.

#include "platform/FileError.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

void ensureApplication()
{
    // Made once, on the first call, and kept for the whole process. The offscreen platform lets it
    // run with no display. argc and argv are static because QGuiApplication holds on to them for
    // as long as it lives.
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "rtf_reader_fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

void checkOne(const QByteArray& data)
{
    ensureApplication();
    QTextDocument doc;
    try {
        // If the reader throws FileError, it has refused the input. That is an accepted outcome,
        // not a finding.
        platform::readRtf(data, &doc);
    } catch (const platform::FileError&) {
        return;
    }
    // Laid out on pages, as printing does.
    doc.setPageSize(QSizeF(600, 800));
    (void)doc.pageCount();
    const QByteArray written = platform::writeRtf(&doc);
    QTextDocument again;
    // This read is not caught. If the writer's output fails to load, the exception leaves this
    // function and ends the run.
    platform::readRtf(written, &again);
    // Only the raw text must survive the round trip. Formatting may come back different.
    if (again.toRawText() != doc.toRawText()) {
        std::fprintf(stderr, "round trip changed the text\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each input is prefixed with the RTF header, so fuzz bytes always land inside a document
    // body. The seeds leave the header out for that reason.
    QByteArray input = "{\\rtf1 ";
    input.append(reinterpret_cast<const char*>(data), qsizetype(size));
    checkOne(input);
    return 0;
}

#ifndef ZV_LIBFUZZER
int main(int argc, char** argv)
{
    // A missing argument gives 60 seconds. A non-numeric one gives 0, and the loop never runs.
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    QList<QByteArray> seeds{
        "\\pard\\tx100\\tqr\\tx200 a\\tab b\\par\\page c}",
        "{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset0 B;}}\\f0 \\'e9{\\f1 \\'e9}\\u-10179?\\uc2\\u233\\'41\\'42",
        "\\trowd\\cellx100\\cellx200\\pard\\intbl a\\par b\\cell c\\cell\\row\\pard d\\par",
        "{\\*\\shppict{\\pict\\pngblip\\picwgoal100 89504e470d0a1a0a}}{\\v hidden}\\sl-2147483648 x",
        "{{{{\\b{\\i x}}}}}\\bin3 {}}\\'4",
    };
    for (int i = 2; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (f.open(QIODevice::ReadOnly))
            seeds << f.readAll();
    }
    static const char* const tokens[] = {
        "{", "}", "\\par ", "\\page ", "\\tx", "\\tqr", "\\pard", "\\plain", "\\trowd", "\\cellx", "\\cell ",
        "\\row ", "\\intbl ", "\\itap2", "\\nestcell ", "\\pict", "\\pngblip", "\\jpegblip", "\\bin", "\\u",
        "\\uc", "\\'", "\\*", "\\v", "\\sl", "-2147483648", "2147483647", "99999999999", "\\f", "\\fcharset",
        "\\ansicpg", "\\fonttbl", "\\colortbl", "\\red", ";", "\\shppict", "\\fs", "\\cf", "\\line ", "\\tab ",
        "\\clbrdrt\\brdrs", "89504e470d0a1a0a", "\\~", "\\-", " ", "0", "\\picscalex", "\\deftab"};
    // The seed is fixed, so the same seed files give the same sequence of inputs. Only how many
    // fit in the time varies.
    std::mt19937 rng(12345);
    QElapsedTimer clock;
    clock.start();
    long runs = 0;
    double slowest = 0;
    while (clock.elapsed() < seconds * 1000LL) {
        QByteArray in = seeds[rng() % seeds.size()];
        const int edits = 1 + int(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            // The position ranges over 0..size. Inserting at the end is allowed, but cases 1 and 2
            // skip it.
            const qsizetype at = in.isEmpty() ? 0 : qsizetype(rng() % (in.size() + 1));
            // There are five kinds of edit: insert a token, overwrite a byte, delete up to 7
            // bytes, splice up to 63 bytes from a seed, or insert one token repeated 1 to 2000
            // times for deep nesting and long runs.
            switch (rng() % 5) {
            case 0:
                in.insert(at, tokens[rng() % std::size(tokens)]);
                break;
            case 1:
                if (at < in.size())
                    in[at] = char(rng());
                break;
            case 2:
                if (at < in.size())
                    in.remove(at, qsizetype(rng() % 8));
                break;
            case 3: {
                const QByteArray& other = seeds[rng() % seeds.size()];
                // The guard keeps an empty seed from reaching a modulo by zero.
                const qsizetype from = other.isEmpty() ? 0 : qsizetype(rng() % other.size());
                in.insert(at, other.mid(from, qsizetype(rng() % 64)));
                break;
            }
            default:
                in.insert(at, QByteArray(tokens[rng() % std::size(tokens)]).repeated(1 + int(rng() % 2000)));
                break;
            }
        }
        QElapsedTimer one;
        one.start();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(in.constData()), size_t(in.size()));
        // Nanoseconds divided by 1e6 gives milliseconds; for example, 2,500,000 ns becomes 2.5 ms.
        slowest = qMax(slowest, one.nsecsElapsed() / 1e6);
        // Every 2000th input joins the seeds until there are 200 of them, so later mutations build
        // on earlier ones.
        if (++runs % 2000 == 0 && seeds.size() < 200)
            seeds << in;
    }
    std::printf("%ld inputs in %d s, slowest %.1f ms\n", runs, seconds, slowest);
    return 0;
}
#endif

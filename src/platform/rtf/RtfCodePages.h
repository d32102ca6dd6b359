#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <iconv.h>

#include <map>

namespace platform::rtfcodepages {

// The Windows code page of a font character set.
int codePageOfCharset(int charset);
// The code page a document's text is read in: the Mac double-byte code pages
// as the Windows ones of the same script, every other one as itself.
int windowsCodePageOf(int codePage);
// A byte of Windows code page 1252.
QChar cp1252(unsigned char c);

class Decoder {
public:
    ~Decoder()
    {
        for (auto& [cp, cd] : m_converters)
            if (cd != iconv_t(-1))
                iconv_close(cd);
    }

    QString decode(const QByteArray& bytes, int codePage)
    {
        QString out;
        if (codePage == 65001)
            return QString::fromUtf8(bytes);
        iconv_t cd = codePage == 1252 ? iconv_t(-1) : converter(codePage);
        if (cd == iconv_t(-1)) {
            out.reserve(bytes.size());
            for (char c : bytes)
                out += cp1252(static_cast<unsigned char>(c));
            return out;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray in = bytes;
        char* src = in.data();
        size_t left = size_t(in.size());
        std::vector<char16_t> buffer(in.size() + 4);
        while (left > 0) {
            char* dst = reinterpret_cast<char*>(buffer.data());
            size_t room = buffer.size() * sizeof(char16_t);
            const size_t rc = iconv(cd, &src, &left, &dst, &room);
            const qsizetype produced =
                qsizetype((buffer.size() * sizeof(char16_t) - room) / sizeof(char16_t));
            out += QStringView(buffer.data(), produced);
            if (rc == size_t(-1) && left > 0) {
                // A byte the code page does not define: keep it as Latin-1 and go on.
                out += cp1252(static_cast<unsigned char>(*src));
                ++src;
                --left;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t converter(int codePage)
    {
        auto it = m_converters.find(codePage);
        if (it != m_converters.end())
            return it->second;
        const QByteArray name =
            codePage == 10000 ? QByteArray("MACINTOSH") : "CP" + QByteArray::number(codePage);
        const iconv_t cd = iconv_open("UTF-16LE", name.constData());
        m_converters.emplace(codePage, cd);
        return cd;
    }
    std::map<int, iconv_t> m_converters;
};

} // namespace platform::rtfcodepages

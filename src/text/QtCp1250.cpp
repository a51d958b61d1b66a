#include "QtCp1250.h"

#include "Cp1250.h"

#include <QList>

namespace text {

QString ToUnicode(std::string_view cp1250)
{
    QString out(static_cast<qsizetype>(cp1250.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    for (char c : cp1250)
        *dst++ = QChar(Cp1250ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

qsizetype FirstUnencodable(const QString& unicode)
{
    const QList<uint> points = unicode.toUcs4();
    qsizetype index = 0;
    for (uint point : points) {
        if (!UnicodeToCp1250(point))
            return index;
        index += point > 0xFFFF ? 2 : 1;
    }
    return -1;
}

QString OneLineCp1250(const QString& pasted, QString& leftOut)
{
    const auto breaksLine = [](char32_t c) {
        return c == U'\t' || c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r' || c == U'\u0085' ||
               c == U'\u2028' || c == U'\u2029';
    };
    QString kept;
    const QList<uint> points = pasted.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (c == U'\r' && i + 1 < points.size() && points[i + 1] == U'\n')
            continue; // the line feed after it stands for both
        if (breaksLine(c)) {
            kept += QLatin1Char(' ');
        } else if (UnicodeToCp1250(c)) {
            kept += QString::fromUcs4(&c, 1);
        } else {
            const QString character = QString::fromUcs4(&c, 1);
            if (!leftOut.contains(character))
                leftOut += character;
        }
    }
    return kept;
}

std::optional<std::string> ToCp1250(const QString& unicode)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(unicode.size()));
    for (uint point : unicode.toUcs4()) {
        auto byte = UnicodeToCp1250(point);
        if (!byte)
            return std::nullopt;
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

} // namespace text

#include "SearchUri.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
const QString kScheme = QStringLiteral("wertal");
const QString kMode = QStringLiteral("mode");
const QString kPhrase = QStringLiteral("phrase");
const QString kWords = QStringLiteral("words");
} // namespace

// Every character of the text but the unreserved ones encoded, slashes too, so that no text
// reads as an authority or a query.
QString SearchUri::ToString() const
{
    return kScheme + QLatin1Char(':') + QString::fromLatin1(QUrl::toPercentEncoding(text)) +
           QLatin1Char('?') + kMode + QLatin1Char('=') + (wordsMode ? kWords : kPhrase);
}

std::optional<SearchUri> SearchUri::Parse(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != kScheme)
        return std::nullopt;
    return SearchUri{url.path(QUrl::FullyDecoded), QUrlQuery(url).queryItemValue(kMode) != kPhrase};
}

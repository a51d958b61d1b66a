#include "DesktopSearch.h"

#include "l10n/ErrorText.h"
#include "settings/DictionarySettings.h"
#include "settings/InstalledFiles.h"
#include "settings/Settings.h"
#include "text/QtCp1250.h"

#include <algorithm>

namespace {
// Between the idiom and its meaning in a result's id; neither holds a line break.
constexpr QChar kIdSeparator = QLatin1Char('\n');
} // namespace

QString DesktopSearch::Result::Id() const
{
    return idiom + kIdSeparator + meaning;
}

DesktopSearch::Result DesktopSearch::Result::FromId(const QString& id)
{
    const qsizetype at = id.indexOf(kIdSeparator);
    return at < 0 ? Result{id, {}} : Result{id.left(at), id.mid(at + 1)};
}

DesktopSearch::DesktopSearch() = default;

void DesktopSearch::Report(const QString& why)
{
    if (reported_)
        return;
    reported_ = true;
    qWarning().noquote() << why;
}

// The settings are read when first asked, as the window reads them when it is made; the table
// is read afresh when its file changes, as the window's is.
bool DesktopSearch::Open()
{
    if (!setUp_) {
        SetUpFromSettings(dictionary_, session_);
        setUp_ = true;
    }
    if (session_.Passwords().empty()) {
        Report(tr("The desktop search finds nothing: the settings give no table password (TablePassword)."));
        return false;
    }
    TTable& table = dictionary_.Wertal;
    if (table.FileChanged())
        dictionary_.Close();
    if (table.Active())
        return true;
    try {
        table.DatabaseName = DictionaryFolder(table.TableName);
        table.Open();
        return true;
    } catch (...) {
        Report(tr("The desktop search finds nothing: %1").arg(ErrorText(std::current_exception())));
        return false;
    }
}

std::vector<DesktopSearch::Result> DesktopSearch::Find(const QString& text)
{
    std::vector<Result> results;
    if (std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }) < kMinLetters)
        return results;
    // What the search box would keep of the text.
    QString leftOut;
    const std::string searched = text::ToCp1250(text::OneLineCp1250(text, leftOut)).value_or(std::string());
    if (!Open())
        return results;

    SearchOptions options = SavedSearchOptions();
    for (const SearchOption& option : kSearchOptions)
        if (dictionary_.Unavailable(option.member))
            options.*option.member = false;
    try {
        dictionary_.StoreCriteria(searched, true, options);
        dictionary_.ShowMatches();
        TTable& table = dictionary_.Wertal;
        for (; !table.Eof() && results.size() < kMaxResults; table.Next())
            results.push_back({text::ToUnicode(dictionary_.WertalIdiom.AsString()),
                               text::ToUnicode(dictionary_.WertalOpis.AsString())});
    } catch (...) {
        // The file changed under the read, or broke: what was found before stands.
        Report(tr("The desktop search stopped: %1").arg(ErrorText(std::current_exception())));
    }
    return results;
}

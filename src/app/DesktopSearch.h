#pragma once

#include "data/TSession.h"
#include "search/IdiomDictionary.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

// The dictionary as the desktop's own search field asks it (GNOME Shell's overview, KRunner):
// a table of its own, searched as the window searches in words mode, with the options the
// user saved. It never asks for the table's password: without one in the settings, or when
// the table will not open, it finds nothing and says why on standard error, once.
class DesktopSearch
{
    Q_DECLARE_TR_FUNCTIONS(DesktopSearch)

public:
    static constexpr std::size_t kMaxResults = 10;
    // Fewer letters than this find nothing: the desktop asks from the first one typed.
    static constexpr int kMinLetters = 2;

    struct Result
    {
        QString idiom;
        QString meaning;

        // What names the result to the desktop, and gives it back.
        QString Id() const;
        static Result FromId(const QString& id);
    };

    DesktopSearch();

    // The first matching entries, in table order.
    std::vector<Result> Find(const QString& text);

private:
    bool Open();
    void Report(const QString& why);

    TSession session_;
    IdiomDictionary dictionary_{session_};
    bool setUp_ = false;
    bool reported_ = false;
};

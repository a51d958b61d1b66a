#include "l10n/ErrorText.h"
#include "l10n/Translations.h"
#include "paradox/Error.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>

#include <stdexcept>

using paradox::Fault;

class TestErrorText : public QObject
{
    Q_OBJECT

    static QString TextOf(Fault fault, const std::string& subject = "Plinor.db")
    {
        return ErrorText(std::make_exception_ptr(paradox::Error(fault, "the engine's message", subject)));
    }

private slots:
    void initTestCase() { l10n::UsePolish(); }

    // Faults are told by their kind, never by the engine's English message; each in words of
    // its own, with its file or field where it has one.
    void everyFaultHasItsOwnText()
    {
        QSet<QString> texts;
        for (int fault = 0; fault <= int(Fault::CannotWrite); ++fault) {
            const QString text = TextOf(Fault(fault));
            QVERIFY2(!text.contains(QStringLiteral("message")) && !text.contains(QLatin1Char('%')),
                     qPrintable(text));
            QVERIFY2(!texts.contains(text), qPrintable(text));
            texts << text;
        }
        QCOMPARE(TextOf(Fault::NoFile, "/dane/Plinor.db"),
                 QStringLiteral("Plik tabeli „/dane/Plinor.db” nie istnieje."));
        QCOMPARE(TextOf(Fault::NoSuchField, "Idiom"), QStringLiteral("Tabela nie ma pola Idiom."));
        QCOMPARE(TextOf(Fault::CutShort), QStringLiteral("Plik tabeli został skrócony w trakcie odczytu."));
    }

    void otherErrorsByTheirMessage()
    {
        QCOMPARE(ErrorText(std::make_exception_ptr(std::runtime_error("obliczenie nie powiodło się"))),
                 QStringLiteral("obliczenie nie powiodło się"));
        QCOMPARE(ErrorText(std::make_exception_ptr(std::bad_alloc())), QStringLiteral("Brakuje pamięci."));
        QCOMPARE(ErrorText(std::make_exception_ptr(42)), QStringLiteral("Wystąpił nieznany błąd."));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TestErrorText test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestErrorText.moc"

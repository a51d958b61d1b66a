#include "Typing.h"
#include "l10n/Translations.h"
#include "widgets/PasswordDialog.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

class TestPasswordDialog : public QObject
{
    Q_OBJECT

    // Asks, and meanwhile lets `answer` work the dialog once it is up.
    static std::optional<std::string> AskAndAnswer(std::function<void(QDialog*, QLineEdit*)> answer)
    {
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Enter password"));
            auto* edit = dialog->findChild<QLineEdit*>();
            QVERIFY(edit);
            answer(dialog, edit);
        });
        return PasswordDialog::Ask("Plinor.db");
    }

private slots:
    // As the program's application object does.
    void initTestCase() { l10n::UsePolish(); }

    void answeredWithEnterOrOk_data()
    {
        QTest::addColumn<bool>("clickOk");
        QTest::newRow("Enter") << false;
        QTest::newRow("OK") << true;
    }

    void answeredWithEnterOrOk()
    {
        QFETCH(bool, clickOk);
        const auto password = AskAndAnswer([clickOk](QDialog* dialog, QLineEdit* edit) {
            fixtures::Type(edit, QStringLiteral("tajne hasło ж"));
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            QVERIFY(!edit->displayText().contains(QStringLiteral("tajne")));
            // A screen reader hears the field's label and that it is protected, never the text.
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
            QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Hasło:"));
            QVERIFY(field->state().passwordEdit);
            QVERIFY(!field->text(QAccessible::Value).contains(QStringLiteral("tajne")));
            QVERIFY(
                !field->textInterface()->text(0, field->textInterface()->characterCount()).contains("tajne"));
            if (clickOk)
                QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
            else
                QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(password, std::optional<std::string>("tajne has\xB3o "));
    }

    void cancelledWithEscapeOrCancel_data()
    {
        QTest::addColumn<bool>("clickCancel");
        QTest::newRow("Escape") << false;
        QTest::newRow("Cancel") << true;
    }

    void cancelledWithEscapeOrCancel()
    {
        QFETCH(bool, clickCancel);
        const auto password = AskAndAnswer([clickCancel](QDialog* dialog, QLineEdit* edit) {
            fixtures::Type(edit, QStringLiteral("abc"));
            if (clickCancel)
                QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                                  Qt::LeftButton);
            else
                QTest::keyClick(edit, Qt::Key_Escape);
        });
        QCOMPARE(password, std::nullopt);
    }
};

QTEST_MAIN(TestPasswordDialog)
#include "TestPasswordDialog.moc"

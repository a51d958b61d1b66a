#include "MainFormHarness.h"
#include "app/Application.h"
#include "app/FAboutBox.h"
#include "widgets/TComboEdit.h"
#include "widgets/TDBGrid.h"
#include "widgets/TDBText.h"
#include "widgets/TRadioGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

// What a screen reader gets from the window: every control read through Qt's accessibility
// interfaces, which the desktop's accessibility bus serves.
namespace {

QAccessibleInterface* Of(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Names of the interface's descendants with the given role, depth first; only of its
// children when not `deep`.
QStringList Names(QAccessibleInterface* iface, QAccessible::Role role, bool deep = true)
{
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child->role() == role)
            names << child->text(QAccessible::Name);
        if (deep)
            names << Names(child, role);
    }
    return names;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        harness_.Start();
        form_ = harness_.Form();
    }
    void cleanup()
    {
        form_ = nullptr;
        harness_.Stop();
    }

    void controlsHaveRolesAndNames_data();
    void controlsHaveRolesAndNames();
    void searchBoxIsNamedByModeLabel();
    void menuItemsHaveCaptions();
    void optionsReadTheirCheckedStates();
    void gridAndLabelsReadTheResults_data();
    void gridAndLabelsReadTheResults();
    void warningIsReadableDialog();
    void aboutBoxIsReadableDialog();

private:
    QAccessibleTableInterface* GridTable() const { return Of(form_->MainGrid)->tableInterface(); }
    QStringList RowTexts(int row) const;
    QList<int> SelectedRows() const;

    MainFormHarness harness_;
    TMainForm* form_ = nullptr;
};

QStringList TestAccessibility::RowTexts(int row) const
{
    QStringList texts;
    for (int column = 0; column < GridTable()->columnCount(); ++column)
        texts << GridTable()->cellAt(row, column)->text(QAccessible::Name);
    return texts;
}

QList<int> TestAccessibility::SelectedRows() const
{
    return GridTable()->selectedRows();
}

void TestAccessibility::controlsHaveRolesAndNames_data()
{
    QTest::addColumn<std::function<QObject*(TMainForm*)>>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    using F = std::function<QObject*(TMainForm*)>;
    QTest::newRow("search box") << F([](TMainForm* f) { return f->EdTekst; }) << QAccessible::EditableText
                                << "Szukane wyrazy";
    QTest::newRow("clear button") << F([](TMainForm* f) { return f->EdTekst->Button(); })
                                  << QAccessible::PushButton << "Wyczyść";
    QTest::newRow("search button") << F([](TMainForm* f) { return f->SearchBtn; }) << QAccessible::PushButton
                                   << "Szukaj";
    QTest::newRow("option group") << F([](TMainForm* f) { return f->OpcjeBox; }) << QAccessible::Grouping
                                  << "Idiom zawiera";
    QTest::newRow("phrase option") << F([](TMainForm* f) {
        return f->OpcjeBox->findChildren<QRadioButton*>()[0];
    }) << QAccessible::RadioButton << "określoną frazę";
    QTest::newRow("words option") << F([](TMainForm* f) {
        return f->OpcjeBox->findChildren<QRadioButton*>()[1];
    }) << QAccessible::RadioButton << "podane wyrazy";
    QTest::newRow("grid") << F([](TMainForm* f) { return f->MainGrid; }) << QAccessible::Table << "";
    QTest::newRow("idiom label") << F([](TMainForm* f) { return f->DBText1; }) << QAccessible::StaticText
                                 << "";
    QTest::newRow("meaning label") << F([](TMainForm* f) { return f->DBText2; }) << QAccessible::StaticText
                                   << "";
    QTest::newRow("menu bar") << F([](TMainForm* f) { return f->MainMenu; }) << QAccessible::MenuBar << "";
    QTest::newRow("window") << F([](TMainForm* f) { return f; }) << QAccessible::Window << "Wertal";
}

void TestAccessibility::controlsHaveRolesAndNames()
{
    QFETCH(std::function<QObject*(TMainForm*)>, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QAccessibleInterface* iface = Of(control(form_));
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(!iface->state().invisible);
}

void TestAccessibility::searchBoxIsNamedByModeLabel()
{
    QList<QRadioButton*> options = form_->OpcjeBox->findChildren<QRadioButton*>();
    QVERIFY(Of(options[1])->state().checked);
    QTest::mouseClick(options[0], Qt::LeftButton);
    QCOMPARE(Of(form_->EdTekst)->text(QAccessible::Name), QStringLiteral("Szukana fraza"));
    QVERIFY(Of(options[0])->state().checked);
    QVERIFY(!Of(options[1])->state().checked);
    QTest::keyClick(options[0], Qt::Key_Down);
    QCOMPARE(Of(form_->EdTekst)->text(QAccessible::Name), QStringLiteral("Szukane wyrazy"));
}

void TestAccessibility::menuItemsHaveCaptions()
{
    QAccessibleInterface* bar = Of(form_->MainMenu);
    QCOMPARE(Names(bar, QAccessible::MenuItem, false), (QStringList{"System", "O programie", "Opcje"}));
    QAccessibleInterface* system = Of(form_->System1);
    QCOMPARE(system->role(), QAccessible::PopupMenu);
    QCOMPARE(Names(system, QAccessible::MenuItem), QStringList{"Zakończ"});
}

// The options read out with their names and whether they are checked, as they change.
void TestAccessibility::optionsReadTheirCheckedStates()
{
    QAccessibleInterface* options = Of(form_->Opcje1);
    QCOMPARE(options->role(), QAccessible::PopupMenu);
    QCOMPARE(Names(options, QAccessible::MenuItem),
             (QStringList{"Wszystkie formy wyrazów", "Bez polskich znaków", "Szukaj także w znaczeniach"}));
    form_->OptionItem(&SearchOptions::InMeanings)->setChecked(true);
    for (int i = 0; i < options->childCount(); ++i) {
        const QAccessible::State state = options->child(i)->state();
        QVERIFY(state.checkable);
        QCOMPARE(bool(state.checked), i == 2);
    }
}

void TestAccessibility::gridAndLabelsReadTheResults_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QStringList>("idioms");
    QTest::addColumn<int>("current");
    QTest::newRow("after a search") << "a" << 0
                                    << QStringList{"Kupować kota w worku", "Ani be, ani me",
                                                   "Bić pianę & krzyczeć", "Kot w butach"}
                                    << 0;
    QTest::newRow("after moving") << "a" << 2
                                  << QStringList{"Kupować kota w worku", "Ani be, ani me",
                                                 "Bić pianę & krzyczeć", "Kot w butach"}
                                  << 2;
    QTest::newRow("no match") << "pies" << 0 << QStringList{} << -1;
}

void TestAccessibility::gridAndLabelsReadTheResults()
{
    QFETCH(QString, search);
    QFETCH(int, downs);
    QFETCH(QStringList, idioms);
    QFETCH(int, current);
    form_->OpcjeBox->SetItemIndex(0);
    harness_.Search(search);
    form_->MainGrid->setFocus();
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(form_->MainGrid, Qt::Key_Down);

    QAccessibleTableInterface* table = GridTable();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->columnDescription(0), QStringLiteral("Idiom"));
    QCOMPARE(table->columnDescription(1), QStringLiteral("Znaczenie"));
    QCOMPARE(table->rowCount(), idioms.size());
    for (int row = 0; row < idioms.size(); ++row)
        QCOMPARE(table->cellAt(row, 0)->text(QAccessible::Name), idioms[row]);
    if (current < 0) {
        QCOMPARE(SelectedRows(), QList<int>());
        QCOMPARE(Of(form_->DBText1)->text(QAccessible::Name), QString());
        QCOMPARE(Of(form_->DBText2)->text(QAccessible::Name), QString());
        return;
    }
    QCOMPARE(SelectedRows(), QList<int>{current});
    const QStringList texts = RowTexts(current);
    QVERIFY(table->cellAt(current, 0)->state().selected);
    QCOMPARE(Of(form_->DBText1)->text(QAccessible::Name), texts[0]);
    QCOMPARE(Of(form_->DBText2)->text(QAccessible::Name), texts[1]);
    QCOMPARE(Of(form_->MainGrid)->focusChild()->text(QAccessible::Name), texts[0]);
}

void TestAccessibility::warningIsReadableDialog()
{
    QString role;
    QStringList read;
    auto boxes = harness::AnswerMessageBoxes([&](QMessageBox* box) {
        QAccessibleInterface* iface = Of(box);
        role = iface->role() == QAccessible::AlertMessage || iface->role() == QAccessible::Dialog ? "dialog"
                                                                                                  : "";
        read << iface->text(QAccessible::Name) << iface->text(QAccessible::Value)
             << Names(iface, QAccessible::PushButton);
    });
    harness_.Search(" ");
    QTRY_COMPARE(boxes->size(), std::size_t(1));
    QCOMPARE(role, QStringLiteral("dialog"));
    QCOMPARE(read, (QStringList{"Uwaga", "Nie podano danych dla wyszukiwania.", "OK"}));
}

void TestAccessibility::aboutBoxIsReadableDialog()
{
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QStringList texts;
    QStringList shown;
    QStringList buttons;
    QStringList pictures;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QTRY_COMPARE(QApplication::activeWindow(), box);
        QAccessibleInterface* iface = Of(box);
        role = iface->role();
        name = iface->text(QAccessible::Name);
        texts = Names(iface, QAccessible::StaticText);
        buttons = Names(iface, QAccessible::PushButton);
        pictures = Names(iface, QAccessible::Graphic);
        shown = QStringList{box->ProductName->text(), box->MakerHeading->text(), box->Label2->text()};
        box->BitBtn1->click();
    });
    form_->Oprogramie1->trigger();
    QCOMPARE(role, QAccessible::Dialog);
    QCOMPARE(name, QStringLiteral("O programie..."));
    QVERIFY(shown.first().startsWith(QStringLiteral("Wertal")));
    for (const QString& text : shown)
        QVERIFY2(texts.contains(text), qPrintable(text));
    QCOMPARE(buttons, QStringList{"OK"});
    QCOMPARE(pictures, QStringList{"Wertal"});
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestAccessibility.moc"

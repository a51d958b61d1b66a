#include "MainFormHarness.h"
#include "ToolRun.h"
#include "app/Application.h"
#include "app/FMainForm.h"
#include "data/TSession.h"
#include "paradox/Error.h"
#include "text/QtCp1250.h"
#include "widgets/PasswordDialog.h"
#include "widgets/TComboEdit.h"
#include "widgets/TDBGrid.h"
#include "widgets/TDBText.h"
#include "widgets/TRadioGroup.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <memory>

using harness::AnswerMessageBoxes;
using harness::kPassword;

class TestMainForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startState();
    void labelFollowsModeWithoutSearching();
    void enterRunsOneSearch_data();
    void enterRunsOneSearch();
    void searchShowsMatchesInGridAndLabels_data();
    void searchShowsMatchesInGridAndLabels();
    void searchWithNoMatchEmptiesGridAndLabels();
    void lookupToolFindsTheSameRows_data();
    void lookupToolFindsTheSameRows();
    void emptyTextWarnsAndFocusesSearchBox();
    void missingFileWarnsUntilItAppears();
    void dictionaryOfTheDataFoldersWhenNoneIsHere();
    void unusableTablesWarn_data();
    void unusableTablesWarn();
    void wrongPasswordAsksInPrompt_data();
    void wrongPasswordAsksInPrompt();
    void passwordDialogSpeaksPolish();
    void clearingKeepsResults();
    void acceleratorsFromAnywhere();
    void enterOnSearchButtonSearches_data();
    void enterOnSearchButtonSearches();
    void tabReachesTheSelectedOptionOnly();
    void gridFillsItsPanelInsideTheBevel();
    void windowHasNoMinimumSize();
    void movingInGridUpdatesLabels();
    void labelsTakeNoFocusYetCopy();
    void handlerExceptionGoesToErrorReport_data();
    void handlerExceptionGoesToErrorReport();
    void closingEndsLoopWithExitCodeZero_data();
    void closingEndsLoopWithExitCodeZero();
    void changedFileIsReadAfresh_data();
    void changedFileIsReadAfresh();
    void optionsMenuAfterAboutAllOff();
    void optionsApplyToTheNextSearch();
    void meaningsAreReadAsProse_data();
    void meaningsAreReadAsProse();
    void optionsSurviveRestartPasswordUntouched();
    void chosenOptionsShowBesideTheControls();
    void missingDictionaryDisablesWordForms();
    void pasteKeepsToOneLineOfWindows1250();
    void searchBoxMenuSpeaksPolish();

private:
    // Chooses an item of the menu "Opcje" with the mouse, as a user does.
    void ChooseOption(QAction* option);
    void Search(const QString& text) { harness_.Search(text); }
    QStringList GridIdioms() const { return harness_.GridIdioms(); }
    int Notices() const { return notices_; }

    MainFormHarness harness_;
    TMainForm* form_ = nullptr;
    int link_ = 0;
    int notices_ = 0;
};

void TestMainForm::init()
{
    harness_.Start();
    if (QTest::currentTestFailed())
        return;
    form_ = harness_.Form();
    notices_ = 0;
    link_ = form_->ActiveDS->AddLink([this](TDataEvent e) { notices_ += e == TDataEvent::DataSetChanged; });
}

void TestMainForm::cleanup()
{
    if (form_)
        form_->ActiveDS->RemoveLink(link_);
    form_ = nullptr;
    harness_.Stop();
}

void TestMainForm::startState()
{
    QCOMPARE(form_->OpcjeBox->ItemIndex(), 1);
    QCOMPARE(form_->SzukajLbl->text(), QStringLiteral("Sz&ukane wyrazy"));
    QCOMPARE(form_->SzukajLbl->buddy(), form_->EdTekst);
    QCOMPARE(form_->EdTekst->text(), QString());
    QCOMPARE(QApplication::focusWidget(), form_->EdTekst);
    QVERIFY(!form_->Wertal.Active());
    QCOMPARE(form_->MainGrid->model()->rowCount(), 0);
    QCOMPARE(form_->DBText1->text(), QString());
    QCOMPARE(form_->DBText2->text(), QString());
    QCOMPARE(form_->StatusBar->currentMessage(), QString());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Wertal"));
    QCOMPARE(form_->SearchBtn->text(), QStringLiteral("&Szukaj"));
    QCOMPARE(form_->System1->title(), QStringLiteral("System"));
    QCOMPARE(form_->Zakocz1->text(), QStringLiteral("&Zakończ"));
    QCOMPARE(form_->Oprogramie1->text(), QStringLiteral("O programie"));
    QCOMPARE(form_->OpcjeBox->title(), QStringLiteral("Idiom zawiera"));
}

void TestMainForm::labelFollowsModeWithoutSearching()
{
    Search("kota");
    const QStringList before = GridIdioms();
    const int notices = Notices();
    QList<QRadioButton*> options = form_->OpcjeBox->findChildren<QRadioButton*>();
    QCOMPARE(options.size(), 2);
    QTest::mouseClick(options[0], Qt::LeftButton);
    QCOMPARE(form_->SzukajLbl->text(), QStringLiteral("Sz&ukana fraza"));
    QTest::mouseClick(options[0], Qt::LeftButton);
    QCOMPARE(form_->SzukajLbl->text(), QStringLiteral("Sz&ukana fraza"));
    QTest::mouseClick(options[1], Qt::LeftButton);
    QCOMPARE(form_->SzukajLbl->text(), QStringLiteral("Sz&ukane wyrazy"));
    QCOMPARE(GridIdioms(), before);
    QCOMPARE(Notices(), notices);
}

void TestMainForm::enterRunsOneSearch_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Shift+Enter") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Enter") << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+Enter") << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestMainForm::enterRunsOneSearch()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTest::keyClicks(form_->EdTekst, "kota");
    QTest::keyClick(form_->EdTekst, Qt::Key_Return, modifiers);
    QCOMPARE(Notices(), 1);
    QCOMPARE(form_->EdTekst->text(), QStringLiteral("kota"));
    QCOMPARE(form_->DBText1->text(), QStringLiteral("Kupować kota w worku"));
    QTest::keyClick(form_->EdTekst, Qt::Key_Enter, modifiers);
    QCOMPARE(Notices(), 2);
}

void TestMainForm::searchShowsMatchesInGridAndLabels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("idioms");
    QTest::newRow("words") << 1 << "  KOT " << QStringList{"Kot w butach"};
    QTest::newRow("phrase") << 0 << "kot" << QStringList{"Kupować kota w worku", "Kot w butach"};
    QTest::newRow("words, Polish letters")
        << 1 << QStringLiteral("MIEĆ nosie") << QStringList{"Mieć muchę w nosie"};
    QTest::newRow("no item chosen searches words") << -1 << "kot" << QStringList{"Kot w butach"};
}

void TestMainForm::searchShowsMatchesInGridAndLabels()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QStringList, idioms);
    form_->OpcjeBox->SetItemIndex(mode);
    Search(text);
    QVERIFY(form_->Wertal.Active());
    QCOMPARE(GridIdioms(), idioms);
    QCOMPARE(form_->DBText1->text(), idioms.first());
    QCOMPARE(form_->Wertal.ActiveRecord(), 0);
    // Searching again stands on the first match again.
    form_->Wertal.Last();
    QTest::mouseClick(form_->SearchBtn, Qt::LeftButton);
    QCOMPARE(form_->DBText1->text(), idioms.first());
}

void TestMainForm::searchWithNoMatchEmptiesGridAndLabels()
{
    auto boxes = AnswerMessageBoxes();
    Search("kota");
    QCOMPARE(GridIdioms().size(), 1);
    Search("pies");
    QCOMPARE(GridIdioms(), QStringList());
    QCOMPARE(form_->DBText1->text(), QString());
    QCOMPARE(form_->DBText2->text(), QString());
    QVERIFY(boxes->empty());
}

void TestMainForm::lookupToolFindsTheSameRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("phrase");
    QTest::newRow("words") << "kota" << false;
    QTest::newRow("words, Polish letters in another case") << QStringLiteral("MUCHĘ nosie") << false;
    QTest::newRow("part of a word as a phrase") << "ko" << true;
    QTest::newRow("phrase across words") << "a w" << true;
    QTest::newRow("no match") << "pies" << false;
}

// The terminal tool runs the window's search: the same text and mode give the same entries.
void TestMainForm::lookupToolFindsTheSameRows()
{
    QFETCH(QString, text);
    QFETCH(bool, phrase);
    if (phrase)
        QTest::mouseClick(form_->OpcjeBox->findChildren<QRadioButton*>().at(0), Qt::LeftButton);
    Search(text);
    QByteArray shown;
    for (form_->Wertal.First(); !form_->Wertal.Eof(); form_->Wertal.Next())
        shown += (text::ToUnicode(form_->WertalIdiom.AsString()) + '\t' +
                  text::ToUnicode(form_->WertalOpis.AsString()) + '\n')
                     .toUtf8();

    const ToolRun run =
        RunLookup({phrase ? "--phrase" : "--words", text},
                  {.configHome = harness_.FilePath("config"), .workingDirectory = harness_.FilePath(".")});
    QVERIFY2(run.ExitedWith(shown.isEmpty() ? 1 : 0), qPrintable(run.Describe()));
    QCOMPARE(run.out, shown);
}

void TestMainForm::emptyTextWarnsAndFocusesSearchBox()
{
    auto boxes = AnswerMessageBoxes();
    form_->EdTekst->setText(" \t ");
    form_->SearchBtn->setFocus();
    QTest::keyClick(form_->SearchBtn, Qt::Key_Space);
    QTRY_COMPARE(boxes->size(), std::size_t(1));
    QCOMPARE(boxes->at(0).title, QStringLiteral("Uwaga"));
    QCOMPARE(boxes->at(0).text, QStringLiteral("Nie podano danych dla wyszukiwania."));
    QCOMPARE(boxes->at(0).icon, QMessageBox::Warning);
    QCOMPARE(form_->focusWidget(), form_->EdTekst);
    QVERIFY(!form_->Wertal.Active());
}

void TestMainForm::missingFileWarnsUntilItAppears()
{
    QFile::rename(harness_.FilePath("Plinor.db"), harness_.FilePath("away.db"));
    auto boxes = AnswerMessageBoxes();
    Search("kota");
    Search("kota");
    QCOMPARE(boxes->size(), std::size_t(2));
    QCOMPARE(boxes->at(1).text, QStringLiteral("Nie udało się otworzyć pliku z danymi."));
    QVERIFY(!form_->Wertal.Active());
    QFile::rename(harness_.FilePath("away.db"), harness_.FilePath("Plinor.db"));
    Search("kota");
    QCOMPARE(boxes->size(), std::size_t(2));
    QVERIFY(form_->Wertal.Active());
    QCOMPARE(form_->DBText1->text(), QStringLiteral("Kupować kota w worku"));
}

void TestMainForm::dictionaryOfTheDataFoldersWhenNoneIsHere()
{
    // The XDG data folders of the harness are its folder "data".
    QVERIFY(QDir(harness_.FilePath("data")).mkpath("wertal"));
    QVERIFY(QFile::rename(harness_.FilePath("Plinor.db"), harness_.FilePath("data/wertal/Plinor.db")));
    auto boxes = AnswerMessageBoxes();
    Search("kota");
    QVERIFY(boxes->empty());
    QCOMPARE(GridIdioms(), QStringList{QStringLiteral("Kupować kota w worku")});
}

namespace {
enum class Unusable { NoMeaningField, NumericIdiom, NotATable };
}

void TestMainForm::unusableTablesWarn_data()
{
    QTest::addColumn<Unusable>("kind");
    QTest::newRow("no meaning field") << Unusable::NoMeaningField;
    QTest::newRow("numeric idiom") << Unusable::NumericIdiom;
    QTest::newRow("not a table") << Unusable::NotATable;
}

void TestMainForm::unusableTablesWarn()
{
    QFETCH(Unusable, kind);
    paradox::WriterOptions options = fixtures::IdiomOptions(kPassword);
    std::vector<fixtures::Record> records{{"Kot", "Zwierz"}};
    if (kind == Unusable::NoMeaningField) {
        options.fields.pop_back();
        records[0].pop_back();
    } else if (kind == Unusable::NumericIdiom) {
        options.fields[0] = {schema::kIdiom.name, paradox::kNumber, 8};
        records[0][0] = std::string(8, '\0');
    }
    harness_.WriteDictionary(options, records);
    if (kind == Unusable::NotATable)
        fixtures::Truncate(harness_.FilePath("Plinor.db"), 40);
    auto boxes = AnswerMessageBoxes();
    Search("kot");
    QCOMPARE(boxes->size(), std::size_t(1));
    QCOMPARE(boxes->at(0).text, QStringLiteral("Nie udało się otworzyć pliku z danymi."));
    QVERIFY(!form_->Wertal.Active());
}

void TestMainForm::wrongPasswordAsksInPrompt_data()
{
    QTest::addColumn<bool>("answerRight");
    QTest::newRow("answered") << true;
    QTest::newRow("cancelled") << false;
}

void TestMainForm::wrongPasswordAsksInPrompt()
{
    QFETCH(bool, answerRight);
    harness_.WriteDictionary(fixtures::IdiomOptions("otherpassword"), harness::Dictionary());
    int asked = 0;
    harness_.Session().SetPasswordPrompt([&](const std::string&) -> std::optional<std::string> {
        ++asked;
        if (answerRight)
            return std::string("otherpassword");
        return std::nullopt;
    });
    auto boxes = AnswerMessageBoxes();
    Search("kota");
    QCOMPARE(asked, 1);
    QCOMPARE(form_->Wertal.Active(), answerRight);
    QCOMPARE(boxes->size(), std::size_t(answerRight ? 0 : 1));
    if (answerRight)
        QCOMPARE(form_->DBText1->text(), QStringLiteral("Kupować kota w worku"));
}

// The session's own dialog, as the program sets it, asked by a search that no registered
// password serves: its title as the session's dialog has it, everything else Polish.
void TestMainForm::passwordDialogSpeaksPolish()
{
    harness_.WriteDictionary(fixtures::IdiomOptions("otherpassword"), harness::Dictionary());
    harness_.Session().SetPasswordPrompt(&PasswordDialog::Ask);
    QStringList shown;
    QTimer::singleShot(0, form_, [&shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shown << dialog->windowTitle();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            shown << label->text();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        for (const QAbstractButton* button : buttons->buttons())
            shown << button->text();
        buttons->button(QDialogButtonBox::Cancel)->click();
    });
    auto boxes = AnswerMessageBoxes();
    Search("kota");
    shown.sort();
    QCOMPARE(shown, (QStringList{"&Hasło:", "Anuluj", "Enter password", "OK",
                                 "Tabela Plinor.db jest zaszyfrowana."}));
    QCOMPARE(boxes->size(), std::size_t(1));
    QCOMPARE(boxes->at(0).text, QStringLiteral("Nie udało się otworzyć pliku z danymi."));
}

void TestMainForm::clearingKeepsResults()
{
    Search("kota");
    QTest::keyClick(form_->EdTekst, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(form_->EdTekst->text(), QString());
    QCOMPARE(form_->DBText1->text(), QStringLiteral("Kupować kota w worku"));
    QTest::keyClicks(form_->EdTekst, "abc");
    form_->MainGrid->setFocus();
    QTest::mouseClick(form_->EdTekst->Button(), Qt::LeftButton);
    QCOMPARE(form_->EdTekst->text(), QString());
    QCOMPARE(QApplication::focusWidget(), form_->EdTekst);
    QCOMPARE(GridIdioms(), QStringList{"Kupować kota w worku"});
}

void TestMainForm::acceleratorsFromAnywhere()
{
    QTest::keyClicks(form_->EdTekst, "kot");
    form_->MainGrid->setFocus();
    // Through the window, as the system delivers keys, so that shortcuts apply.
    QTest::keyClick(form_->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(Notices(), 1);
    QTest::keyClick(form_->windowHandle(), Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), form_->EdTekst);
    // On controls that take no typed characters, the letter alone does the same.
    form_->SearchBtn->setFocus();
    QTest::keyClick(form_->SearchBtn, Qt::Key_S);
    QTRY_COMPARE(Notices(), 2);
    QTest::keyClick(form_->SearchBtn, Qt::Key_U);
    QCOMPARE(QApplication::focusWidget(), form_->EdTekst);
}

void TestMainForm::enterOnSearchButtonSearches_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestMainForm::enterOnSearchButtonSearches()
{
    QFETCH(int, key);
    QTest::keyClicks(form_->EdTekst, "kota");
    form_->SearchBtn->setFocus();
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // Through the window, as the system delivers keys.
    QTest::keyClick(form_->windowHandle(), Qt::Key(key), keypad);
    QTRY_COMPARE(Notices(), 1);
    QCOMPARE(GridIdioms(), QStringList{QStringLiteral("Kupować kota w worku")});
    QCOMPARE(QApplication::focusWidget(), form_->SearchBtn);
    // In the grid, Enter is the grid's: the window has no default button.
    form_->MainGrid->setFocus();
    QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
    QCOMPARE(Notices(), 1);
}

void TestMainForm::tabReachesTheSelectedOptionOnly()
{
    const QList<QRadioButton*> options = form_->OpcjeBox->findChildren<QRadioButton*>();
    QCOMPARE(options.size(), 2);
    // Through the window, as the system delivers keys.
    auto press = [this](Qt::Key key) { QTest::keyClick(form_->windowHandle(), key); };
    for (int selected : {1, 0, 1}) {
        form_->SearchBtn->setFocus();
        press(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), options[selected]);
        // Space there changes nothing: its option is the selected one.
        press(Qt::Key_Space);
        QCOMPARE(form_->OpcjeBox->ItemIndex(), selected);
        press(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form_->MainGrid);
        options[selected]->setFocus();
        press(Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), form_->SearchBtn);
        form_->EdTekst->setFocus();
        press(Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), form_->MainGrid);
        // The user chooses the other option.
        QTest::mouseClick(options[1 - selected], Qt::LeftButton);
        QCOMPARE(form_->OpcjeBox->ItemIndex(), 1 - selected);
    }
}

void TestMainForm::gridFillsItsPanelInsideTheBevel()
{
    form_->resize(747, 361 + form_->MainMenu->height());
    QTRY_COMPARE(form_->Panel2->geometry(), QRect(0, 57, 747, 246));
    QCOMPARE(form_->MainGrid->geometry(), QRect(1, 1, 745, 244));
    form_->resize(900, 500 + form_->MainMenu->height());
    QTRY_COMPARE(form_->Panel2->width(), 900);
    QCOMPARE(form_->MainGrid->geometry(), form_->Panel2->rect().adjusted(1, 1, -1, -1));
}

// However small the user makes the window, the panels keep their heights at the top and at
// the bottom, and the grid's panel gets what is left between them, if anything.
void TestMainForm::windowHasNoMinimumSize()
{
    QCOMPARE(form_->minimumSize(), QSize(0, 0));
    for (const QSize size : {QSize(40, 30), QSize(200, 100), QSize(200, 150), QSize(747, 361)}) {
        form_->resize(size);
        QTRY_COMPARE(form_->size(), size);
        QCOMPARE(form_->StatusBar->geometry(), QRect(0, size.height() - 19, size.width(), 19));
        // Below the menu bar and the status bar alone, there is no room for the rest.
        const int clientHeight = size.height() - form_->MainMenu->height() - 19;
        if (clientHeight <= 0)
            continue;
        QTRY_COMPARE(form_->centralWidget()->size(), QSize(size.width(), clientHeight));
        QCOMPARE(form_->Panel1->geometry(), QRect(0, 0, size.width(), 57));
        QCOMPARE(form_->Panel3->geometry(), QRect(0, clientHeight - 39, size.width(), 39));
        QCOMPARE(form_->Panel2->geometry(), QRect(0, 57, size.width(), std::max(0, clientHeight - 57 - 39)));
    }
}

void TestMainForm::movingInGridUpdatesLabels()
{
    form_->OpcjeBox->SetItemIndex(0);
    Search("a");
    QCOMPARE(GridIdioms().size(), 4);
    form_->MainGrid->setFocus();
    QTest::keyClick(form_->MainGrid, Qt::Key_Down);
    QCOMPARE(form_->DBText1->text(), QStringLiteral("Ani be, ani me"));
    QCOMPARE(form_->DBText2->text(), QStringLiteral("Nic nie powiedzieć"));
    QTest::keyClick(form_->MainGrid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(form_->DBText1->text(), QStringLiteral("Kot w butach"));
    QTest::keyClick(form_->MainGrid, Qt::Key_Up);
    QCOMPARE(form_->DBText1->text(), QStringLiteral("Bić pianę & krzyczeć"));
    QCOMPARE(form_->DBText2->text(), QString(100, QLatin1Char('m')));
}

// The labels under the grid are for reading and copying: a click leaves the focus where it
// was, and Tab goes on from there; their context menu and the grid's Ctrl+C still copy.
void TestMainForm::labelsTakeNoFocusYetCopy()
{
    Search("kota");
    const QString idiom = QStringLiteral("Kupować kota w worku");
    QCOMPARE(form_->DBText1->text(), idiom);
    const auto clickLabels = [this](QWidget* focused) {
        for (TDBText* label : {form_->DBText1, form_->DBText2}) {
            QTest::mouseClick(label, Qt::LeftButton, {}, {2, label->height() / 2});
            if (QApplication::focusWidget() != focused)
                return false;
        }
        return true;
    };
    QVERIFY(clickLabels(form_->EdTekst));
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), form_->SearchBtn);
    QVERIFY(clickLabels(form_->SearchBtn));

    // A selection dragged with the mouse, copied from the label's context menu.
    TDBText* label = form_->DBText1;
    const int y = label->height() / 2;
    const int end = label->fontMetrics().horizontalAdvance(QStringLiteral("Kupować")) + 1;
    QTest::mousePress(label, Qt::LeftButton, {}, {0, y});
    QTest::mouseMove(label, {end, y});
    QTest::mouseRelease(label, Qt::LeftButton, {}, {end, y});
    QCOMPARE(label->selectedText(), QStringLiteral("Kupować"));
    QCOMPARE(QApplication::focusWidget(), form_->SearchBtn);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, {2, y}, label->mapToGlobal(QPoint(2, y)));
    QApplication::sendEvent(label, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Kupować"));

    // The whole entry, from the grid.
    const QModelIndex cell = form_->MainGrid->model()->index(0, 0);
    QTest::mouseClick(form_->MainGrid->viewport(), Qt::LeftButton, {},
                      form_->MainGrid->visualRect(cell).center());
    QCOMPARE(QApplication::focusWidget(), form_->MainGrid);
    QVERIFY(clickLabels(form_->MainGrid));
    QTest::keyClick(form_->MainGrid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), idiom + QStringLiteral(" – Kupować coś bez sprawdzenia"));
}

namespace {
using Thrower = std::function<void()>;
}
Q_DECLARE_METATYPE(Thrower)

void TestMainForm::handlerExceptionGoesToErrorReport_data()
{
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("text");
    QTest::newRow("the program's own text")
        << Thrower([] { throw std::runtime_error("obliczenie nie powiodło się"); })
        << "obliczenie nie powiodło się";
    QTest::newRow("the engine's fault") << Thrower([] {
        throw paradox::Error(paradox::Fault::CutShort,
                             "the table file was cut short while it was being read");
    }) << "Plik tabeli został skrócony w trakcie odczytu.";
    QTest::newRow("the engine's fault with its file") << Thrower([] {
        throw paradox::Error(paradox::Fault::Unreadable, "cannot read the table file: Input/output error",
                             "/dane/Plinor.db");
    }) << "Nie można odczytać pliku tabeli „/dane/Plinor.db”.";
    QTest::newRow("no memory") << Thrower([] { throw std::bad_alloc(); }) << "Brakuje pamięci.";
    QTest::newRow("not an exception") << Thrower([] { throw 42; }) << "Wystąpił nieznany błąd.";
}

void TestMainForm::handlerExceptionGoesToErrorReport()
{
    QFETCH(Thrower, thrower);
    QFETCH(QString, text);
    auto* application = dynamic_cast<TApplication*>(qApp);
    QVERIFY(application);
    form_->Wertal.OnCalcFields = [thrower](TTable&) { thrower(); };
    auto boxes = AnswerMessageBoxes();
    QTest::keyClicks(form_->EdTekst, "kota");
    QTest::mouseClick(form_->SearchBtn, Qt::LeftButton);
    // The open fails while reading the first records: the warning, and the table stays open.
    QCOMPARE(boxes->size(), std::size_t(1));
    QVERIFY(form_->Wertal.Active());
    QTest::mouseClick(form_->SearchBtn, Qt::LeftButton);
    QCOMPARE(boxes->size(), std::size_t(2));
    QCOMPARE(boxes->at(1).title, QStringLiteral("Błąd"));
    QCOMPARE(boxes->at(1).text, text);
    QCOMPARE(boxes->at(1).icon, QMessageBox::Critical);
    QVERIFY(form_->isVisible());
    QVERIFY(!form_->Wertal.ControlsDisabled());
}

void TestMainForm::closingEndsLoopWithExitCodeZero_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("menu") << true;
    QTest::newRow("title bar") << false;
}

void TestMainForm::closingEndsLoopWithExitCodeZero()
{
    QFETCH(bool, byMenu);
    QTimer::singleShot(0, form_, [this, byMenu] {
        if (byMenu)
            form_->Zakocz1->trigger();
        else
            form_->close();
    });
    QCOMPARE(qApp->exec(), 0);
    QVERIFY(!form_->isVisible());
}

namespace {
enum class Change { WrittenOver, Replaced, Broken };
}

void TestMainForm::changedFileIsReadAfresh_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("written over in place") << Change::WrittenOver;
    QTest::newRow("replaced by rename") << Change::Replaced;
    QTest::newRow("written over, broken") << Change::Broken;
}

// Another program puts a new version of the dictionary in place while the window shows the
// old one: the next search reads the new one whole, never its meanings beside old idioms.
void TestMainForm::changedFileIsReadAfresh()
{
    QFETCH(Change, change);
    Search("kota");
    QCOMPARE(GridIdioms(), QStringList{QStringLiteral("Kupować kota w worku")});

    // The first idiom changes in its place, and every meaning. One entry more makes the size
    // differ too, whatever the resolution of the file's clock.
    std::vector<fixtures::Record> next = harness::Dictionary();
    next[0][0] = "Wypu\x9c"
                 "ci\xe6 kota z worka";
    for (fixtures::Record& record : next)
        record[1] = "Nowe " + record[1].substr(0, 90);
    next.push_back({"Nowy wpis", "Nowe znaczenie"});
    std::vector<std::uint8_t> bytes = fixtures::BuildTable(fixtures::IdiomOptions(kPassword), next);
    if (change == Change::Broken)
        bytes.resize(40);
    const QString path = harness_.FilePath(change == Change::Replaced ? "next.db" : "Plinor.db");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())),
             qint64(bytes.size()));
    file.close();
    if (change == Change::Replaced)
        QCOMPARE(std::rename(qPrintable(path), qPrintable(harness_.FilePath("Plinor.db"))), 0);

    auto boxes = AnswerMessageBoxes();
    Search("kota");
    if (change == Change::Broken) {
        QCOMPARE(boxes->size(), std::size_t(1));
        QCOMPARE(boxes->at(0).text, QStringLiteral("Nie udało się otworzyć pliku z danymi."));
        QVERIFY(!form_->Wertal.Active());
        return;
    }
    QVERIFY(boxes->empty());
    QCOMPARE(GridIdioms(), QStringList{QStringLiteral("Wypuścić kota z worka")});
    QCOMPARE(form_->DBText2->text(), QStringLiteral("Nowe Kupować coś bez sprawdzenia"));
}

void TestMainForm::ChooseOption(QAction* option)
{
    const QRect title = form_->MainMenu->actionGeometry(form_->Opcje1->menuAction());
    QTest::mouseClick(form_->MainMenu, Qt::LeftButton, {}, title.center());
    QTRY_VERIFY(form_->Opcje1->isVisible());
    QTest::mouseClick(form_->Opcje1, Qt::LeftButton, {}, form_->Opcje1->actionGeometry(option).center());
    QTRY_VERIFY(!form_->Opcje1->isVisible());
}

void TestMainForm::optionsMenuAfterAboutAllOff()
{
    const QList<QAction*> bar = form_->MainMenu->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[0], form_->System1->menuAction());
    QCOMPARE(bar[1], form_->Oprogramie1);
    QCOMPARE(bar[2], form_->Opcje1->menuAction());
    QCOMPARE(form_->Opcje1->title(), QStringLiteral("Opcje"));
    QStringList captions;
    for (QAction* option : form_->Opcje1->actions()) {
        captions << option->text();
        QVERIFY(option->isCheckable());
        QVERIFY(!option->isChecked());
    }
    QCOMPARE(captions,
             (QStringList{"Wszystkie formy wyrazów", "Bez polskich znaków", "Szukaj także w znaczeniach"}));
}

void TestMainForm::optionsApplyToTheNextSearch()
{
    if (!form_->OptionItem(&SearchOptions::AllForms)->isEnabled())
        QSKIP("The Polish dictionary (package hunspell-pl) is not installed");
    Search("kot");
    QCOMPARE(GridIdioms(), QStringList{"Kot w butach"});
    const int notices = Notices();
    ChooseOption(form_->OptionItem(&SearchOptions::AllForms));
    QVERIFY(form_->OptionItem(&SearchOptions::AllForms)->isChecked());
    QCOMPARE(GridIdioms(), QStringList{"Kot w butach"}); // no search ran
    QCOMPARE(Notices(), notices);
    Search("kot");
    QCOMPARE(GridIdioms(), (QStringList{"Kupować kota w worku", "Kot w butach"}));

    Search("bajka");
    QCOMPARE(GridIdioms(), QStringList());
    ChooseOption(form_->OptionItem(&SearchOptions::InMeanings));
    Search("bajka");
    QCOMPARE(GridIdioms(), QStringList{"Kot w butach"});

    Search("muche");
    QCOMPARE(GridIdioms(), QStringList());
    ChooseOption(form_->OptionItem(&SearchOptions::PlainLetters));
    Search("muche");
    QCOMPARE(GridIdioms(), QStringList{"Mieć muchę w nosie"});

    for (QAction* option : form_->Opcje1->actions())
        ChooseOption(option);
    Search("kot");
    QCOMPARE(GridIdioms(), QStringList{"Kot w butach"});
}

void TestMainForm::meaningsAreReadAsProse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("phrase");
    QTest::addColumn<QStringList>("idioms");
    const QString hand = QStringLiteral("Prawa ręka");
    const QString eyes = QStringLiteral("Mieć oczy dookoła głowy");
    QTest::newRow("a word before a comma") << "bliski" << false << QStringList{hand};
    QTest::newRow("a word at the meaning's end") << "zaufany" << false << QStringList{hand};
    QTest::newRow("no word inside a word") << "oczy" << false << QStringList{eyes};
    QTest::newRow("no phrase inside a word") << "oczy" << true << QStringList{eyes};
    QTest::newRow("a phrase across a comma") << "bliski, zaufany" << true << QStringList{hand};
    QTest::newRow("the idiom's comma still counts") << "be" << false << QStringList();
    QTest::newRow("the idiom's phrase inside words") << "ni b" << true << QStringList{"Ani be, ani me"};
}

// With "Szukaj także w znaczeniach" on, a meaning's words are its runs of letters and digits,
// and a phrase there is made of whole words; the idiom keeps its rule. The lookup tool agrees.
void TestMainForm::meaningsAreReadAsProse()
{
    QFETCH(QString, text);
    QFETCH(bool, phrase);
    QFETCH(QStringList, idioms);
    harness_.WriteDictionary(fixtures::IdiomOptions(kPassword),
                             {{"Prawa r\xeaka", "Kto\x9c bliski, zaufany"},
                              {"Oczko w g\xb3owie", "Rzecz oczywista, uroczy\x9c\x63ie strze\xbfona"},
                              {"Ani be, ani me", "Nic nie powiedzie\xe6"},
                              {"Mie\xe6 oczy dooko\xb3\x61 g\xb3owy", "Widzie\xe6 wszystko"}});
    ChooseOption(form_->OptionItem(&SearchOptions::InMeanings));
    if (phrase)
        QTest::mouseClick(form_->OpcjeBox->findChildren<QRadioButton*>().at(0), Qt::LeftButton);
    Search(text);
    QCOMPARE(GridIdioms(), idioms);

    const ToolRun run =
        RunLookup({"--meanings", phrase ? "--phrase" : "--words", text},
                  {.configHome = harness_.FilePath("config"), .workingDirectory = harness_.FilePath(".")});
    QVERIFY2(run.ExitedWith(idioms.isEmpty() ? 1 : 0), qPrintable(run.Describe()));
    QStringList found;
    for (const QString& line : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts))
        found << line.section('\t', 0, 0);
    QCOMPARE(found, idioms);
}

void TestMainForm::optionsSurviveRestartPasswordUntouched()
{
    QFile ini(harness_.SettingsPath());
    QVERIFY(ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray passwordLine = QByteArray("TablePassword=") + kPassword;
    QVERIFY(ini.readAll().contains(passwordLine + '\n'));
    ini.close();

    ChooseOption(form_->OptionItem(&SearchOptions::PlainLetters));
    ChooseOption(form_->OptionItem(&SearchOptions::InMeanings));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = ini.readAll().split('\n');
    ini.close();
    QCOMPARE(lines.count(passwordLine), 1);
    QCOMPARE(lines.first(), QByteArray("[General]"));
    QCOMPARE(lines.count("PlainLetters=true"), 1);
    QCOMPARE(lines.count("SearchMeanings=true"), 1);
    QCOMPARE(ini.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    harness_.Restart();
    form_ = harness_.Form();
    QVERIFY(!form_->OptionItem(&SearchOptions::AllForms)->isChecked());
    QVERIFY(form_->OptionItem(&SearchOptions::PlainLetters)->isChecked());
    QVERIFY(form_->OptionItem(&SearchOptions::InMeanings)->isChecked());
    Search("bajka"); // the table still opens with the password
    QCOMPARE(GridIdioms(), QStringList{"Kot w butach"});
}

// The options that are on are named right of the search controls, for the eye and for a
// screen reader (in the search box's description, read when it takes the focus), and saved
// options show from the start; with all off the window is as it always was.
void TestMainForm::chosenOptionsShowBesideTheControls()
{
    const auto description = [this] {
        return QAccessible::queryAccessibleInterface(form_->EdTekst)->text(QAccessible::Description);
    };
    QVERIFY(!form_->OpcjeLbl->isVisible());
    QCOMPARE(description(), QString());

    ChooseOption(form_->OptionItem(&SearchOptions::PlainLetters));
    ChooseOption(form_->OptionItem(&SearchOptions::InMeanings));
    const QString both = QStringLiteral("Włączone opcje: Bez polskich znaków, Szukaj także w znaczeniach");
    QVERIFY(form_->OpcjeLbl->isVisible());
    QCOMPARE(form_->OpcjeLbl->text(), both);
    QCOMPARE(QAccessible::queryAccessibleInterface(form_->OpcjeLbl)->text(QAccessible::Name), both);
    QCOMPARE(description(), both);
    // Beside the option group, whole, inside the panel, and never in the tab order.
    const QRect place = form_->OpcjeLbl->geometry();
    QVERIFY(place.left() > form_->OpcjeBox->geometry().right());
    QVERIFY(form_->Panel1->contentsRect().contains(place));
    QVERIFY(form_->OpcjeLbl->heightForWidth(place.width()) <= place.height());
    QCOMPARE(form_->OpcjeLbl->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Wertal"));
    QCOMPARE(form_->StatusBar->currentMessage(), QString());

    harness_.Restart();
    form_ = harness_.Form();
    QVERIFY(form_->OpcjeLbl->isVisible());
    QCOMPARE(form_->OpcjeLbl->text(), both);

    ChooseOption(form_->OptionItem(&SearchOptions::PlainLetters));
    QCOMPARE(form_->OpcjeLbl->text(), QStringLiteral("Włączone opcje: Szukaj także w znaczeniach"));
    ChooseOption(form_->OptionItem(&SearchOptions::InMeanings));
    QVERIFY(!form_->OpcjeLbl->isVisible());
    QCOMPARE(description(), QString());
}

void TestMainForm::missingDictionaryDisablesWordForms()
{
    harness_.Stop();
    harness_.Start("FormsDictionary=/nonexistent/xx_XX.aff\nWordForms=true\n");
    form_ = harness_.Form();
    QVERIFY(!form_->OptionItem(&SearchOptions::AllForms)->isEnabled());
    QVERIFY(!form_->OptionItem(&SearchOptions::AllForms)->isChecked());
    QVERIFY(form_->OptionItem(&SearchOptions::AllForms)->toolTip().contains(QStringLiteral("hunspell-pl")));
    QVERIFY(form_->Opcje1->toolTipsVisible());
    QVERIFY(form_->OptionItem(&SearchOptions::PlainLetters)->isEnabled());
    Search("kot");
    QCOMPARE(GridIdioms(), QStringList{"Kot w butach"});
}

// A paste keeps what the dictionary can hold, as one line, and the user learns what it left
// out; the status bar stays empty.
void TestMainForm::pasteKeepsToOneLineOfWindows1250()
{
    form_->OpcjeBox->SetItemIndex(0);
    form_->EdTekst->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("kota\r\nw worku"));
    QTest::keyClick(form_->EdTekst, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form_->EdTekst, Qt::Key_Return);
    QCOMPARE(GridIdioms(), QStringList{QStringLiteral("Kupować kota w worku")});

    auto boxes = AnswerMessageBoxes();
    form_->EdTekst->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Kot w butach ✓✓ \U0001F408"));
    QTest::keyClick(form_->EdTekst, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(boxes->size(), std::size_t(1));
    QCOMPARE(boxes->at(0).title, QStringLiteral("Uwaga"));
    QCOMPARE(boxes->at(0).icon, QMessageBox::Warning);
    QCOMPARE(boxes->at(0).text, QStringLiteral("Pominięto znaki, których nie można wyszukać: ✓ \U0001F408"));
    QCOMPARE(form_->EdTekst->text(), QStringLiteral("Kot w butach  "));
    QCOMPARE(form_->StatusBar->currentMessage(), QString());
    QTest::keyClick(form_->EdTekst, Qt::Key_Return);
    QCOMPARE(GridIdioms(), QStringList{QStringLiteral("Kot w butach")});
}

// The search box's own menu, Qt's, speaks Polish too.
void TestMainForm::searchBoxMenuSpeaksPolish()
{
    const QPoint at = form_->EdTekst->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form_->EdTekst->mapToGlobal(at));
    QApplication::sendEvent(form_->EdTekst, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << action->text().section(QLatin1Char('\t'), 0, 0);
    menu->close();
    QCOMPARE(captions, (QStringList{"&Cofnij", "&Przywróć", "W&ytnij", "&Kopiuj", "Wk&lej", "Usuń",
                                    "Zaznacz wszystko"}));
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    TestMainForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestMainForm.moc"

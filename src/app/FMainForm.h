#pragma once

#include "data/TDataSource.h"
#include "search/IdiomDictionary.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class TComboEdit;
class TDBGrid;
class TDBText;
class TRadioGroup;

// The main window: the search box, the choice of mode, the grid of matching idioms and
// the current entry repeated below it. It owns the idiom table and the search criteria, both
// kept by the dictionary it shares with the tools; the members below name them as the window
// uses them. The table's passwords come from `session`.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(TSession& session = Session, QWidget* parent = nullptr);

    IdiomDictionary Dictionary;

    QFrame* Panel1;
    QMenuBar* MainMenu;
    QAction* Oprogramie1;
    QFrame* Panel2;
    QStatusBar* StatusBar;
    QLabel* SzukajLbl;
    TComboEdit* EdTekst;
    TRadioGroup* OpcjeBox;
    QPushButton* SearchBtn;
    QFrame* Panel3;
    TDBGrid* MainGrid;
    std::unique_ptr<TDataSource> ActiveDS;
    TTable& Wertal = Dictionary.Wertal;
    TStringField& WertalIdiom = Dictionary.WertalIdiom;
    TStringField& WertalZnaczenie = Dictionary.WertalZnaczenie;
    TDBText* DBText1;
    TDBText* DBText2;
    QMenu* System1;
    QAction* Zakocz1;
    TStringField& WertalOpis = Dictionary.WertalOpis;
    // The menu "Opcje", an item for each option of the next search (kSearchOptions),
    // remembered for the next start.
    QMenu* Opcje1;
    QAction* OptionItem(bool SearchOptions::*option) const;
    // Names the options that are on, right of the search controls, and tells a screen reader
    // through the search box's description; hidden, and the description empty, while none is.
    QLabel* OpcjeLbl;

    // The event handlers. Each hands what it can raise to the general error report itself, so
    // that no exception passes through the toolkit that called it.
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void OpcjeBoxClick(QObject* Sender);
    void EdTekstButtonClick(QObject* Sender);
    void EdTekstKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void EdTekstCharactersLeftOut(QObject* Sender, const QString& Characters);
    void SearchBtnClick(QObject* Sender);
    void Zakocz1Click(QObject* Sender);
    void Oprogramie1Click(QObject* Sender);
    void OpcjeItemClick(QObject* Sender);

    // A search asked for from outside the window: `text` goes into the search box as a paste
    // would take it, the mode is chosen when one is given (true for words), and the search
    // runs as Enter in the box runs it, warnings included.
    void SearchFor(const QString& text, std::optional<bool> wordsMode);

protected:
    bool event(QEvent* event) override;

private:
    bool IsWordsMode();
    void ShowWarning(const QString& message);

    void CreateComponents();
    void CreateOptionsMenu();
    SearchOptions ChosenOptions() const;
    void ShowChosenOptions();

    const TSlowa& SearchWords = Dictionary.Criteria().SearchWords;
    const std::string& SearchPhrase = Dictionary.Criteria().SearchPhrase;
    const bool& WordsMode = Dictionary.Criteria().WordsMode;
    TSession& session_;
};

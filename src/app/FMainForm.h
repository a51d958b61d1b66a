#pragma once

#include "FTypy.h"
#include "IdiomFilter.h"
#include "data/TDataSource.h"
#include "data/TStringField.h"
#include "data/TTable.h"

#include <QMainWindow>

#include <memory>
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
// the current entry repeated below it. It owns the idiom table and the search criteria.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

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
    std::unique_ptr<TTable> Wertal;
    std::unique_ptr<TStringField> WertalIdiom;
    std::unique_ptr<TStringField> WertalZnaczenie;
    TDBText* DBText1;
    TDBText* DBText2;
    QMenu* System1;
    QAction* Zakocz1;
    std::unique_ptr<TStringField> WertalOpis;

    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void OpcjeBoxClick(QObject* Sender);
    void EdTekstButtonClick(QObject* Sender);
    void EdTekstKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void SearchBtnClick(QObject* Sender);
    void Zakocz1Click(QObject* Sender);
    void Oprogramie1Click(QObject* Sender);
    void WertalFilterRecord(TTable& DataSet, bool& Accept);
    void WertalCalcFields(TTable& DataSet);

protected:
    bool event(QEvent* event) override;

private:
    bool IsWordsMode();
    void ShowWarning(const QString& message);

    void CreateComponents();
    void CreateTable();

    TSlowa* SearchWords = nullptr;
    TSlowa* IdiomWords = nullptr;
    std::string SearchPhrase;
    bool WordsMode = false;

    IdiomFilter filter_;
};

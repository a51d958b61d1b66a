#include "FMainForm.h"

#include "FAboutBox.h"
#include "data/ErrorReport.h"
#include "l10n/Translations.h"
#include "settings/DictionarySettings.h"
#include "settings/InstalledFiles.h"
#include "settings/Settings.h"
#include "text/Cp1250.h"
#include "widgets/AlignLayout.h"
#include "widgets/Fonts.h"
#include "widgets/TComboEdit.h"
#include "widgets/TDBGrid.h"
#include "widgets/TDBText.h"
#include "widgets/TRadioGroup.h"
#include "widgets/VirtualKey.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <iterator>

namespace {
constexpr int kWindowWidth = 755;
constexpr int kWindowHeight = 415;
constexpr int kClientWidth = 747;
constexpr int kClientHeight = 361;

QFrame* NewPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// On a control that takes no typed characters, the accelerator letter alone acts as Alt+letter.
class PlainAccelerators : public QObject
{
public:
    PlainAccelerators(QObject* parent, QPushButton* searchBtn, QWidget* searchBox)
        : QObject(parent), searchBtn_(searchBtn), searchBox_(searchBox)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
            return false;
        if (key->key() == Qt::Key_S) {
            searchBtn_->animateClick();
            return true;
        }
        if (key->key() == Qt::Key_U) {
            searchBox_->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return false;
    }

private:
    QPushButton* searchBtn_;
    QWidget* searchBox_;
};
} // namespace

TMainForm::TMainForm(TSession& session, QWidget* parent)
    : QMainWindow(parent), Dictionary(session), ActiveDS(std::make_unique<TDataSource>(&Dictionary.Wertal)),
      session_(session)
{
    CreateComponents();
    // As the handler of an event: what escapes it is reported, and the window is made all the same.
    try {
        FormCreate(this);
    } catch (...) {
        ReportCurrentException();
    }
}

void TMainForm::CreateComponents()
{
    setWindowTitle(QStringLiteral("Wertal"));
    setFont(SansSerifFont(11));

    auto* client = new QWidget(this);
    auto* column = new AlignLayout(client);
    setCentralWidget(client);
    // The window may be made as small as the user likes; what does not fit is cut off.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);

    Panel1 = NewPanel(client);
    Panel1->setFixedHeight(57);
    column->AddWidget(Panel1, AlignLayout::Align::Top);

    MainMenu = new QMenuBar(this);
    setMenuBar(MainMenu);

    Oprogramie1 = new QAction(QStringLiteral("O programie"), this);

    Panel2 = NewPanel(client);
    column->AddWidget(Panel2, AlignLayout::Align::Client);

    StatusBar = new QStatusBar(this);
    StatusBar->setFixedHeight(19);
    StatusBar->setSizeGripEnabled(true);
    setStatusBar(StatusBar);

    SzukajLbl = new QLabel(Panel1);
    SzukajLbl->setFont(SansSerifFont(11));
    SzukajLbl->move(8, 15);

    EdTekst = new TComboEdit(Panel1);
    EdTekst->setFont(SansSerifFont(15));
    EdTekst->setGeometry(8, 30, 233, 22);
    connect(EdTekst, &TComboEdit::ButtonClick, this, &TMainForm::EdTekstButtonClick);
    connect(EdTekst, &TComboEdit::KeyDown, this, &TMainForm::EdTekstKeyDown);
    connect(EdTekst, &TComboEdit::CharactersLeftOut, this, &TMainForm::EdTekstCharactersLeftOut);
    SzukajLbl->setBuddy(EdTekst);

    OpcjeBox = new TRadioGroup(QStringLiteral("Idiom zawiera"),
                               {QStringLiteral("określoną frazę"), QStringLiteral("podane wyrazy")}, Panel1);
    OpcjeBox->setFont(SansSerifFont(11));
    OpcjeBox->setGeometry(336, 3, 185, 52);
    // Two options under the caption in 52 pixels, as the window was laid out for.
    OpcjeBox->layout()->setContentsMargins(8, 0, 4, 0);
    OpcjeBox->layout()->setSpacing(0);
    OpcjeBox->SetItemIndex(1);
    connect(OpcjeBox, &TRadioGroup::OptionChosen, this, &TMainForm::OpcjeBoxClick);

    OpcjeLbl = new QLabel(Panel1);
    OpcjeLbl->setFont(SansSerifFont(11));
    OpcjeLbl->setGeometry(529, 6, 212, 46);
    OpcjeLbl->setWordWrap(true);
    OpcjeLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OpcjeLbl->hide();

    SearchBtn = new QPushButton(QStringLiteral("&Szukaj"), Panel1);
    SearchBtn->setGeometry(246, 28, 85, 25);
    // Enter on the focused button searches, as Space does. Outside a dialog this makes no
    // default button of it: Enter elsewhere in the window does not press it.
    SearchBtn->setAutoDefault(true);
    connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchBtnClick(SearchBtn); });

    Panel3 = NewPanel(client);
    Panel3->setFixedHeight(39);
    column->AddWidget(Panel3, AlignLayout::Align::Bottom);

    // The panel's contents already lie inside its bevel.
    auto* gridBox = new QVBoxLayout(Panel2);
    gridBox->setContentsMargins(0, 0, 0, 0);
    MainGrid = new TDBGrid(ActiveDS.get(), SansSerifFont(15), SansSerifFont(11), Panel2);
    MainGrid->AddColumn(schema::kIdiom.name, {}, 249);
    MainGrid->AddColumn(schema::kOpis.name, QStringLiteral("Znaczenie"));
    gridBox->addWidget(MainGrid);

    DBText1 = new TDBText(ActiveDS.get(), schema::kIdiom.name, Panel3);
    DBText1->setFont(SansSerifFont(15));
    DBText1->move(5, 3);
    QPalette caption = DBText1->palette();
    caption.setColor(QPalette::WindowText, caption.color(QPalette::Active, QPalette::Highlight));
    DBText1->setPalette(caption);

    DBText2 = new TDBText(ActiveDS.get(), schema::kOpis.name, Panel3);
    DBText2->setFont(SansSerifFont(15));
    DBText2->move(5, 19);

    System1 = MainMenu->addMenu(QStringLiteral("System"));
    Zakocz1 = System1->addAction(QStringLiteral("&Zakończ"));
    connect(Zakocz1, &QAction::triggered, this, [this] { Zakocz1Click(Zakocz1); });
    MainMenu->addAction(Oprogramie1);
    connect(Oprogramie1, &QAction::triggered, this, [this] { Oprogramie1Click(Oprogramie1); });
    CreateOptionsMenu();

    setTabOrder(EdTekst, SearchBtn);
    setTabOrder(SearchBtn, OpcjeBox);
    setTabOrder(OpcjeBox, MainGrid);
    auto* accelerators = new PlainAccelerators(this, SearchBtn, EdTekst);
    SearchBtn->installEventFilter(accelerators);
    for (QRadioButton* option : OpcjeBox->findChildren<QRadioButton*>())
        option->installEventFilter(accelerators);

    // The label names the mode from the start, as the first activation would.
    OpcjeBoxClick(this);

    resize(kClientWidth, kClientHeight + MainMenu->sizeHint().height());
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    move(std::max(0, (desktop.width() - kWindowWidth) / 2),
         std::max(0, (desktop.height() - kWindowHeight) / 2));
    EdTekst->setFocus();
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate(this);
    return QMainWindow::event(event);
}

// An item for every search option, in the order of their table.
void TMainForm::CreateOptionsMenu()
{
    Opcje1 = MainMenu->addMenu(QStringLiteral("Opcje"));
    Opcje1->setToolTipsVisible(true);
    for (const SearchOption& option : kSearchOptions) {
        QAction* item = Opcje1->addAction(QString::fromUtf8(option.caption));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { OpcjeItemClick(item); });
    }
}

QAction* TMainForm::OptionItem(bool SearchOptions::*option) const
{
    for (std::size_t i = 0; i < std::size(kSearchOptions); ++i)
        if (kSearchOptions[i].member == option)
            return Opcje1->actions().at(static_cast<qsizetype>(i));
    return nullptr;
}

SearchOptions TMainForm::ChosenOptions() const
{
    SearchOptions options;
    for (const SearchOption& option : kSearchOptions) {
        const QAction* item = OptionItem(option.member);
        options.*option.member = item->isEnabled() && item->isChecked();
    }
    return options;
}

// The next search takes the options; this one runs none.
void TMainForm::OpcjeItemClick(QObject*)
{
    const SearchOptions options = ChosenOptions();
    SaveSearchOptions(options);
    ShowChosenOptions();
    try {
        Dictionary.Expect(options);
    } catch (...) {
        ReportCurrentException();
    }
}

// The word lists of the search come and go with the dictionary. The settings give the table's
// password, the word-form dictionary and the options as the user left them; an option that
// cannot be had here is greyed out, and its tooltip says why.
void TMainForm::FormCreate(QObject*)
{
    SetUpFromSettings(Dictionary, session_);
    const SearchOptions saved = SavedSearchOptions();
    for (const SearchOption& option : kSearchOptions) {
        QAction* item = OptionItem(option.member);
        if (const auto unavailable = Dictionary.Unavailable(option.member)) {
            item->setEnabled(false);
            item->setToolTip(l10n::Translated(*unavailable));
        } else {
            item->setChecked(saved.*option.member);
        }
    }
    ShowChosenOptions();
    Dictionary.Expect(ChosenOptions());
}

void TMainForm::ShowChosenOptions()
{
    const SearchOptions chosen = ChosenOptions();
    QStringList captions;
    for (const SearchOption& option : kSearchOptions)
        if (chosen.*option.member)
            captions << QString::fromUtf8(option.caption);
    const QString text = captions.isEmpty()
                             ? QString()
                             : QStringLiteral("Włączone opcje: ") + captions.join(QStringLiteral(", "));
    OpcjeLbl->setText(text);
    OpcjeLbl->setAccessibleName(text);
    OpcjeLbl->setVisible(!text.isEmpty());
    EdTekst->setAccessibleDescription(text);
}

void TMainForm::FormActivate(QObject*)
{
    OpcjeBoxClick(this);
}

void TMainForm::OpcjeBoxClick(QObject*)
{
    if (OpcjeBox->ItemIndex() == 0)
        SzukajLbl->setText(QStringLiteral("Sz&ukana fraza"));
    if (OpcjeBox->ItemIndex() == 1)
        SzukajLbl->setText(QStringLiteral("Sz&ukane wyrazy"));
    SzukajLbl->adjustSize();
    // The label names the search box for assistive tools too.
    QAccessibleEvent renamed(EdTekst, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

void TMainForm::EdTekstButtonClick(QObject*)
{
    EdTekst->SetCp1250Text({});
}

void TMainForm::EdTekstKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == kVkReturn)
        SearchBtnClick(this);
}

// A paste may bring characters that no idiom can hold: the box kept the rest, and the user
// learns what is missing from the search.
void TMainForm::EdTekstCharactersLeftOut(QObject*, const QString& Characters)
{
    constexpr int kListed = 10;
    QStringList listed;
    for (const char32_t c : Characters.toUcs4()) {
        if (listed.size() == kListed) {
            listed << QStringLiteral("…");
            break;
        }
        // A character that would not show is named by its code.
        listed << (QChar::isPrint(c) && !QChar::isSpace(c)
                       ? QString::fromUcs4(&c, 1)
                       : QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
    }
    ShowWarning(
        tr("Characters that cannot be searched for were left out: %1").arg(listed.join(QLatin1Char(' '))));
}

void TMainForm::Zakocz1Click(QObject*)
{
    close();
}

void TMainForm::Oprogramie1Click(QObject*)
{
    try {
        ShowAboutBox(this);
    } catch (...) {
        ReportCurrentException();
    }
}

void TMainForm::SearchFor(const QString& text, std::optional<bool> wordsMode)
{
    EdTekst->PasteInPlace(text);
    if (wordsMode) {
        OpcjeBox->SetItemIndex(*wordsMode ? 1 : 0);
        OpcjeBoxClick(OpcjeBox);
    }
    EdTekst->setFocus();
    SearchBtnClick(this);
}

bool TMainForm::IsWordsMode()
{
    return OpcjeBox->ItemIndex() != 0;
}

void TMainForm::ShowWarning(const QString& message)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Uwaga"), message, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void TMainForm::SearchBtnClick(QObject*)
{
    if (text::Trim(EdTekst->Cp1250Text()).empty()) {
        ShowWarning(QStringLiteral("Nie podano danych dla wyszukiwania."));
        EdTekst->setFocus();
        return;
    }
    // A file written over or replaced since the last search is read afresh: the search never
    // pairs the idioms of one version with the meanings of another.
    if (Wertal.FileChanged())
        Dictionary.Close();
    if (!Wertal.Active()) {
        try {
            Wertal.DatabaseName = DictionaryFolder(Wertal.TableName);
            Wertal.Open();
        } catch (...) {
            ShowWarning(QStringLiteral("Nie udało się otworzyć pliku z danymi."));
            return;
        }
    }
    // An error while the matches are read (the engine's, a calculation's) ends the search here
    // and goes to the general error report.
    try {
        Dictionary.StoreCriteria(EdTekst->Cp1250Text(), IsWordsMode(), ChosenOptions());
        Dictionary.ShowMatches();
    } catch (...) {
        ReportCurrentException();
    }
}

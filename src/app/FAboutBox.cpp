#include "FAboutBox.h"

#include "MakerInfo.h"
#include "widgets/Fonts.h"
#include "widgets/Resources.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// The caption keeps the line break of the program's version resource.
constexpr std::u16string_view kProductCaption = u"Wertal\r\nWersja 1.0/2007";

QLabel* NewLabel(QWidget* parent, const QString& text, int pixelHeight)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(SansSerifFont(pixelHeight, true));
    QPalette black = label->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);
    return label;
}

QString ToQString(std::u16string_view text)
{
    return QStringView(text).toString();
}

QString ContactLines()
{
    QStringList lines;
    for (std::u16string_view line : maker::ContactLines)
        lines << ToQString(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("O programie..."));
    setFont(SansSerifFont(11));
    setFixedSize(324, 217);
    move(246, 202);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken); // lowered outer, raised inner line
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setGeometry(0, 0, 324, 183);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setGeometry(16, 16, 32, 32);
    // A picture alone is nameless to screen readers.
    ProgramIcon->setAccessibleName(QStringLiteral("Wertal"));

    ProductName = NewLabel(
        Panel1, ToQString(kProductCaption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), 13);
    ProductName->setGeometry(82, 16, 234, 34);

    MakerHeading = NewLabel(Panel1, ToQString(maker::Heading), 12);
    MakerHeading->move(8, 70);
    MakerHeading->adjustSize();

    Label2 = NewLabel(Panel1, ContactLines(), 12);
    Label2->move(82, 70);
    Label2->adjustSize();

    BitBtn1 = new QPushButton(QIcon(CheckMarkGlyph()), QStringLiteral("&OK"), this);
    BitBtn1->setGeometry(246, 187, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    BitBtn1->setFocus();
}

void TAboutBox::FormActivate(QObject*)
{
    ProgramIcon->setPixmap(ApplicationIcon().pixmap(32, 32));
}

bool TAboutBox::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate(this);
    return QDialog::event(event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Escape && !command) {
        event->accept(); // the box has no cancel button
        return;
    }
    // The button takes no typed characters, so its accelerator letter alone presses it.
    if (event->key() == Qt::Key_O && !command) {
        event->accept();
        BitBtn1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

int ShowAboutBox(QWidget* parent)
{
    const auto AboutBox = std::make_unique<TAboutBox>(parent);
    return AboutBox->exec();
}

#include "TComboEdit.h"

#include "Cp1250Validator.h"
#include "Resources.h"
#include "VirtualKey.h"
#include "text/QtCp1250.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

TComboEdit::TComboEdit(QWidget* parent) : QLineEdit(parent), button_(new QToolButton(this))
{
    setValidator(new Cp1250Validator(this));
    // QLineEdit keeps 2 px between its text and the content edge, the gap left of the button.
    setTextMargins(0, 0, ButtonWidth, 0);

    button_->setIcon(QIcon(EraserGlyph()));
    button_->setIconSize(QSize(16, 16));
    button_->setToolTip(QStringLiteral("Wyczyść"));
    // A picture alone leaves the button nameless to screen readers.
    button_->setAccessibleName(button_->toolTip());
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    connect(button_, &QToolButton::clicked, this, [this] {
        setFocus(Qt::MouseFocusReason);
        ButtonClicked();
    });
    PlaceButton();
}

std::string TComboEdit::Cp1250Text() const
{
    // The validator lets in nothing that fails to convert.
    return text::ToCp1250(text()).value_or(std::string());
}

void TComboEdit::SetCp1250Text(const std::string& cp1250)
{
    setText(text::ToUnicode(cp1250));
}

void TComboEdit::keyPressEvent(QKeyEvent* event)
{
    const int vk = VirtualKeyCode(event->key());
    const Qt::KeyboardModifiers shift = KeyShiftState(event->modifiers());
    int key = vk;
    emit KeyDown(this, key, shift);
    if (vk != 0 && key == 0) {
        event->accept();
        return;
    }
    if (key == kVkDown &&
        (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::AltModifier) {
        event->accept();
        ButtonClicked();
        return;
    }
    if (key == kVkReturn) {
        // Enter must neither reach a default button nor put anything into the box.
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        Paste(QClipboard::Clipboard);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The toolkit's menu, whose Paste keeps what it can as Ctrl+V does.
void TComboEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        }
    }
    menu->popup(event->globalPos());
    event->accept();
}

// The middle button pastes the text selected elsewhere, where the system keeps one.
void TComboEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        deselect();
        Paste(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TComboEdit::Paste(QClipboard::Mode mode)
{
    InsertPasted(QGuiApplication::clipboard()->text(mode));
}

void TComboEdit::PasteInPlace(const QString& text)
{
    selectAll();
    InsertPasted(text);
}

// In place of the selection, or at the cursor, as one undoable edit. Whoever is told what was
// left out hears it once the edit is done.
void TComboEdit::InsertPasted(const QString& pasted)
{
    QString leftOut;
    const QString kept = text::OneLineCp1250(pasted, leftOut);
    if (!kept.isEmpty() || hasSelectedText())
        insert(kept);
    if (!leftOut.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, leftOut] { emit CharactersLeftOut(this, leftOut); }, Qt::QueuedConnection);
}

void TComboEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void TComboEdit::ButtonClicked()
{
    emit ButtonClick(this);
}

void TComboEdit::PlaceButton()
{
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    button_->setGeometry(width() - frame - ButtonWidth, frame, ButtonWidth, height() - 2 * frame);
}

#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <string>

class QToolButton;

// A one-line edit with a built-in button at its right end. It holds only characters that
// Windows-1250 has, so that the text searched is the text shown: of a paste it keeps what it
// can, with line breaks and tabs turned into spaces, and tells what it left out.
class TComboEdit : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int ButtonWidth = 21;

    explicit TComboEdit(QWidget* parent = nullptr);

    // The text as Windows-1250 bytes, beside QLineEdit's text() and setText().
    std::string Cp1250Text() const;
    void SetCp1250Text(const std::string& cp1250);

    // Replaces the whole text with `text` as a paste would take it: one line of what
    // Windows-1250 has, with CharactersLeftOut for the rest.
    void PasteInPlace(const QString& text);

    QToolButton* Button() const { return button_; }

signals:
    // Every key, before the edit handles it. Key is the key's Windows virtual-key code (13 for
    // Enter), passed by reference to slots connected directly: one that sets it to 0 drops the key.
    void KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    // A click on the button, or Alt+Down.
    void ButtonClick(QObject* Sender);
    // The characters that a paste brought and the box left out, each once; raised after the
    // paste.
    void CharactersLeftOut(QObject* Sender, const QString& Characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Paste(QClipboard::Mode mode);
    void InsertPasted(const QString& pasted);
    void ButtonClicked();
    void PlaceButton();

    QToolButton* button_;
};

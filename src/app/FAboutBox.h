#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: the program's icon, name and version, and the maker's contact lines.
// Only OK (Enter, Space, O, Alt+O) or the title bar's close button end it; Escape does not.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* MakerHeading;
    QLabel* Label2;
    QPushButton* BitBtn1;

    void FormActivate(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Makes a new box, shows it modally and destroys it, also when the showing fails. The box's
// result: QDialog::Accepted for OK, QDialog::Rejected when closed by the title bar.
int ShowAboutBox(QWidget* parent);

#pragma once

#include <QGroupBox>

class QButtonGroup;

// A framed group of option buttons in one column. OptionChosen is emitted whenever the user
// chooses another option: by mouse, by keyboard or through an assistive tool. Tab stops at the
// selected option only.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;        // -1 when no item is selected
    void SetItemIndex(int index); // emits no OptionChosen

signals:
    void OptionChosen(QObject* Sender);

private:
    void NoteChoice(int index);
    void UpdateTabStop();

    QButtonGroup* group_;
    int lastIndex_ = -1; // the selection before the user's latest choice
};

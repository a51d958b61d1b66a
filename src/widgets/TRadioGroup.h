#pragma once

#include <QGroupBox>

#include <functional>

class QButtonGroup;

// A framed group of option buttons in one column. OnClick fires only when the user
// changes the selection, by mouse or keyboard.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(QObject* sender)>;

    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;        // -1 when no item is selected
    void SetItemIndex(int index); // raises no OnClick

    NotifyEvent OnClick;

private:
    void OptionChosen(int index);

    QButtonGroup* group_;
    int lastIndex_ = -1; // the selection before the user's latest choice
};

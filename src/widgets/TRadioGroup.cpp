#include "TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    auto* column = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* option = new QRadioButton(items[i], this);
        group_->addButton(option, i);
        column->addWidget(option);
    }
    // Whatever checks an option is the user's choice: the mouse, Space, the arrow keys or a
    // screen reader's toggle. SetItemIndex notes its choice first, so it raises nothing.
    connect(group_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        UpdateTabStop();
        if (checked)
            NoteChoice(index);
    });
    UpdateTabStop();
}

void TRadioGroup::UpdateTabStop()
{
    // Tab reaches the group at its selected option only, so that Space there never changes the
    // mode by accident; with none selected, at the first. The arrow keys still move between all.
    QAbstractButton* stop = group_->checkedButton();
    if (!stop && !group_->buttons().isEmpty())
        stop = group_->buttons().constFirst();
    for (QAbstractButton* option : group_->buttons())
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int TRadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    lastIndex_ = index;
    if (QAbstractButton* option = group_->button(index)) {
        option->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group never lets its checked button go.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
        UpdateTabStop();
    }
    lastIndex_ = ItemIndex();
}

void TRadioGroup::NoteChoice(int index)
{
    if (index == lastIndex_)
        return;
    lastIndex_ = index;
    emit OptionChosen(this);
}

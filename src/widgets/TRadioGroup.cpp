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
    // Mouse clicks, Space and the arrow keys all end in a click; setChecked() does not.
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::ButtonClicked);
}

int TRadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* option = group_->button(index)) {
        option->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group never lets its checked button go.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
    lastIndex_ = ItemIndex();
}

void TRadioGroup::ButtonClicked(int index)
{
    if (index == lastIndex_)
        return;
    lastIndex_ = index;
    if (OnClick)
        OnClick(this);
}

#include "platform/OldOptionGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

OldOptionGroup::OldOptionGroup(const QString& name, int count, const QString& caption, QWidget* parent)
    : QObject(parent), mGroup(new QButtonGroup(this))
{
    mGroup->setExclusive(true);
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(caption, parent);
        button->setObjectName(QString("%1(%2)").arg(name).arg(i));
        mGroup->addButton(button, i);
        mButtons.push_back(button);
    }
    connect(mGroup, &QButtonGroup::idClicked, this, [this](int index) { emit Click(index); });
}

int OldOptionGroup::Selected() const
{
    return mGroup->checkedId();
}

void OldOptionGroup::Select(int index)
{
    if (index < 0 || index >= Count())
        return;
    {
        const QSignalBlocker block(mGroup);
        Button(index)->setChecked(true);
    }
    emit Click(index);
}

void OldOptionGroup::ClearSelection()
{
    // An exclusive group will not uncheck its last button.
    const QSignalBlocker block(mGroup);
    mGroup->setExclusive(false);
    for (QRadioButton* button : mButtons)
        button->setChecked(false);
    mGroup->setExclusive(true);
}

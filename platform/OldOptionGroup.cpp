#include "platform/OldOptionGroup.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

OldOptionGroup::OldOptionGroup(const QString& name, int count, const QString& caption, QWidget* parent)
    : QObject(parent), mGroup(new QButtonGroup(this))
{
    mGroup->setExclusive(true);
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(caption, parent);
        button->setObjectName(QString("%1(%2)").arg(name).arg(i));
        mGroup->addButton(button, i);
        button->installEventFilter(this);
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

bool OldOptionGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    int step = 0;
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
        step = -1;
    else if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
        step = 1;
    else
        return false;
    const auto at = std::find(mButtons.begin(), mButtons.end(), watched);
    if (at == mButtons.end())
        return false;
    // Qt's own arrows look for a neighbour by position; finding none (Left in a column, Up at
    // the top) they pass the key on to the dialog, which moves the focus without choosing.
    for (auto index = (at - mButtons.begin()) + step; index >= 0 && index < Count(); index += step) {
        QRadioButton* button = Button(static_cast<int>(index));
        if (button->isEnabled() && !button->isHidden()) {
            button->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            button->click();
            break;
        }
    }
    return true;
}

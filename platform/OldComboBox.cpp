#include "platform/OldComboBox.h"

#include <QSignalBlocker>
#include <QStringListModel>

OldComboBox::OldComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    mEntries = new QStringListModel(this);
    setModel(mEntries);
    // Sizing by contents would measure every entry of a long list.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(this, &QComboBox::activated, this, [this](int) { emit Click(); });
}

bool OldComboBox::SetListIndex(int index)
{
    if (index == -1) {
        const QSignalBlocker block(this);
        setCurrentIndex(-1);
        return true;
    }
    if (index < 0 || index >= count())
        return false;
    {
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    emit Click();
    return true;
}

void OldComboBox::Refill(const QStringList& entries)
{
    const QSignalBlocker block(this);
    mEntries->setStringList(entries);
    setCurrentIndex(-1);
}

#include "platform/OldTabControl.h"

#include <QSignalBlocker>
#include <QTabBar>

OldTabControl::OldTabControl(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, &OldTabControl::OnCurrentChanged);
}

void OldTabControl::SetTab(int tab)
{
    if (tab < 0 || tab >= count())
        return;
    // The tab bar refuses nothing here; the page follows through currentChanged.
    setCurrentIndex(tab);
}

void OldTabControl::SetTabEnabled(int tab, bool enabled)
{
    if (tab < 0 || tab >= count())
        return;
    const int selected = currentIndex();
    {
        // Disabling the selected tab makes the bar pick another one: put it back unseen.
        const QSignalBlocker blockBar(tabBar());
        const QSignalBlocker blockSelf(this);
        setTabEnabled(tab, enabled);
        tabBar()->setCurrentIndex(selected);
    }
    if (currentWidget() != widget(selected))
        setCurrentIndex(selected);
}

void OldTabControl::OnCurrentChanged(int tab)
{
    const int previous = mTab;
    mTab = tab;
    if (tab != previous)
        emit Click(previous);
}

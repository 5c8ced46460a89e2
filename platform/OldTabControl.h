#pragma once
// A tab control that behaves like the old tabbed dialog: a disabled tab can stay the selected
// one (QTabWidget would move off it), and selecting a tab in code raises Click just as the
// user's click does. Click carries the tab selected before.

#include <QTabWidget>

class OldTabControl : public QTabWidget {
    Q_OBJECT

public:
    explicit OldTabControl(QWidget* parent = nullptr);

    // The selected tab (-1 with no tabs).
    int Tab() const { return currentIndex(); }
    // Selects `tab`, enabled or not; Click follows when the selection changed. An index
    // outside the tabs changes nothing.
    void SetTab(int tab);

    bool TabEnabled(int tab) const { return isTabEnabled(tab); }
    // Enables or disables a tab without moving the selection.
    void SetTabEnabled(int tab, bool enabled);

    QString TabCaption(int tab) const { return tabText(tab); }
    void SetTabCaption(int tab, const QString& caption) { setTabText(tab, caption); }

signals:
    void Click(int previousTab);

private:
    void OnCurrentChanged(int tab);

    int mTab = -1;
};

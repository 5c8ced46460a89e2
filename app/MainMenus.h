#pragma once
// The main window's menu bar: the menu tree with every item named by its objectName, the
// handlers that call the main window's commands, and the unit items with their settings.
// A new window's menu item is added in Build and calls the command that opens the window.

#include <QString>

#include <map>

class QAction;
class QMenu;
class MainWindow;

class MainMenus {
public:
    // Builds the menus into the main window's menu bar.
    explicit MainMenus(MainWindow& main);

    // Menus and items by objectName, e.g. "mnuInput", "mnuMetar(5)"; nullptr for an unknown
    // name. A menu that holds items is switched through its menuAction().
    QAction* Item(const QString& objectName) const;
    QMenu* Menu(const QString& objectName) const;
    void Enable(const QString& objectName, bool enabled);

    // Check marks and enabled states of the unit items, and the units of the code tables,
    // from the settings; a unit item's click stores its unit; mnuMessageUnit switches the
    // conversion (its check mark tells whether conversion is off now).
    void ApplyUnitSettings();
    void SetUnitItem(const QString& objectName);
    void SwitchMessageUnit();

private:
    void Build();
    QMenu* AddMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* AddItem(QMenu* parent, const QString& name, const QString& caption);
    void AddSeparator(QMenu* parent, const QString& name);

    MainWindow& mMain;
    std::map<QString, QAction*> mItems;
    std::map<QString, QMenu*> mMenus;
};

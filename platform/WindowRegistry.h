#pragma once
// The loaded windows of the program in the order they were loaded, hidden ones included:
// the main window's resize handler, the language dialog and the scheduler walk or count them.
// A window adds itself when it loads and removes itself when it unloads; a destroyed window
// leaves the list by itself.

#include <vector>

class QWidget;

class WindowRegistry {
public:
    static void Add(QWidget* window);
    static void Remove(QWidget* window);
    static bool Contains(const QWidget* window);
    static std::vector<QWidget*> Windows();
    static int Count();
    // Every loaded window but the main one (known by its caption) takes the main window's
    // minimized, maximized or full-screen state.
    static void FollowState(const QWidget* main);
};

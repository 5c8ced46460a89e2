/*
 * Keeps one list of guarded window pointers for the whole process, in the order they were added.
 * Every query first prunes the entries whose widget has been destroyed, so callers only ever see
 * live windows. Add ignores null and already-listed windows. FollowState copies the main window's
 * minimized, maximized and full-screen bits onto each other visible window and leaves their other
 * state bits alone.
 */
#include "platform/WindowRegistry.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {
std::vector<QPointer<QWidget>>& Loaded()
{
    // A function-local static is created on first use and shared by every call. Each QPointer
    // reads null once its widget is destroyed.
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

void DropDestroyed()
{
    std::erase_if(Loaded(), [](const QPointer<QWidget>& window) { return window.isNull(); });
}
}  // namespace

void WindowRegistry::Add(QWidget* window)
{
    // Contains prunes destroyed entries first, so a window is listed at most once.
    if (!window || Contains(window))
        return;
    Loaded().emplace_back(window);
}

void WindowRegistry::Remove(QWidget* window)
{
    std::erase_if(Loaded(), [window](const QPointer<QWidget>& entry) {
        // Entries whose widget has been destroyed are dropped here too, along with the window
        // asked for.
        return entry.isNull() || entry.data() == window;
    });
}

bool WindowRegistry::Contains(const QWidget* window)
{
    DropDestroyed();
    return std::any_of(Loaded().begin(), Loaded().end(),
                       [window](const QPointer<QWidget>& entry) { return entry.data() == window; });
}

std::vector<QWidget*> WindowRegistry::Windows()
{
    DropDestroyed();
    std::vector<QWidget*> windows;
    windows.reserve(Loaded().size());
    for (const auto& window : Loaded())
        windows.push_back(window.data());
    return windows;
}

void WindowRegistry::FollowState(const QWidget* main)
{
    constexpr Qt::WindowStates kShown = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    const Qt::WindowStates state = main->windowState() & kShown;
    // Windows() builds a fresh vector, so changing a window's state inside the loop cannot disturb
    // the registry's list.
    for (QWidget* window : Windows()) {
        // A hidden window stays hidden: restoring brings back only what was on screen.
        if (window->windowTitle() == main->windowTitle() || !window->isVisible())
            continue;
        const Qt::WindowStates own = window->windowState();
        // Other state bits, such as WindowActive, are kept and the three shown bits are replaced.
        // With main minimized, a maximized window becomes minimized; with main restored (none of
        // the bits set), that window returns to normal.
        const Qt::WindowStates wanted = (own & ~kShown) | state;
        if (own != wanted)
            window->setWindowState(wanted);
    }
}

int WindowRegistry::Count()
{
    DropDestroyed();
    return static_cast<int>(Loaded().size());
}

// The registry of loaded windows, the busy pointer and pending events on Qt.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

#include "platform/QtBusyPointer.h"
#include "platform/QtPendingEvents.h"
#include "platform/WindowRegistry.h"

namespace {

TEST(WindowRegistryTest, KeepsLoadOrderOnceEachAndForgetsDestroyedWindows)
{
    QWidget first;
    QWidget second;
    auto third = std::make_unique<QWidget>();
    const int before = WindowRegistry::Count();
    WindowRegistry::Add(&first);
    WindowRegistry::Add(third.get());
    WindowRegistry::Add(&second);
    WindowRegistry::Add(&first);  // loaded already: keeps its place
    ASSERT_EQ(WindowRegistry::Count(), before + 3);
    auto windows = WindowRegistry::Windows();
    EXPECT_EQ(windows[static_cast<size_t>(before)], &first);
    EXPECT_EQ(windows[static_cast<size_t>(before) + 1], third.get());
    EXPECT_EQ(windows[static_cast<size_t>(before) + 2], &second);

    // A hidden window stays loaded; a destroyed one leaves by itself.
    second.hide();
    third.reset();
    EXPECT_EQ(WindowRegistry::Count(), before + 2);
    EXPECT_TRUE(WindowRegistry::Contains(&second));

    WindowRegistry::Remove(&first);
    WindowRegistry::Remove(&second);
    EXPECT_EQ(WindowRegistry::Count(), before);
    EXPECT_FALSE(WindowRegistry::Contains(&first));
}

TEST(QtBusyPointerTest, RepeatedBusyCallsNeedOneRestore)
{
    QtBusyPointer pointer;
    pointer.SetBusy(true);
    pointer.SetBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    pointer.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    pointer.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtPendingEventsTest, RunsWhatIsWaiting)
{
    QtPendingEvents events;
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    events.Process();
    EXPECT_TRUE(ran);
}

}  // namespace

#pragma once
// The base of the program's windows: a window joins the window registry as it loads, takes its
// captions from its language file ("<objectName>.eng" or ".ita"), and leaves the registry as it
// unloads or is destroyed; it opens inside the available area of its screen. A window derives from Form<QDialog>, Form<QMainWindow> or
// Form<QWidget>, sets its objectName to its form name, and calls LoadForm() in its load step.

#include <QLabel>
#include <QShowEvent>

#include "platform/LanguageFile.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"

template <typename Widget>
class Form : public Widget {
public:
    using Widget::Widget;
    ~Form() override { WindowRegistry::Remove(this); }

protected:
    // Registers the window (once) and applies its language file.
    void LoadForm()
    {
        RegisterForm();
        ReadLanguageFile();
    }
    // Registers the window only: for a window that sets its captions by code, or reads its
    // language file later in its load step.
    void RegisterForm() { WindowRegistry::Add(this); }
    void ReadLanguageFile() { ReadLabel(this); }
    void UnloadForm() { WindowRegistry::Remove(this); }
    // A hidden label that only carries a text of the language file (`english` until it is read).
    QLabel* TextLabel(const char* name, const char* english)
    {
        auto* label = new QLabel(english, this);
        label->setObjectName(name);
        label->hide();
        return label;
    }

    // Every window opens inside the available area of its screen.
    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous() && this->isWindow())
            placement::KeepOnScreen(this);
        Widget::showEvent(event);
    }
};

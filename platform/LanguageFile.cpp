#include "platform/LanguageFile.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "core/GenericUtility.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/TextUtility.h"

namespace {

// The form name: the window's objectName, or its class name when it has none.
std::string FormName(const QWidget* form)
{
    const QString name = form->objectName();
    return (name.isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : name).toStdString();
}

// Visits the window's own controls in creation order: nested widgets and actions, but not
// other windows (dialogs parented to it), except its menus.
void ForEachControl(QObject* object, const std::function<void(QObject*)>& visit)
{
    for (QObject* child : object->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child);
            widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        visit(child);
        ForEachControl(child, visit);
    }
}

// The caption of a control that language files name, or false for any other control.
bool Caption(QObject* control, QString& caption)
{
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        caption = frame->title();
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        caption = check->text();
    else if (auto* menu = qobject_cast<QMenu*>(control))
        caption = menu->title();
    else if (auto* item = qobject_cast<QAction*>(control))
        caption = item->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
        caption = label->text();
    else
        return false;
    return true;
}

void SetCaption(QObject* control, const QString& caption)
{
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(caption);
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setText(caption);
    else if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(caption);
    else if (auto* item = qobject_cast<QAction*>(control))
        item->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
}

// The shipped file of the chosen language, built into the program, for a window whose file is
// missing from the program folder (one log line names it) or refused (logged when read).
std::vector<GenericUtility::LabelEntry> BuiltInEntries(const std::string& formName)
{
    const uint8_t language = TextUtility::Instance().Language();
    const std::string path = GenericUtility::LabelFilePath(formName, language);
    static QSet<QString> logged;
    std::error_code unknown;
    const bool missing =
        std::filesystem::status(path, unknown).type() == std::filesystem::file_type::not_found;
    if (missing && !logged.contains(QString::fromStdString(path))) {
        logged.insert(QString::fromStdString(path));
        LogList().Log((IsItalian(language) ? "File di lingua mancante: " : "Language file missing: ") + path);
    }
    QFile builtIn(QStringLiteral(":/language/") + QString::fromStdString(formName) +
                  (IsItalian(language) ? QStringLiteral(".ita") : QStringLiteral(".eng")));
    if (!builtIn.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = builtIn.readAll();
    return GenericUtility::ParseLabelText(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// The entries of the window's file in the program folder, or of the shipped one.
std::vector<GenericUtility::LabelEntry> Entries(const std::string& formName)
{
    bool found = false;
    auto entries = GenericUtility::ReadLabelFile(formName, &found);
    if (!found)
        entries = BuiltInEntries(formName);
    return entries;
}

}  // namespace

QString LabelText(const QWidget* form, const char* key)
{
    if (!form)
        return {};
    const auto entries = Entries(FormName(form));
    // Equal keys: the last one wins; the first line is the window title.
    for (size_t i = entries.size(); i > 1; --i)
        if (entries[i - 1].first == key)
            return QString::fromStdString(entries[i - 1].second);
    return {};
}

void ReadLabel(QWidget* form)
{
    if (!form)
        return;
    const std::string formName = FormName(form);
    const auto entries = Entries(formName);
    if (entries.empty())
        return;
    if (entries.front().second != "nochange")
        form->setWindowTitle(QString::fromStdString(entries.front().second));
    // Equal keys: the last one wins.
    QHash<QString, QString> captions;
    for (size_t i = 1; i < entries.size(); ++i)
        captions.insert(QString::fromStdString(entries[i].first), QString::fromStdString(entries[i].second));
    if (captions.isEmpty())
        return;
    ForEachControl(form, [&](QObject* control) {
        const QString name = control->objectName();
        if (name.isEmpty())
            return;
        const auto found = captions.constFind(name);
        if (found != captions.cend())
            SetCaption(control, found.value());
    });
}

void WriteLabel(QWidget* form)
{
    if (!form)
        return;
    std::vector<GenericUtility::LabelEntry> entries;
    ForEachControl(form, [&](QObject* control) {
        QString caption;
        if (!control->objectName().isEmpty() && Caption(control, caption))
            entries.emplace_back(control->objectName().toStdString(), caption.toStdString());
    });
    GenericUtility::WriteLabelFile(FormName(form), form->windowTitle().toStdString(), entries);
}

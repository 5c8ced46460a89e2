#pragma once
// The standard dialogs the main window asks through its test seams.

#include <QString>

#include <optional>
#include <string>

class QWidget;

class StandardDialogs {
public:
    // The typed text, or nothing after Cancel.
    static std::optional<std::string> InputBox(QWidget* parent, const QString& title,
                                               const QString& prompt, const QString& defaultText);
    // A bulletin file chosen in the open dialog at MeteoFiles, or "" after Cancel.
    static QString ChooseMeteoFile(QWidget* parent);
};

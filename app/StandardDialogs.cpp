/*
 * Wraps Qt's input and file dialogs so that Cancel comes back as an empty optional or an empty
 * string.
 */
#include "app/StandardDialogs.h"

#include <QFileDialog>
#include <QInputDialog>

#include "core/AppPaths.h"

std::optional<std::string> StandardDialogs::InputBox(QWidget* parent, const QString& title,
                                                     const QString& prompt, const QString& defaultText)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Cancel gives nothing, while OK on an empty field gives an empty string.
    if (!ok)
        return std::nullopt;
    return answer.toStdString();
}

QString StandardDialogs::ChooseMeteoFile(QWidget* parent)
{
    QFileDialog dialog(parent, "Open Meteo File", QString::fromStdString(paths::MeteoFilesFolder()));
    dialog.setNameFilters({"Text Files (*.txt)", "Meteo Files (*.wmo)", "Log Files (*.log)",
                           "All Files (*)"});
    // AnyFile lets the dialog accept a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Accepted with no selection also returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

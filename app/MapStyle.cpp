/*
 * Presets a Qt colour or font dialog from the settings and stores the choice back; a cancel stores
 * the preset values.
 */
#include "app/MapStyle.h"

#include <QColorDialog>
#include <QFontDialog>

#include "core/Runtime.h"
#include "core/Settings.h"

void MapStyle::PickColor(QWidget* parent, SettingKey key)
{
    // Stored as &HBBGGRR: red in the lowest byte. A text that is no number presets black.
    const int32_t stored = Settings::Long(key).value_or(0);
    // For example, a stored 255 gives pure red and 65280 pure green.
    const QColor preset(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
    QColor chosen = QColorDialog::getColor(preset, parent);
    if (!chosen.isValid())
        chosen = preset;
    // Packs back the same way: green 128 alone gives 32768.
    const int32_t value = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    Settings::Store(key, std::to_string(value));
}

void MapStyle::PickFont(QWidget* parent)
{
    const std::string name = Settings::Text(SettingKey::FieldFontName);
    float size = static_cast<float>(Settings::Number(SettingKey::FieldFontSize));
    QFont preset(QString::fromStdString(name));
    // A size of zero or less keeps the font's default size.
    if (size > 0)
        preset.setPointSizeF(size);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, preset, parent);
    const QFont result = ok ? chosen : preset;
    // On a cancel the stored family name is written back unchanged.
    Settings::Store(SettingKey::FieldFontName, ok ? result.family().toStdString() : name);
    if (ok)
        size = static_cast<float>(result.pointSizeF());
    Settings::Store(SettingKey::FieldFontSize, runtime::ShortestFloat(size));
}

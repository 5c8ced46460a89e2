#pragma once
// The map symbol colours (LandColor, ShipColor, BuoyColor) and the map label font, chosen in
// the standard dialogs and stored in the settings.

#include "core/SettingKey.h"

class QWidget;

class MapStyle {
public:
    // Stored as &HBBGGRR; a stored text that is no number presets black; Cancel stores the preset.
    static void PickColor(QWidget* parent, SettingKey key);
    // FieldFontName and FieldFontSize; Cancel stores the preset.
    static void PickFont(QWidget* parent);
};

#pragma once
// Qt's own texts (standard buttons, colour, font and file dialogs) in the program's language:
// Italian (language 0) installs Qt's Italian translations, any other language removes them.

#include <cstdint>

class QtTranslations {
public:
    // True when the language's translations are in force afterwards (English always is).
    static bool Apply(uint8_t language);
};

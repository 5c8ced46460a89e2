// The interface language: Italian only for the stored 0, English for any other value.

#include <gtest/gtest.h>

#include "core/Language.h"
#include "core/TextUtility.h"

namespace {

TEST(Language, ItalianOnlyForZero)
{
    struct Case {
        uint8_t language;
        bool italian;
        const char* said;
    };
    const Case cases[] = {
        {0, true, "Caricamento dati ..."},
        {1, false, "Loading data ..."},
        {2, false, "Loading data ..."},
        {255, false, "Loading data ..."},
    };
    // Italian() and Say take no language, so they follow what SetLanguage stored on the shared
    // TextUtility instance, while IsItalian judges only the value it is given.
    TextUtility& texts = TextUtility::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        texts.SetLanguage(c.language);
        EXPECT_EQ(IsItalian(c.language), c.italian);
        EXPECT_EQ(Italian(), c.italian);
        EXPECT_EQ(Say("Caricamento dati ...", "Loading data ..."), c.said);
    }
    // The instance outlives this test, so it is left at 1, English, for the tests that run after
    // it.
    texts.SetLanguage(1);
}

}  // namespace

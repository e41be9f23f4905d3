/*
 * Checks how a chord typed as text is parsed and then named in one standard form. A single table
 * drives it: a text either yields the listed name or, where the name is null, must be refused.
 */
#include <gtest/gtest.h>

#include "platform/engine/Keys.h"

TEST(KeysTest, ChordsReadInAnyCaseAndOrderAndAreNamedOneWay) {
    struct Case {
        const char* text;
        const char* name;  // null: refused
    };
    // Shift+Ctrl+Z comes back as Ctrl+Shift+Z, so the name has a fixed modifier order; the key
    // itself must come last.
    const Case cases[] = {
        {"Ctrl+Z", "Ctrl+Z"},
        {"ctrl+z", "Ctrl+Z"},
        {"Shift+Ctrl+Z", "Ctrl+Shift+Z"},
        {"alt+return", "Alt+Return"},
        {"F11", "F11"},
        {"f1", "F1"},
        {"Escape", "Escape"},
        {"Back", "Back"},
        {"h", "H"},
        {"", nullptr},
        {"+", nullptr},
        {"Ctrl+", nullptr},
        {"Ctrl+Ctrl+Z", nullptr},
        {"Super+Z", nullptr},
        {"ZZ", nullptr},
        {"Ctrl Z", nullptr},
        {"F13", nullptr},
        {"Z+Ctrl", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto chord = KeyChord::Parse(c.text);
        if (!c.name) {
            EXPECT_FALSE(chord);
            continue;
        }
        // ASSERT ends the test here, because the lines below dereference the result.
        ASSERT_TRUE(chord);
        EXPECT_EQ(chord->Name(), c.name);
        EXPECT_EQ(KeyChord::Parse(chord->Name()), chord) << "a name reads back as the same chord";
    }
    EXPECT_TRUE(KeyChord::Parse("Ctrl+Shift+Z")->Has(KeyModifier::Shift));
    EXPECT_FALSE(KeyChord::Parse("Ctrl+Z")->Has(KeyModifier::Alt));
}

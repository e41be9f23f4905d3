#include <gtest/gtest.h>

#include <set>

#include "ui/KeyBindings.h"

// A misspelt key in the table would never fire, and one key bound twice would do only one thing.
TEST(KeyBindingsTest, EveryBoundKeyIsAKeyOnceAndEveryActionIsTold) {
    std::set<std::string> seen;
    for (const KeyBinding& b : KeyBindings::All()) {
        SCOPED_TRACE(std::string(b.chord));
        const auto chord = KeyChord::Parse(b.chord);
        ASSERT_TRUE(chord);
        EXPECT_TRUE(seen.insert(chord->Name()).second) << "bound twice";
        EXPECT_EQ(KeyBindings::ActionFor(*chord), b.action);
    }
    for (const KeyActionInfo& a : KeyBindings::Actions()) {
        EXPECT_FALSE(KeyBindings::KeysOf(a.action).empty()) << a.what;
        EXPECT_NE(KeyBindings::HelpText("").find(a.what), std::string::npos);
    }
    EXPECT_FALSE(KeyBindings::ActionFor(*KeyChord::Parse("Shift+H"))) << "only the chord itself";
    EXPECT_EQ(KeyBindings::KeysOf(KeyAction::Back), "Esc or Backspace") << "no phone button on a desktop";
    EXPECT_EQ(KeyBindings::Summary().rfind("Keys: Esc back", 0), 0u);
}

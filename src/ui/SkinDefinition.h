#pragma once
#include <cstdint>
#include <string>

// The background skins and the themes the player can choose from; the theme pop-up has one toggle
// for each.
struct SkinDefinition {
    static constexpr int32_t SkinCount = 4;
    static constexpr int32_t ThemeCount = 2;

    static std::string SkinSpritePath(int32_t index) {
        return "sprites/skins/Skin" + std::to_string(index) + ".png";
    }
    // A stored index the lists do not have (a record from a build with more skins, or edited) shows
    // skin 0; the record keeps its value until the player chooses.
    static int32_t ShownSkin(int32_t storedIndex) {
        return storedIndex >= 0 && storedIndex < SkinCount ? storedIndex : 0;
    }
};

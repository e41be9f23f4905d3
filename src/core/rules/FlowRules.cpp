#include "core/rules/FlowRules.h"

namespace FlowRules {

namespace {
// The row of the level, or TutorialCount when it is no tutorial level.
std::size_t RowOf(int32_t mapID, int32_t levelID) {
    std::size_t row = 0;
    while (row < TutorialLevels.size() &&
           (TutorialLevels[row].mapID != mapID || TutorialLevels[row].levelID != levelID))
        ++row;
    return row;
}
}  // namespace

LevelFlow ForLevel(int32_t mapID, int32_t levelID, const TutorialFlags& flags) {
    LevelFlow flow;
    const std::size_t row = RowOf(mapID, levelID);
    if (row == TutorialLevels.size()) return flow;
    if (!flags.completed[row]) {
        flow.tutorial = static_cast<int>(row) + 1;
        flow.boardVariant = TutorialLevels[row].boardVariant;
    }
    // On a tutorial level the boosters taught before it work, its own once its lesson is done, and
    // the ones still to be taught do not.
    for (const BoosterRow& booster : BoosterTable) {
        const int lesson = booster.lesson;
        const std::size_t taughtOn = lesson >= 1 ? static_cast<std::size_t>(lesson - 1) : 0;
        flow.boosters.Usable(booster.booster) = lesson < 1 || lesson > TutorialCount || taughtOn < row ||
                                                (taughtOn == row && flags.completed[row]);
    }
    return flow;
}

bool CanShowTutorial(int tutorial, int32_t mapID, int32_t levelID, const TutorialFlags& flags) {
    return tutorial >= 1 && ForLevel(mapID, levelID, flags).tutorial == tutorial;
}

bool FinishedAllTutorials(const TutorialFlags& flags) {
    for (bool done : flags.completed)
        if (!done) return false;
    return true;
}

int TutorialTeaching(Booster booster) {
    const int lesson = BoosterRules::Row(booster).lesson;
    return lesson >= 1 && lesson <= TutorialCount ? lesson : 0;
}

}  // namespace FlowRules

UsableBoosters BoosterRules::GetUsableBoosters(int32_t mapID, int32_t levelID, bool hasCompletedTutorial2,
                                               bool hasCompletedTutorial3, bool hasCompletedTutorial4) {
    // Tutorial 1 decides no booster.
    const TutorialFlags flags{{true, hasCompletedTutorial2, hasCompletedTutorial3, hasCompletedTutorial4}};
    return FlowRules::ForLevel(mapID, levelID, flags).boosters;
}

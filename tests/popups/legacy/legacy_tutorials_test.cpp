/*
 * Builds the legacy tutorial cards and the hero intro on fresh scene objects, lets them run
 * briefly and checks what they show. The current level and the stored language choose a card's
 * text, and a level without an entry of its own lets the paused game go on. The hero intro depends
 * on the stored character alone.
 */
#include "popups/tutorials/legacy/legacy_tutorials.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/storage/preferences.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::popups {
namespace {

using gameplay::GameStatus;

class LegacyTutorials : public gameplay::LevelTest {
protected:
    void SetUp() override {
        Play({.rows = {"b b r r"}});
        // The cards are judged by whether the status turns to Playing, so it must start as
        // something else.
        Status(GameStatus::Paused);
    }
    static void Status(GameStatus status) { gameplay::InGameManager::Instance->SetCurrentGameState(status); }
    static GameStatus Status() { return gameplay::InGameManager::Instance->GetCurrentGameState(); }
    static void At(int level, const char* language) {
        gameplay::GameplayDataManager::Instance->CurrentLevel = level;
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::GameLanguage, std::string(language));
    }

    /// A card with its text list and pictures, as a scene would carry it.
    Tutorial& MakeCard() {
        SceneObject& object = SceneObject::Create("Tutorial");
        Tutorial& card = object.Add<Tutorial>();
        card.label = object.AddChild("Label").Add<Label>();
        card.picture = object.AddChild("Picture").Add<Image>();
        // Eleven entries cover the highest index the cases ask for, which is 10 for level 9. Each
        // text carries its own index, so a failed check shows which entry was picked.
        for (int i = 0; i < 11; ++i) {
            card.labels.push_back("en" + std::to_string(i));
            card.labelsKOR.push_back("ko" + std::to_string(i));
            card.pictures.emplace_back(i % 2 ? "icons/star" : "icons/heart");
        }
        return card;
    }
};

TEST_F(LegacyTutorials, ACardShowsItsLevelsEntryOrTheFixedLine) {
    struct Case {
        int level;
        const char* language;
        const char* text;
        bool plays;
    };
    // The index does not follow from the level by one formula: level 3 takes entry 2, 9 takes 10,
    // 11 takes 8 and 15 takes 9. English reads the first list, German and Korean the second. Level
    // 12 has no entry, so it gets the fixed line, which is empty for an unknown language.
    for (const Case& each :
         {Case{3, "English", "en2", false}, Case{9, "English", "en10", false}, Case{11, "German", "ko8", false},
          Case{15, "Korean", "ko9", false}, Case{12, "English", "Match 3 bubbles. Aim carefully!", true},
          Case{12, "German", "버블 3개를 맞추세요. 주의를 기울이면서\u00a0조준하세요!", true},
          Case{12, "Klingon", "", true}}) {
        // The case before may have left the game playing, which would hide whether this card
        // resumed it.
        Status(GameStatus::Paused);
        At(each.level, each.language);
        Tutorial& card = MakeCard();
        // One frame: the card is a popup's content, whose own pause comes later.
        Do("run 0.02");
        EXPECT_EQ(card.label->Text(), each.text) << each.level << each.language;
        EXPECT_EQ(Status() == GameStatus::Playing, each.plays) << each.level << each.language;
        EXPECT_EQ(card.Object().IsActiveSelf(), !each.plays) << each.level << each.language;
        // The card is removed and given time to go, so that it cannot act on the next case.
        card.Object().Destroy();
        Do("run 0.2");
    }
}

TEST_F(LegacyTutorials, TheSecondCardIsForLevels27And39) {
    for (const auto& [level, text, plays] :
         {std::tuple(27, "fr-1", false), std::tuple(39, "fr-2", false), std::tuple(5, "", true)}) {
        Status(GameStatus::Paused);
        At(level, "French");
        SceneObject& object = SceneObject::Create("Tutorial2");
        Tutorial2& card = object.Add<Tutorial2>();
        card.label = object.AddChild("Label").Add<Label>();
        card.picture = object.AddChild("Picture").Add<Image>();
        // Each language owns two neighbouring entries, in the order of Languages. A language at
        // position p has 2p for level 27 and 2p + 1 for level 39, so the French texts appear only
        // if both parts of the index are right.
        for (std::string_view language : Tutorial2::Languages) {
            const std::string prefix = language == "French" ? "fr" : std::string(language);
            card.labels.push_back(prefix + "-1");
            card.labels.push_back(prefix + "-2");
        }
        card.pictures = {"icons/star", "icons/heart"};
        Do("run 0.1");
        EXPECT_EQ(card.label->Text(), text) << level;
        EXPECT_EQ(Status() == GameStatus::Playing, plays) << level;
    }
}

TEST_F(LegacyTutorials, TheHeroIsTheOneChosen) {
    // 3 and 0 are valid indexes, and 0 checks the lower end. 12 lies beyond the last index, 9, and
    // then no hero is hidden.
    for (const int chosen : {3, 0, 12}) {
        Preferences::SetInt("Character", chosen);
        SceneObject& object = SceneObject::Create("HeroIntro");
        HeroIntro& intro = object.Add<HeroIntro>();
        for (int i = 0; i < 10; ++i) intro.heroes[i] = object.AddChild("hero" + std::to_string(i + 1));
        Do("run 0.1");
        for (int i = 0; i < 10; ++i) {
            // The stored number counts from 0 and the object names from 1, so character 3 shows
            // the object named hero4.
            const bool shown = chosen <= 9 ? i == chosen : true;
            EXPECT_EQ(intro.heroes[i]->IsActiveSelf(), shown) << chosen << " hero" << i + 1;
        }
    }
}

}  // namespace
}  // namespace glimmer::popups

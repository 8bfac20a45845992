/*
 * Fills the older tutorial cards when their objects start. Each component reads the stored
 * language, level or hero, and picks the matching text, picture or object from the lists that the
 * scene gives it. On levels without a card, the two tutorial components set the game to playing
 * themselves.
 */
#include "popups/tutorials/legacy/legacy_tutorials.h"

#include <algorithm>
#include <map>

#include "foundation/preferences/player_prefs_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/storage/preferences.h"

namespace glimmer::popups {
namespace {

std::string Language() {
    return PlayerPrefsManager::GetPrefValue<std::string>(PlayerPrefsEnums::GameLanguage);
}

// 0 when there is no data manager. No card belongs to level 0, so both tutorials then let play
// begin.
int Level() {
    return gameplay::GameplayDataManager::Instance ? gameplay::GameplayDataManager::Instance->CurrentLevel : 0;
}

void LetThePlayerPlay() {
    if (gameplay::InGameManager::Instance) {
        gameplay::InGameManager::Instance->SetCurrentGameState(gameplay::GameStatus::Playing);
    }
}

/// The line for every level without a card of its own. German, Russian, Korean and Arabic have always shown the
/// Korean one.
const std::map<std::string, std::string, std::less<>>& FixedLines() {
    static const std::map<std::string, std::string, std::less<>> lines{
        {"English", "Match 3 bubbles. Aim carefully!"},
        {"French", "Accordez 3 bulles. Visez avec soin !"},
        {"Chinese", "连接3个相同泡泡。仔细瞄准！"},
        {"Japanese", " チュートリアル：1-3つのバブルを合わせます。慎重に狙いましょう！"},
        {"Spanish", "Combina 3 burbujas del mismo color. Apunta cuidadosamente!"},
        {"Turkish", "Aynı renkte en az 3 kabarcığı bir araya getir. Dikkatlice hedefle"},
        {"Portuguese", "Combine 3 Bolhas. Mire com atenção!"},
        {"German", "버블 3개를 맞추세요. 주의를 기울이면서\u00a0조준하세요!"},
        {"Russian", "버블 3개를 맞추세요. 주의를 기울이면서\u00a0조준하세요!"},
        {"Korean", "버블 3개를 맞추세요. 주의를 기울이면서\u00a0조준하세요!"},
        {"Arabic", "버블 3개를 맞추세요. 주의를 기울이면서\u00a0조준하세요!"},
    };
    return lines;
}

/// Levels 1 to 8 have their own card; 9, 11 and 15 the cards after them.
int CardOf(int level) {
    if (level >= 1 && level <= 8) return level - 1;
    // From here the cards don't follow the order of the levels: 11 takes index 8, 15 takes 9 and 9
    // takes 10. The lists must keep to that order. Level 10, for one, gives -1 and has no card.
    if (level == 9) return 10;
    if (level == 11) return 8;
    if (level == 15) return 9;
    return -1;
}

}  // namespace

// The pointer leads to a member of this component, so it is valid as long as the component is.
const std::vector<std::string>* Tutorial::LabelsOf(const std::string& language) const {
    if (language == "English") return &labels;
    if (language == "French") return &labelsFRA;
    if (language == "Chinese") return &labelsCHN;
    if (language == "Japanese") return &labelsJPA;
    if (language == "Spanish") return &labelsSPA;
    if (language == "Turkish") return &labelsTUR;
    if (language == "Portuguese") return &labelsPOR;
    if (language == "German" || language == "Russian" || language == "Korean" || language == "Arabic") {
        return &labelsKOR;
    }
    return nullptr;
}

// Text and picture are set independently, and an index past the end of a list leaves that part as
// it was. The entry must not be negative; OnStart sees to that.
void Tutorial::Show(const std::vector<std::string>& list, int entry) {
    if (label && entry < static_cast<int>(list.size())) label->SetText(list[entry]);
    if (picture && entry < static_cast<int>(pictures.size())) picture->SetSprite(pictures[entry]);
}

void Tutorial::OnStart() {
    const std::string language = Language();
    const std::vector<std::string>* list = LabelsOf(language);
    const int card = CardOf(Level());
    if (card >= 0) {
        if (list) Show(*list, card);
        // A level with a card stops here: the card stays up, and play isn't started by this
        // component.
        return;
    }
    if (const auto line = FixedLines().find(language); line != FixedLines().end() && label) {
        label->SetText(line->second);
    }
    LetThePlayerPlay();
    Object().SetActive(false);
}

void Tutorial2::OnStart() {
    const auto found = std::ranges::find(Languages, Language());
    if (found == Languages.end()) return;
    // Each language has two neighbouring texts, in the order of Languages. Spanish is at index 3,
    // so its texts are labels 6 for level 27 and 7 for level 39. A change to that order must be
    // made in the labels too.
    const auto first = static_cast<size_t>(found - Languages.begin()) * 2;
    const int level = Level();
    const auto show = [&](size_t text, size_t sprite) {
        if (label && text < labels.size()) label->SetText(labels[text]);
        if (picture && sprite < pictures.size()) picture->SetSprite(pictures[sprite]);
    };
    if (level == 27) {
        show(first, 0);
    } else if (level == 39) {
        show(first + 1, 1);
    } else {
        LetThePlayerPlay();
    }
}

void HeroIntro::OnStart() {
    const int chosen = Preferences::GetInt("Character");
    // The stored choice counts from 0 and ChangeHero from 1, so 0 shows hero 1 and 9 shows hero
    // 10. Other values leave the heroes as the scene has them.
    if (chosen >= 0 && chosen <= 9) ChangeHero(chosen + 1);
}

void HeroIntro::ChangeHero(int number) {
    for (int i = 0; i < static_cast<int>(heroes.size()); ++i) {
        // Number 3 shows the object at index 2 and hides the rest. Empty places are skipped, and a
        // number outside 1 to 10 hides them all.
        if (heroes[i]) heroes[i]->SetActive(i + 1 == number);
    }
}

}  // namespace glimmer::popups

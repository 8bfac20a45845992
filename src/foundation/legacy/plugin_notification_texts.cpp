/*
 * Holds the reminder texts as a constant table with one row per language, and finds the row for
 * the stored game language by a linear search. Rows are filled by position, so their order must
 * follow the struct's fields: language, life title, life text, unlimited text, reward text, then
 * the two title flags. Rows that leave out the flags get true for both. Russian and Korean switch
 * off only the reward title, Japanese both titles.
 */
#include "foundation/legacy/plugin_notification_texts.h"

#include <algorithm>

#include "foundation/language/language_setter.h"

namespace glimmer::inline foundation {

namespace {

// Shared by the English, French and Spanish rows, so a change here shows in all three. French and
// Spanish players get the life reminder in English but the other two in their own language.
constexpr std::string_view EnglishLifeTitle = "Here is a new life.";
constexpr std::string_view EnglishLifeText = "Here is a new life. Continue popping bubbles at Glimmer Drop!";

// clang-format off
constexpr PluginNotificationTexts Texts[] = {
    {"German", "Hier ist ein neues Leben.",
     "Hier ist ein neues Leben. Lasse weiterhin Blasen zerplatzen bei Glimmer Drop!",
     "Nur noch 1 Stunde, um mit unbegrenzten Leben zu spielen",
     "Nur noch 24 Stunden für das Belohnungsspiel"},
    {"English", EnglishLifeTitle, EnglishLifeText,
     "Last 1 hour to play with unlimited lives",
     "Last 24 hours to play Reward Game"},
    {"Russian", "У тебя новая жизнь.",
     "У тебя новая жизнь. Можно и дальше лопать шарики в игре!",
     "Остался 1 час для игры с неограниченными жизнями",
     "Осталось 24 часа бонусной игры", true, false},
    {"French", EnglishLifeTitle, EnglishLifeText,
     "Dernière heure pour jouer avec des vies infinies",
     "Il est temps de t'amuser avec Glimmer Drop"},
    {"Chinese", "您获得一次新的生命。",
     "您获得一次新的生命。快来 Glimmer Drop 继续消除泡泡吧！",
     "可以无限次玩的最后1个小时",
     "快来 Glimmer Drop 尽情玩吧"},
    {"Japanese", "ライフはフル状態です。",
     "Glimmer Dropでバブルを割り続けよう！",
     "制限なしのライフでプレイする残り時間1時間",
     "Glimmer Dropで楽しもう", false, false},
    {"Korean", "새로운 생명이 있습니다.",
     "새로운 생명이 있습니다. Glimmer Drop에서 계속 버블을 터뜨리세요.",
     "무제한 생명으로 플레이할 마지막 1시간",
     "Glimmer Drop에서 즐거운 시간을 보내세요", true, false},
    {"Spanish", EnglishLifeTitle, EnglishLifeText,
     "Te queda 1 hora para jugar con vidas ilimitadas",
     "Es hora de divertirse con Glimmer Drop"},
    {"Turkish", "Yeni bir can geldi.",
     "Yeni bir can geldi. Glimmer Drop oynamaya devam edebilirsin!",
     "Sınırsız canla oynamak için son 1 saat!",
     "Ödüllü oyun oynamak için son 24 saat!"},
    {"Arabic", "استمر في تفجير الفقاعات في لعب",
     "إليك محاولة جديدة. استمر في تفجير الفقاعات في لعبة Glimmer Drop!",
     "آخر ساعة للعب بمحاولات غير محدودة",
     " آخر 24 ساعة للعب المكافأة"},
    {"Portuguese", "Aqui está uma nova vida.",
     "Aqui está uma nova vida. Continue estourando bolhas no Glimmer Drop!",
     "Última hora para jogar com vidas ilimitadas",
     "Tempo de se divertir no Jogo de Disparo de Bolhas Glimmer Drop"},
    {"Italian", "Ecco una nuova vita",
     "Ecco una nuova vita. Continua a fare scoppiare le bolle in Glimmer Drop!",
     "Ti rimane solo 1 ora per giocare con le vite illimitate",
     "Ultime 24 ore per giocare al Gioco ricompensa"},
};
// clang-format on

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and callers must
// not free it.
const PluginNotificationTexts* PluginNotificationTexts::Current() {
    // Compares the language field of each row with the stored name, exactly and with regard to
    // case. The temporary string lives until the search is over, and nothing in the result refers
    // to it.
    const auto* found = std::ranges::find(Texts, GameLanguage(), &PluginNotificationTexts::language);
    // The end of the array must not be dereferenced, so a miss becomes null, which callers test
    // before they copy any text.
    return found == std::end(Texts) ? nullptr : found;
}

}  // namespace glimmer::inline foundation

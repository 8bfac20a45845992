/*
 * Translates between the short words of a sketch and ball kinds. One legend, built on first use,
 * holds each word, and KindNamed looks words up in it. InColor, YinYang and TwoColor spell a word
 * from their arguments and go through the same lookup, so the legend is the one place that knows
 * the values.
 */
#include "tools/levels/design/kinds.h"

#include <algorithm>
#include <map>
#include <string>

namespace glimmer::levels {
namespace {

using enum BallColor;

/// In the order of the plain colours' values.
constexpr std::string_view ColorLetters = "bgrvy";

// Values 1 to 5 give a letter. Anything else, 0 included, makes `at` throw `std::out_of_range`.
char LetterOf(BallColor plain) {
    return ColorLetters.at(static_cast<std::size_t>(plain) - 1);
}

using Legend = std::map<std::string, BallColor, std::less<>>;

// Each list names consecutive values from `first` on, so its order must follow the enum: a word
// put in the middle shifts those after it.
Legend MakeLegend() {
    Legend legend;
    const auto name = [&](BallColor first, std::initializer_list<const char*> words) {
        int value = static_cast<int>(first);
        for (const char* word : words) legend[word] = static_cast<BallColor>(value++);
    };
    name(gameplay::NoBall, {".", "b", "g", "r", "v", "y", "?", "(o)", "F1", "F2", "F3"});
    name(cloud, {"cld", "<=>", "hol", "ice", "wd2", "wd1", "(#)", "Sb", "Sr", "Sg", "Sy", "Sv"});
    name(Chameleon, {"(m)", "Rb", "Rg", "Rv", "Rr", "Ry", "Kb", "Kg", "Kv", "Kr", "Ky"});
    name(lline, {"<-", "->", "<^", "^>", "<_", "_>", "ivy", "Jb", "Jg", "Jv", "Jr", "Jy"});
    name(mushroomObstacleVertical, {"m|", "m>", "m<", "m-", "+2", "-3", "-2", "-1"});
    name(Bomb2, {"B2", "B3", "+3"});
    name(extra1Ball, {"+1"});
    name(unbreakable, {"stn"});
    name(ghost, {"gho"});
    name(YingYangBlueYellow, {"b/y", "g/b", "g/v", "g/y", "v/b", "v/y", "r/b", "r/g", "r/v", "r/y", "res"});
    name(Mirror, {"Mb", "Mg", "Mr", "Mv", "My"});
    name(TwoColorBlueGreen, {"b>g", "b>v", "b>r", "b>y", "g>b", "g>v", "g>r", "g>y", "v>b", "v>g",
                             "v>r", "v>y", "r>b", "r>g", "r>v", "r>y", "y>b", "y>g", "y>v", "y>r"});
    name(ChameleonNewBlue, {"Cb", "Cg", "Cr", "Cv", "Cy"});
    return legend;
}

}  // namespace

std::optional<BallColor> KindNamed(std::string_view word) {
    static const Legend legend = MakeLegend();
    auto found = legend.find(word);
    // A yin-yang ball may be written either way round.
    if (found == legend.end() && word.find('/') != word.npos)
        found = legend.find(std::string(word.rbegin(), word.rend()));
    return found == legend.end() ? std::nullopt : std::optional(found->second);
}

// Goes by words because the families order their colours differently: S runs b, r, g, y, v but R
// runs b, g, v, r, y. A key in red is looked up as "Kr".
BallColor InColor(Family family, BallColor plain) {
    return KindNamed(std::string{static_cast<char>(family), LetterOf(plain)}).value();
}

// Two equal colours have no word, so `value` throws `std::bad_optional_access`. The same goes for
// TwoColor.
BallColor YinYang(BallColor one, BallColor other) {
    return KindNamed(std::string{LetterOf(one), '/', LetterOf(other)}).value();
}

BallColor TwoColor(BallColor shell, BallColor core) {
    return KindNamed(std::string{LetterOf(shell), '>', LetterOf(core)}).value();
}

bool IsStubborn(BallColor kind) {
    return kind == black_hole || kind == unbreakable || kind == Resin || kind == ghost ||
           gameplay::MushroomObstacles.Contains(kind);
}

}  // namespace glimmer::levels

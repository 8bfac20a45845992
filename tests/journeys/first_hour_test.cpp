#include "foundation/preferences/static_player_pref.h"
#include "platform/text/strings.h"
#include "tests/support/game_test.h"

namespace glimmer {
namespace {

/// A new player who shoots like the bot and always takes the obvious way on.
class FirstHour : public GameTest {
protected:
    FirstHour() { options.skipTutorials = false; }

    void PlayThrough(int level) {
        for (int steps = 0; StaticPlayerPref::LastOpenedLevel() < level; ++steps) {
            ASSERT_LT(steps, 40 * level) << "stuck at " << State().ToString();
            Do("until ready 60");
            TakeAStep();
            Do("run 0.5");
        }
    }

private:
    bool TapOneOf(std::initializer_list<std::string_view> names) {
        return std::ranges::any_of(names, [&](auto name) { return Try(fmt::format("tap {}", name))["ok"].AsBool(); });
    }

    void TakeAStep() {
        const Json state = State();
        const bool isOutOfMoves = state["moves"] == Json(0);
        if (state["scene"] == Json("game") && !isOutOfMoves && Try("autoplay")["shots"] != Json(0)) return;
        if (TapOneOf({"Claim", "Spin", "NoThanks", "Rate4", "Play"})) return;
        // Whatever is left asks for lives or coins. Lives come back by waiting.
        if (TapOneOf({"Close"})) {
            Do("pause; run 900; resume");
        } else if (state["popups"].Size() > 0) {
            Try("tap " + Do("ui")["buttons"].Items().back()["path"].ToString());
        } else {
            TapOneOf({fmt::format("Level{}", StaticPlayerPref::LastOpenedLevel() + 1)});
        }
    }
};

TEST_F(FirstHour, ANewPlayerWinsFortyLevelsByRealInput) {
    Do("start");
    PlayThrough(40);
}

}  // namespace
}  // namespace glimmer

/*
 * Tells what the screen shows and sends the game its input. "tap" and "until button" share one
 * lookup and one reach test, so what the second has waited for the first can press. All input goes
 * through Send, which posts the events and then runs frames until they are taken in. "until" asks
 * one of Conditions before each frame until it holds or time runs out.
 */
#include "platform/graphics/screen.h"
#include "platform/input/input.h"
#include "platform/text/strings.h"
#include "platform/widgets/inspection.h"
#include "tools/driver/commands.h"
#include "tools/driver/game_view.h"

namespace glimmer::driver {
namespace {

constexpr double DefaultPatience = 30;

Json RectJson(const Rect& rect) {
    // The top edge is max.y in the game's pixels and becomes the smaller y once flipped. On a
    // screen 960 high, a rect from (100, 200) to (300, 260) gives [100, 700, 200, 60].
    const Vec2 corner = Flipped({rect.min.x, rect.max.y}), size = rect.Size();
    return Json::Array({RoundToInt(corner.x), RoundToInt(corner.y), RoundToInt(size.x), RoundToInt(size.y)});
}

std::optional<SeenButton> TopmostButton(const std::string& name) {
    const std::vector<SeenButton> buttons = Inspection::VisibleButtons();
    // Searched from the end, so of several matches the last one listed is taken. Path, name and
    // shown text count alike, and each has to match in full.
    const auto found = std::find_if(buttons.rbegin(), buttons.rend(), [&](const SeenButton& button) {
        return button.path == name || button.name == name || button.text == name;
    });
    return found == buttons.rend() ? std::nullopt : std::optional(*found);
}

// Tests the centre because that is the point Tap presses.
Reach ReachOf(const SeenButton& button) {
    return Inspection::ReachOf(*button.object, button.rect.Center());
}

using Condition = bool (*)(Driver& driver, const std::string& text);

// The first of each pair is the word "until" takes. The functions are plain pointers, so they
// cannot capture and get all they need as parameters.
const std::vector<std::pair<std::string_view, Condition>> Conditions = {
    {"ready", [](Driver&, const std::string&) { return IsWaitingForPlayer(); }},
    {"scene", [](Driver&, const std::string& name) { return GameState()["scene"] == Json(name); }},
    {"status", [](Driver&, const std::string& name) { return GameState()["status"] == Json(name); }},
    {"log", [](Driver& driver, const std::string& text) { return driver.CountLogged(text) > 0; }},
    {"popup",
     [](Driver&, const std::string& role) {
         // Matches the whole name, anywhere in the stack and not just on top.
         return std::ranges::count(GameState()["popups"].Items(), Json(role)) > 0;
     }},
    {"text",
     [](Driver&, const std::string& text) {
         // Part of a shown text is enough here, unlike for popups and buttons.
         return std::ranges::any_of(Inspection::VisibleTexts(), [&](auto& seen) { return Contains(seen.text, text); });
     }},
    {"button",
     [](Driver&, const std::string& name) {
         const std::optional<SeenButton> button = TopmostButton(name);
         // A button that shows but is disabled or covered does not count yet.
         return button && ReachOf(*button) == Reach::Reached;
     }},
};

void Until(Driver& driver, Arguments& arguments, Json&) {
    std::vector<std::string_view> kinds;
    for (const auto& condition : Conditions) kinds.push_back(condition.first);
    // The kinds were listed in the table's order, so the index of the choice is also the index of
    // its pair.
    const auto& [kind, holds] = Conditions[arguments.Choice(kinds)];
    // "ready" takes no text, so in "until ready 5" the 5 is the seconds, while "until log 5" looks
    // for a 5 in the log for the default 30 s.
    const std::string text = kind == "ready" ? "" : arguments.Text("TEXT");
    // Out of range is clamped, not refused: -1 becomes 0, which asks once and runs no frame.
    const double seconds = arguments.AtEnd() ? DefaultPatience : std::clamp(arguments.Number("SECONDS"), 0.0, 1e7);
    arguments.End();
    // RunUntil asks the condition before its first Step, so the check in Step would come too late:
    // "ready" uses the scene managers at once.
    if (!driver.HasStarted()) throw std::logic_error("the game has not started");
    if (driver.RunUntil([&] { return holds(driver, text); }, seconds)) return;
    // The state goes into the error to show where the game stood. Trim takes off the blank that an
    // empty text leaves after "ready".
    throw std::runtime_error(fmt::format("waited {} s in vain for {}: {}", seconds,
                                         Trim(fmt::format("{} {}", kind, text)), GameState().ToString()));
}

void State(Driver&, Json& answer) {
    const Json state = GameState();
    // The fields land beside "ok" in the answer itself, so no state field may be called "ok" or
    // "error".
    for (const auto& [key, value] : state.Members()) answer.Set(key, value);
}

void ListWidgets(Driver&, Json& answer) {
    Json texts = Json::Array(), buttons = Json::Array();
    for (const SeenText& seen : Inspection::VisibleTexts()) {
        texts.Add(Json::Object({{"path", seen.path}, {"text", seen.text}, {"rect", RectJson(seen.rect)}}));
    }
    for (const SeenButton& seen : Inspection::VisibleButtons()) {
        buttons.Add(Json::Object({{"path", seen.path},
                                  {"name", seen.name},
                                  {"text", seen.text},
                                  {"rect", RectJson(seen.rect)},
                                  {"enabled", seen.enabled}}));
    }
    answer.Set("texts", std::move(texts)).Set("buttons", std::move(buttons));
}

void Send(Driver& driver, std::initializer_list<InputEvent> events) {
    // While paused, DeliverInput runs no frame and the events would lie waiting until the game
    // resumes.
    if (!driver.HasStarted() || driver.game.Frames().IsPaused()) throw std::logic_error("the game is not running");
    for (const InputEvent& event : events) Input::Post(event);
    driver.DeliverInput();
}

void Tap(Driver& driver, Arguments& arguments, Json&) {
    const std::string name = arguments.Text("NAME");
    arguments.End();
    const std::optional<SeenButton> button = TopmostButton(name);
    if (!button) throw std::runtime_error("no button shows as " + name);

    // Stays in the game's own pixels, which the events take. Only numbers that come from a command
    // need Flipped.
    const Vec2 center = button->rect.Center();
    // Every refusal throws before anything is posted, so a failed tap leaves the game as it was.
    switch (ReachOf(*button)) {
        case Reach::Hidden: throw std::runtime_error(button->path + " is hidden");
        case Reach::Disabled: throw std::runtime_error(button->path + " is disabled");
        case Reach::Covered: throw std::runtime_error(button->path + " is covered by " + Inspection::PathAt(center));
        case Reach::Reached: Send(driver, {InputEvent::Press(center), InputEvent::Release(center)});
    }
}

Command Finger(InputEvent (*event)(Vec2, int)) {
    // One call sends one event and lets the game see it, so a drag is a "press", some "move" and a
    // "release". With a height of 960, a Y of 100 is sent as 860.
    return [event](Driver& driver, Arguments& arguments, Json&) {
        const double x = arguments.Number("X"), y = arguments.Number("Y");
        arguments.End();
        Send(driver, {event(Flipped(Vec2(x, y)), 0)});
    };
}

void Release(Driver& driver, Json&) {
    // Lets go where the pointer is, which is already in the game's pixels.
    Send(driver, {InputEvent::Release(Input::PointerPosition())});
}

void Wheel(Driver& driver, Arguments& arguments, Json&) {
    const double notches = arguments.Number("NOTCHES");
    arguments.End();
    Send(driver, {InputEvent::Wheel(static_cast<float>(notches))});
}

void Key(Driver& driver, Arguments& arguments, Json&) {
    const std::string name = arguments.Text("NAME");
    arguments.End();
    // Both events are posted before a frame runs, so the key cannot be held down across commands.
    Send(driver, {InputEvent::KeyDown(name), InputEvent::KeyUp(name)});
}

void Type(Driver& driver, Arguments& arguments, Json&) {
    const std::string text = arguments.Text("TEXT");
    arguments.End();
    Send(driver, {InputEvent::Typed(text)});
}

void Screenshot(Driver& driver, Arguments& arguments, Json&) {
    const std::string file = arguments.Text("FILE");
    arguments.End();
    driver.offscreen.Screenshot(file);
}

}  // namespace

// Its own inverse, so it serves both ways: with a height of 960, 700 becomes 260 and 260 becomes
// 700.
Vec2 Flipped(Vec2 pixel) {
    return {pixel.x, static_cast<float>(Screen::Height()) - pixel.y};
}

Commands ScreenCommands() {
    return {
        {"until", Until},
        {"state", Plain(State)},
        {"ui", Plain(ListWidgets)},
        {"tap", Tap},
        {"press", Finger(InputEvent::Press)},
        {"move", Finger(InputEvent::Move)},
        {"release", Plain(Release)},
        {"wheel", Wheel},
        {"key", Key},
        {"type", Type},
        {"screenshot", Screenshot},
        {"draw", Plain([](Driver& driver, Json&) { driver.offscreen.Capture(); })},
    };
}

}  // namespace glimmer::driver

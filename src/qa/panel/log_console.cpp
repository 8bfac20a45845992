/*
 * Shows the newest log lines in a window that a small button opens and closes. Update compares the
 * history's line count with the one last shown and rebuilds the text when they differ. Toggle and
 * Clear set that count to 0 to force a rebuild. Clear leaves the history itself alone: it notes
 * the current count, and Update leaves out what came before.
 */
#include "qa/panel/log_console.h"

#include <algorithm>

#include "platform/runtime/log_history.h"
#include "ui/kit/kit.h"

namespace glimmer::qa {

using namespace ui;

namespace {

constexpr Color Backdrop = Color::Hex(0x140a30, 0.88f);

}  // namespace

Widget LogConsole::Layout() {
    // Two layers are hidden: the outer box holds the button and the window, and the window stays
    // hidden inside it until Toggle shows it.
    return Box({
                   SmallButton(Phrase("Log"), Hue::Grey)
                       .Named("LogConsole")
                       .Width(180)
                       .Dock(Anchor::Left, {0, -450})
                       .OnClick(this, [this] { Toggle(); }),
                   Box({
                           Solid(Backdrop).Stretch(),
                           Column({Scroll(Text("", Theme::LightNote)
                                              .FontSize(26)
                                              .AlignText(TextAlign::Left)
                                              .Width(960)
                                              .Bind(&lines))
                                       .Size(980, 820)
                                       .Bind(&scroll),
                                   Row({SmallButton(Phrase("Clear"), Hue::Blue)
                                            .Named("ClearLog")
                                            .OnClick(this, [this] { Clear(); }),
                                        SmallButton(Phrase("Hide"), Hue::Grey)
                                            .Named("HideLog")
                                            .OnClick(this, [this] { Toggle(); })},
                                       30)},
                                  16)
                               .Padding(20),
                       })
                       .Named("ConsoleWindow")
                       // Above the button that opens the panel, on the screen's left.
                       .Size(1020, 980)
                       .Dock(Anchor::Top, {0, -170})
                       .BlocksPointer()
                       .Hidden()
                       .Bind(&window),
               })
        .Named("Console")
        .Stretch()
        .Hidden()
        .Bind(&console);
}

void LogConsole::Toggle() {
    if (!window) return;
    window->SetActive(!window->IsActive());
    shownAt = 0;
    // Makes the next rebuild jump to the end, wherever the tester had scrolled before.
    opened = true;
}

void LogConsole::Clear() {
    clearedAt = LogHistory::LineCount();
    shownAt = 0;
}

void LogConsole::Update() {
    // A closed window builds no text; the lines written meanwhile are picked up once it opens.
    if (!window || !window->IsActive() || !lines) return;
    const std::uint64_t count = LogHistory::LineCount();
    if (count == shownAt) return;
    shownAt = count;
    const std::vector<std::string> recent = LogHistory::RecentLines();
    // At most as many lines as the history returned, so that the subtraction below can't go under
    // zero. With 500 lines counted, 470 of them cleared and 200 returned, 30 are fresh and the
    // text starts at index 170. With none cleared, the limit of 60 makes it 140. Right after Clear
    // nothing is fresh and the text is empty.
    const auto fresh = static_cast<size_t>(std::min<std::uint64_t>(count - clearedAt, recent.size()));
    const size_t first = recent.size() - std::min<size_t>(fresh, ShownLines);
    std::string text;
    for (size_t index = first; index < recent.size(); ++index) text.append(recent[index]).append("\n");
    // The newest lines are at the end: it opens there, and stays there unless the tester has scrolled back.
    const bool follows = !scroll || opened || scroll->NormalizedPosition() <= 0.001f;
    opened = false;
    lines->SetText(text);
    if (!scroll || !follows) return;
    // The new text must be laid out first, or the scroll position would be set against the old
    // height.
    RectTransform::Of(scroll->Object()).LayOutNow();
    scroll->SetNormalizedPosition(0);
}

}  // namespace glimmer::qa

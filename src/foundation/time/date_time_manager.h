#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/text/date_time.h"

namespace glimmer::inline foundation {

/// Stamps the time, by the network clock, at which the player last left the game.
class DateTimeManager : public Component {
public:
    static inline Ref<DateTimeManager> Instance;

    /// Unix seconds as text.
    static std::string ExitDateTime();
    static void SetExitDateTime(std::string_view text);
    /// UTC. Throws `FormatError` if the stored text is no number.
    static DateTime GetParsedExitTime();
    static void SetExitDateTimeToNow();
    /// Whether the stamp was made by an answer of the time server, rather than by the device clock alone. Stamps
    /// from before this was kept count as such.
    static bool IsExitDateTimeByNetwork();
    static void SetExitDateTimeToGivenDayTest(DateTime date);
    /// Once per installation, turns an older formatted stamp into Unix seconds, and a missing one into now.
    static void ConvertDateTimeToUNIX();

    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
};

}  // namespace glimmer::inline foundation

#pragma once

#include <string>

#include "platform/text/json.h"

namespace glimmer::inline foundation {

/// The days from `Start` up to, not including, `End`, once or every year.
class DateRange {
public:
    DateTime Start;
    DateTime End;

    DateRange() = default;
    /// An unreadable text is 1970-01-01. Throws `std::invalid_argument` if the start is after the end.
    DateRange(std::string start, std::string end, bool isRepeating = false);

    bool Contains(DateTime value) const;
    static bool IsInRange(DateTime value, DateTime start, DateTime end, int addYears);
    /// Derives `Start` and `End` from the texts.
    void ParseDateStrings();

    std::string ToString() const;
    bool operator==(const DateRange& other) const;

    GLIMMER_JSON_FIELDS(JsonKey("_start", startText), JsonKey("_end", endText), JsonKey("_isRepeating", isRepeating))
    void OnAfterRead() { ParseDateStrings(); }

private:
    std::string startText;
    std::string endText;
    bool isRepeating = false;
};

}  // namespace glimmer::inline foundation

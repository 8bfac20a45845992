/*
 * Parses two date texts into a half-open range and tests whether a date falls in it. A yearly
 * range is tested by moving the date into the start's or the end's year and comparing there.
 */
#include "foundation/time/date_range.h"

#include <stdexcept>

#include "foundation/time/date_time_serializer.h"

namespace glimmer::inline foundation {

using Dates = DateTimeSerializer::Date;

DateRange::DateRange(std::string start, std::string end, bool isRepeating)
    : startText(std::move(start)), endText(std::move(end)), isRepeating(isRepeating) {
    ParseDateStrings();
}

// Runs after construction and after a JSON read. Two unreadable texts give an empty range, as both
// ends are the same instant.
void DateRange::ParseDateStrings() {
    Start = Dates::FromDateString(startText, DateTime::UnixEpoch());
    End = Dates::FromDateString(endText, DateTime::UnixEpoch());
    if (Start > End) {
        throw std::invalid_argument(fmt::format("The start date {} is after the end date {}.",
                                                Dates::ToDateString(Start), Dates::ToDateString(End)));
    }
}

bool DateRange::IsInRange(DateTime value, DateTime start, DateTime end, int addYears) {
    const DateTime moved = value.AddYears(addYears);
    return start <= moved && moved < end;
}

bool DateRange::Contains(DateTime value) const {
    if (!isRepeating) return IsInRange(value, Start, End, 0);

    const int toStartYear = Start.Year() - value.Year();
    const int toEndYear = End.Year() - value.Year();
    // For 20 March to 5 April 2020, 1 April 2024 moves by -4 years and lies inside.
    if (Start.Year() == End.Year()) return IsInRange(value, Start, End, toStartYear);

    const bool sameMonth = Start.Month() == End.Month();
    // Such a range is longer than a year, as 10 May 2020 to 20 May 2021, so it covers every date.
    if (sameMonth && Start.Day() < End.Day()) return true;

    const bool crossesNewYear = sameMonth ? End.Day() < Start.Day() : End.Month() < Start.Month();
    // Tests the gap instead. For 20 December 2020 to 10 January 2021 the gap is 10 January to 20
    // December 2021; 5 January lies outside it and so in the range.
    if (crossesNewYear) return !IsInRange(value, End, Start.AddYears(End.Year() - Start.Year()), toEndYear);

    // From 1 March 2020 to 1 June 2021, July moves to 2020 and January to 2021; both lie inside.
    if (value.Month() > Start.Month()) return IsInRange(value, Start, End, toStartYear);
    return value.Month() < End.Month() && IsInRange(value, Start, End, toEndYear);
}

std::string DateRange::ToString() const {
    return fmt::format("({}-{})", Dates::ToDateString(Start), Dates::ToDateString(End));
}

// Compares the parsed dates, so differently written texts of the same dates are equal.
bool DateRange::operator==(const DateRange& other) const {
    return isRepeating == other.isRepeating && Start == other.Start && End == other.End;
}

}  // namespace glimmer::inline foundation

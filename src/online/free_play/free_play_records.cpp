/*
 * Turns free-play requests and sent keys into JSON and back, in the one form that storage and chat
 * share. Both records leave their time to TimestampedData. A member of the wrong kind throws,
 * while a time text that cannot be parsed is only logged.
 */
#include "online/free_play/free_play_records.h"

#include <algorithm>

#include "foundation/time/date_time_serializer.h"
#include "platform/runtime/log.h"
#include "platform/text/json.h"

namespace glimmer::online {
namespace {

void NeedObject(const Json& json) {
    if (!json.IsObject()) throw JsonError("expected an object");
}

/// A missing or null member leaves the field as it is; one of another kind throws.
void ReadText(const Json& object, std::string_view key, std::string& field) {
    if (!object[key].IsNull()) field = object[key].AsString();
}

}  // namespace

void TimestampedData::WriteTime(Json& object) const {
    object.Set("timestamp", DateTimeSerializer::DateAndTime::ToString(time));
}

void TimestampedData::ReadTime(const Json& object) {
    // Read outside the try block: a timestamp that is not text throws to the caller like any other
    // bad member.
    ReadText(object, "timestamp", timestamp);
    // Every chat message is read as both records, so one without a time at all is no record of ours: no error.
    if (!object.Contains("timestamp")) {
        time = DateTime::MinValue().WithKind(DateTimeKind::Utc);
        return;
    }
    try {
        time = DateTimeSerializer::DateAndTime::ParseDateTimeUtc(timestamp);
    } catch (const std::exception& error) {
        Log::Error("Caught: Failed to parse timestamp: {}\n{}", timestamp, error.what());
        // The lowest date lies far more than a cooldown in the past, so such a request counts as
        // out of cooldown.
        time = DateTime::MinValue().WithKind(DateTimeKind::Utc);
    }
}

bool FreePlayRequest::AddHelper(const std::string& helperId) {
    // The size of this list is the number of keys, so a repeated id would count as a key nobody
    // sent.
    if (std::ranges::find(helpers, helperId) != helpers.end()) return false;
    helpers.push_back(helperId);
    return true;
}

bool FreePlayRequest::operator==(const FreePlayRequest& other) const {
    // Compares the parsed time but not the text it came from, so two spellings of one time are
    // equal.
    return this == &other || (messageId == other.messageId && ownerId == other.ownerId &&
                              ownerDisplayName == other.ownerDisplayName && teamId == other.teamId &&
                              claimedCount == other.claimedCount && helpers == other.helpers && time == other.time);
}

Json FreePlayRequest::WriteJson() const {
    Json object = Json::Object();
    WriteTime(object);
    object.Set("messageId", messageId);
    object.Set("ownerId", ownerId);
    object.Set("ownerDisplayName", ownerDisplayName);
    object.Set("teamId", teamId);
    object.Set("claimedCount", claimedCount);
    Json helperIds = Json::Array();
    for (const std::string& helper : helpers) helperIds.Add(helper);
    object.Set("helperIds", helperIds);
    return object;
}

void FreePlayRequest::ReadJson(const Json& json) {
    NeedObject(json);
    ReadText(json, "messageId", messageId);
    ReadText(json, "ownerId", ownerId);
    ReadText(json, "ownerDisplayName", ownerDisplayName);
    ReadText(json, "teamId", teamId);
    if (!json["claimedCount"].IsNull()) claimedCount = static_cast<int>(json["claimedCount"].AsInt());
    // Unlike the other members, the helpers do not survive a missing "helperIds": the list is
    // emptied first. Ids "a", "b", "a" give two helpers.
    helpers.clear();
    if (!json["helperIds"].IsNull()) {
        for (const Json& helper : json["helperIds"].Items()) AddHelper(helper.AsString());
    }
    ReadTime(json);
}

Json FreePlayHelp::WriteJson() const {
    Json object = Json::Object();
    WriteTime(object);
    object.Set("helperId", helperId);
    object.Set("recipientId", recipientId);
    return object;
}

// A request read as a key passes without an error, because it has no "helperId" member
// ("helperIds" is another key). The id then stays blank, and that is how the receiver tells the
// two apart.
void FreePlayHelp::ReadJson(const Json& json) {
    NeedObject(json);
    ReadText(json, "helperId", helperId);
    ReadText(json, "recipientId", recipientId);
    ReadTime(json);
}

}  // namespace glimmer::online

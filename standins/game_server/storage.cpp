// Storage objects: JSON values by collection, key and owner.
#include <algorithm>

#include <fmt/format.h>

#include "platform/storage/crypto.h"
#include "platform/text/strings.h"
#include "standins/game_server/backend.h"
#include "standins/game_server/users.h"

namespace glimmer::standins::game_server {
namespace {

// Both settings are plain numbers where 0 shuts out every client: a row with permission_read 0
// matches neither branch of the query in ReadObjects, and one with permission_write 0 can be
// neither overwritten nor deleted through the handlers here.
constexpr int64_t OwnerRead = 1, PublicRead = 2, OwnerWrite = 1;
constexpr size_t MostNameCharacters = 128;

/// A collection or key that the server keeps: at most 128 characters of UTF-8, none of them a control character.
bool IsStorableName(std::string_view name) {
    // The limit counts characters, not bytes, so 128 two-byte letters (256 bytes) still fit.
    if (!IsValidUtf8(name) || Utf8Length(name) > MostNameCharacters) return false;
    // Testing single bytes works because every byte of a multi-byte UTF-8 character is 0x80 or
    // higher. Without the cast, such bytes would be negative where char is signed and would count
    // as below 0x20.
    return std::ranges::none_of(name,
                                [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f; });
}

// The result refers into `body`, so the caller must keep that object alive while it loops. A
// missing or null list gives the shared empty one, which makes the request a successful no-op.
const std::vector<Json>& ListField(const Json& body, std::string_view name) {
    static const std::vector<Json> none;
    const Json* list = body.Find(name);
    if (!list || list->IsNull()) return none;
    if (!list->IsArray()) throw ApiError(Code::InvalidArgument, fmt::format("proto: invalid value for field {}", name));
    // The whole list is checked before it is handed out, so a wrong third item stops the request
    // before the first is handled.
    for (const Json& item : list->Items()) {
        if (!item.IsObject())
            throw ApiError(Code::InvalidArgument, fmt::format("proto: invalid value for field {}", name));
    }
    return list->Items();
}

// Missing, null and empty names all end as the empty text and are refused alike; a name that is
// not text already throws in TextField.
std::pair<std::string, std::string> Address(const Json& object) {
    std::string collection = TextField(object, "collection").value_or("");
    std::string key = TextField(object, "key").value_or("");
    if (collection.empty() || key.empty())
        throw ApiError(Code::InvalidArgument, "Invalid collection or key value supplied.");
    return {collection, key};
}

// Columns are read by position, so the SELECT in ReadObjects must keep its order: five texts at 0
// to 4, the permissions at 5 and 6, the times at 7 and 8.
Json ObjectJson(const SqlRow& row) {
    Json object = Json::Object();
    const char* texts[] = {"collection", "key", "user_id", "value", "version"};
    for (size_t column = 0; column < std::size(texts); ++column) SetUnlessZero(object, texts[column], row.Text(column));
    SetUnlessZero(object, "permission_read", row.Int(5));
    SetUnlessZero(object, "permission_write", row.Int(6));
    object.Set("create_time", Timestamp(FromUnixSeconds(row.Int(7))));
    object.Set("update_time", Timestamp(FromUnixSeconds(row.Int(8))));
    return object;
}

// Turns a parse error into false, so that broken JSON and JSON of another kind, such as `[1]`, get
// the same answer from WriteObjects.
bool IsJsonObjectText(const std::string& text) {
    try {
        return Json::Parse(text).IsObject();
    } catch (const JsonError&) {
        return false;
    }
}

Reply ReadObjects(Call& call) {
    const Json body = ObjectBody(call.request);
    Json objects = Json::Array();
    for (const Json& id : ListField(body, "object_ids")) {
        const auto [collection, key] = Address(id);
        const std::string owner = TextField(id, "user_id").value_or("");
        // Permission is part of the query: a public row matches for everyone, an owner-only row
        // just when its owner is the caller. A hidden object therefore looks the same as a missing
        // one.
        const std::vector<SqlRow> rows = call.backend.database.Query(
            "SELECT collection, key, user_id, value, version, permission_read, permission_write, create_time, "
            "update_time FROM storage WHERE collection = ? AND key = ? AND user_id = ? AND (permission_read = ? OR "
            "(permission_read = ? AND user_id = ?))",
            {collection, key, owner, PublicRead, OwnerRead, call.UserId()});
        // Objects not found are skipped without an error, so the answer may be shorter than the
        // request and can't be matched to it by position.
        if (!rows.empty()) objects.Add(ObjectJson(rows.front()));
    }
    Json answer = Json::Object();
    if (objects.Size() > 0) answer.Set("objects", objects);
    return Reply::Of(answer);
}

Reply WriteObjects(Call& call) {
    const Json body = ObjectBody(call.request);
    Backend& backend = call.backend;
    // The objects are written one after another in one transaction, and each check sees the writes
    // before it. If a request names the same new key twice with version "*", the second one is
    // rejected.
    return backend.database.Transaction([&] {
        Json acks = Json::Array();
        for (const Json& object : ListField(body, "objects")) {
            const auto [collection, key] = Address(object);
            if (!IsStorableName(collection) || !IsStorableName(key)) {
                throw ApiError(Code::InvalidArgument,
                               "Invalid collection or key value supplied. They must be at most 128 characters, none "
                               "of them a control character.");
            }
            // The value travels as text that holds JSON: `"{\"a\":1}"` is accepted, while a nested
            // object `{"a":1}` is refused by TextField.
            const std::string value = TextField(object, "value").value_or("");
            if (!IsJsonObjectText(value)) throw ApiError(Code::InvalidArgument, "Value must be a JSON object.");
            // The defaults stand in for a missing or null field only; an explicit 0 is kept.
            const int64_t read = IntegerField(object, "permission_read").value_or(OwnerRead);
            const int64_t write = IntegerField(object, "permission_write").value_or(OwnerWrite);
            if (read < 0 || read > PublicRead)
                throw ApiError(Code::InvalidArgument, "Invalid read permission supplied. It must be either 0, 1 or 2.");
            if (write < 0 || write > OwnerWrite)
                throw ApiError(Code::InvalidArgument, "Invalid write permission supplied. It must be either 0 or 1.");
            const std::vector<SqlRow> existing = backend.database.Query(
                "SELECT version, permission_write FROM storage WHERE collection = ? AND key = ? AND user_id = ?",
                {collection, key, call.UserId()});
            const std::string expected = TextField(object, "version").value_or("");
            // An empty version writes without a condition, "*" demands that no object exists yet,
            // and any other text must equal the stored version, which also fails when there is no
            // object.
            const bool isRefused =
                (expected == "*" && !existing.empty()) ||
                (!expected.empty() && expected != "*" && (existing.empty() || existing.front().Text(0) != expected));
            if (isRefused) throw ApiError(Code::InvalidArgument, "Storage write rejected - version check failed.");
            // This looks at the stored permission, not the requested one. An object may thus be
            // created with permission_write 0, but no later write here can change it or raise the
            // permission again.
            if (!existing.empty() && existing.front().Int(1) == 0) {
                throw ApiError(Code::InvalidArgument, "Storage write rejected - permission denied.");
            }
            // The version depends on the exact text alone: `{"a":1}` and `{"a": 1}` get different
            // versions, while a write that changes just the permissions keeps the old one.
            const std::string version = Md5Hex(value);
            // Numbered parameters let the insert and the update share values. ?8 fills both times
            // of a new row, but on conflict only update_time is set, so the stored create_time
            // survives.
            backend.database.Query(
                "INSERT INTO storage (collection, key, user_id, value, version, permission_read, permission_write, "
                "create_time, update_time) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8) ON CONFLICT DO UPDATE SET "
                "value = ?4, version = ?5, permission_read = ?6, permission_write = ?7, update_time = ?8",
                {collection, key, call.UserId(), value, version, read, write, backend.Now()});
            Json ack = Json::Object(
                {{"collection", collection}, {"key", key}, {"version", version}, {"user_id", call.UserId()}});
            ack.Set("create_time", Timestamp(backend.NowTime()));
            ack.Set("update_time", Timestamp(backend.NowTime()));
            acks.Add(ack);
        }
        Json answer = Json::Object();
        if (acks.Size() > 0) answer.Set("acks", acks);
        return Reply::Of(answer);
    });
}

/// Only one's own objects: the request names no owner.
Reply DeleteObjects(Call& call) {
    const Json body = ObjectBody(call.request);
    Backend& backend = call.backend;
    return backend.database.Transaction([&] {
        for (const Json& id : ListField(body, "object_ids")) {
            const auto [collection, key] = Address(id);
            const std::string expected = TextField(id, "version").value_or("");
            const std::vector<SqlRow> existing = backend.database.Query(
                "SELECT version, permission_write FROM storage WHERE collection = ? AND key = ? AND user_id = ?",
                {collection, key, call.UserId()});
            // Without a version the delete is unconditional, and a missing object is then no
            // error. With one, the object must exist in that version; "*" has no special meaning
            // here.
            if (!expected.empty() && (existing.empty() || existing.front().Text(0) != expected)) {
                throw ApiError(Code::InvalidArgument, "Storage delete rejected - version check failed.");
            }
            // What no client may write, no client deletes either, its owner included.
            if (!existing.empty() && existing.front().Int(1) == 0) {
                throw ApiError(Code::InvalidArgument, "Storage delete rejected - permission denied.");
            }
            backend.database.Query("DELETE FROM storage WHERE collection = ? AND key = ? AND user_id = ?",
                                   {collection, key, call.UserId()});
        }
        return Empty();
    });
}

}  // namespace

// The handlers take the caller from `call.UserId()`, hence a session on each route. Reading is a
// POST because its list of ids comes in the body.
void AddStorageRoutes(Router& router) {
    router.Add("POST", "/v2/storage", Auth::Session, ReadObjects);
    router.Add("PUT", "/v2/storage", Auth::Session, WriteObjects);
    router.Add("PUT", "/v2/storage/delete", Auth::Session, DeleteObjects);
}

}  // namespace glimmer::standins::game_server

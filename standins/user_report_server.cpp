/*
 * Answers the HTTP calls that file a problem report: one POST creates it from JSON, PUTs append
 * its screenshot piece by piece, a second POST completes it and a GET shows it. The reports and
 * pieces live in two SQLite tables, so the handler itself holds only a clock and a shared database
 * handle. Pieces form one gapless run, because each must start at the byte count already stored,
 * and that count is summed from the table on each call. A report takes pieces until it is
 * completed, which needs exactly the declared size.
 */
#include "standins/user_report_server.h"

#include <chrono>

#include "platform/text/strings.h"
#include "standins/record.h"

namespace glimmer::standins {
namespace {

constexpr int BadRequest = 400, Conflict = 409, Created = 201;
/// A phone's screenshot as a PNG is well below this.
constexpr int64_t MostScreenshotBytes = int64_t{16} << 20;
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

// A report starts with complete at 0, and only Complete sets it. The key of pieces allows one
// piece per offset of a report.
constexpr std::string_view Schema =
    "CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY, created INTEGER NOT NULL, summary TEXT NOT NULL, "
    "details TEXT NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL, bytes INTEGER NOT NULL, "
    "complete INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS pieces (report INTEGER NOT NULL, offset INTEGER NOT NULL, data TEXT NOT NULL, "
    "size INTEGER NOT NULL, PRIMARY KEY (report, offset));";

Reply Refuse(int status, std::string_view why) {
    return Reply::Of(Json::Object({{"error", why}}), status);
}

// An empty array passes, while a single item without a text name and a text value fails the whole
// list.
bool IsTextList(const Json& list) {
    if (!list.IsArray()) return false;
    for (const Json& item : list.Items()) {
        if (!item["name"].IsString() || !item["value"].IsString()) return false;
    }
    return true;
}

// Copies of the handler share one database and point at the same clock, so the StandIns must
// outlive them all.
class Reports {
public:
    explicit Reports(const StandIns& standIns)
        : clock(&standIns.clock), database(OpenRecord("stand_in_user_reports.sqlite", Schema, "User reports")) {}

    Reply operator()(const Request& request) const {
        // The leading slash yields an empty first part: "/reports/7/screenshot" gives four parts,
        // with the id at index 2 and the action at index 3.
        const std::vector<std::string> parts = Split(request.path, '/');
        // "", "reports", id, action
        if (parts.size() < 2 || parts[1] != "reports") return Reply::NotFound();
        if (parts.size() == 2 && request.method == "POST") return Create(request.body);
        if (parts.size() < 3) return Reply::NotFound();
        // Text that is no number ends here with 400, whereas a number without a row gets 404 from
        // the method that looks it up.
        const std::optional<int64_t> id = TryParse<int64_t>(parts[2]);
        if (!id) return Refuse(BadRequest, "no such report number");
        if (parts.size() == 3 && request.method == "GET") return Show(*id);
        if (parts.size() == 4 && parts[3] == "screenshot" && request.method == "PUT") {
            Reply reply = Receive(*id, request);
            // The body is raw image data, so its size stands in for it in the log, whether Receive
            // took the piece or refused it.
            reply.loggedRequestBody = fmt::format("{} bytes", request.body.size());
            return reply;
        }
        if (parts.size() == 4 && parts[3] == "complete" && request.method == "POST") return Complete(*id);
        return Reply::NotFound();
    }

private:
    Reply Create(const std::string& body) const {
        Json report;
        try {
            report = Json::Parse(body);
        } catch (const JsonError&) {
            return Refuse(BadRequest, "the report is no JSON");
        }
        const Json& screenshot = report["screenshot"];
        // The types are checked before any value is read as text or number below.
        if (!report["summary"].IsString() || !IsTextList(report["fields"]) || !IsTextList(report["dimensions"]) ||
            !report["attachments"].IsArray() || !screenshot["bytes"].IsNumber() || !screenshot["width"].IsNumber() ||
            !screenshot["height"].IsNumber()) {
            return Refuse(BadRequest, "a report needs a summary, fields, dimensions, attachments and a screenshot");
        }
        const int64_t bytes = screenshot["bytes"].AsInt64();
        // Both ends are allowed: 16777216 bytes pass, and so does 0, for which Complete asks for
        // no PNG.
        if (bytes < 0 || bytes > MostScreenshotBytes) return Refuse(BadRequest, "the screenshot is too large");
        // The three lists are kept as one JSON text, which Show parses back as the base of its
        // answer.
        Json details = Json::Object({{"fields", report["fields"]},
                                     {"dimensions", report["dimensions"]},
                                     {"attachments", report["attachments"]}});
        database->Query(
            "INSERT INTO reports (created, summary, details, width, height, bytes) VALUES (?, ?, ?, ?, ?, ?)",
            {Now(), report["summary"].AsString(), details.ToString(), screenshot["width"].AsInt64(),
             screenshot["height"].AsInt64(), bytes});
        // This gives the id of the latest insert on this connection, so no other insert may come
        // between the two queries.
        const int64_t id = database->Query("SELECT last_insert_rowid()").at(0).Int(0);
        return Reply::Of(Json::Object({{"id", std::to_string(id)}}), Created);
    }

    // Takes the next piece only. With 1000 of 2500 bytes stored, offset 1000 is accepted; the same
    // piece sent again meets a conflict that names 2500, so the sender learns where to go on.
    Reply Receive(int64_t id, const Request& request) const {
        const std::vector<SqlRow> rows = database->Query("SELECT bytes, complete FROM reports WHERE id = ?", {id});
        if (rows.empty()) return Reply::NotFound();
        if (rows[0].Int(1) != 0) return Refuse(Conflict, "the report is complete");
        const auto found = request.query.find("offset");
        const std::optional<int64_t> offset =
            found == request.query.end() ? std::nullopt : TryParse<int64_t>(found->second);
        const int64_t received = Received(id);
        if (!offset || *offset != received) return Refuse(Conflict, fmt::format("expected offset {}", received));
        const auto size = static_cast<int64_t>(request.body.size());
        // Checked before the insert, so the stored sum never passes the declared size: 1000 stored
        // and 1501 more are refused for a size of 2500.
        if (received + size > rows[0].Int(0)) return Refuse(BadRequest, "more than the screenshot's size");
        database->Query("INSERT INTO pieces (report, offset, data, size) VALUES (?, ?, ?, ?)",
                        {id, *offset, request.body, size});
        return Reply::Of(Json::Object({{"received", received + size}}));
    }

    // A refusal leaves the report open, so that missing pieces can still follow. Completing twice
    // gives the same answer, since a complete report takes no more pieces.
    Reply Complete(int64_t id) const {
        const std::vector<SqlRow> rows = database->Query("SELECT bytes FROM reports WHERE id = ?", {id});
        if (rows.empty()) return Reply::NotFound();
        const int64_t bytes = rows[0].Int(0);
        if (Received(id) != bytes) return Refuse(BadRequest, "the screenshot is not all there");
        // The size check comes first, so the pieces are joined in memory only once they are all
        // there.
        if (bytes > 0 && !Screenshot(id).starts_with(PngSignature))
            return Refuse(BadRequest, "the screenshot is no PNG");
        database->Query("UPDATE reports SET complete = 1 WHERE id = ?", {id});
        return Reply::Of(Json::Object({{"id", std::to_string(id)}, {"status", "received"}}));
    }

    Reply Show(int64_t id) const {
        const std::vector<SqlRow> rows =
            database->Query("SELECT summary, details, width, height, bytes, complete FROM reports WHERE id = ?", {id});
        if (rows.empty()) return Reply::NotFound();
        const SqlRow& row = rows[0];
        // The stored details become the answer itself, and the columns are then added beside
        // fields, dimensions and attachments.
        Json shown = Json::Parse(row.Text(1));
        shown.Set("id", std::to_string(id));
        shown.Set("summary", row.Text(0));
        shown.Set(
            "screenshot",
            Json::Object(
                {{"width", row.Int(2)}, {"height", row.Int(3)}, {"bytes", row.Int(4)}, {"received", Received(id)}}));
        shown.Set("complete", row.Int(5) != 0);
        return Reply::Of(shown);
    }

    // SUM over no rows is NULL, which COALESCE turns into 0, so the first piece of a report is
    // expected at offset 0. The query yields one row even for an unknown id.
    int64_t Received(int64_t id) const {
        return database->Query("SELECT COALESCE(SUM(size), 0) FROM pieces WHERE report = ?", {id}).at(0).Int(0);
    }

    std::string Screenshot(int64_t id) const {
        std::string whole;
        // Offsets rise without gaps, so joining the pieces in this order restores the image.
        for (const SqlRow& row : database->Query("SELECT data FROM pieces WHERE report = ? ORDER BY offset", {id})) {
            whole += row.Text(0);
        }
        return whole;
    }

    int64_t Now() const { return std::chrono::floor<std::chrono::seconds>(clock->UtcNow()).time_since_epoch().count(); }

    const Clock* clock;
    std::shared_ptr<SqlDatabase> database;
};

}  // namespace

void ServeUserReports(StandIns& standIns) {
    standIns.Publish("userReports.url", standIns.server.ServeHttp("userreports", Reports(standIns)));
}

}  // namespace glimmer::standins

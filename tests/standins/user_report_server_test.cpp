/*
 * Drives the user report service over HTTP through a report's whole life: a POST announces it with
 * the size of its screenshot, PUTs bring the screenshot's bytes in order, and a last POST
 * completes it. The tests check the status of each step taken out of turn, and what survives a
 * restart or a damaged database. Each test carries the id from the answer to its creation into the
 * later calls.
 */
#include "standins/user_report_server.h"

#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "tests/standins/stand_in_test.h"

namespace glimmer::standins {
namespace {

class UserReportStandIn : public StandInTest {
protected:
    // Read from the settings at each call, since Restart() publishes them anew.
    static std::string Url(std::string_view path) { return Settings::GetString("userReports.url") + std::string(path); }

    // Sends only the announced size of the screenshot; its bytes follow through Put().
    HttpResponse Create(int64_t screenshotBytes, std::string summary = "///Summary///It froze.///End///") {
        const Json report =
            Json::Object({{"summary", summary},
                          {"fields", Json::Array({Json::Object({{"name", "Description"}, {"value", "It froze"}})})},
                          {"dimensions", Json::Array({Json::Object({{"name", "Platform"}, {"value", "Android"}})})},
                          {"attachments", Json::Array()},
                          {"screenshot", Json::Object({{"width", 540}, {"height", 960}, {"bytes", screenshotBytes}})}});
        return Send({.url = Url("/reports"), .method = "POST", .body = report.ToString()});
    }
    HttpResponse Put(const std::string& id, size_t offset, std::string bytes) {
        return Send({.url = Url("/reports/" + id + "/screenshot?offset=" + std::to_string(offset)),
                     .method = "PUT",
                     .body = std::move(bytes)});
    }
    HttpResponse Complete(const std::string& id) {
        return Send({.url = Url("/reports/" + id + "/complete"), .method = "POST"});
    }
    Json Shown(const std::string& id) { return Json::Parse(Get(Url("/reports/" + id)).body); }

    // 8 + 100 + 4 = 112 bytes. The lengths are given because a plain literal would end at its
    // first zero byte.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0') + "tail";
};

TEST_F(UserReportStandIn, KeepsAReportWhoseScreenshotCameInPieces) {
    const HttpResponse created = Create(static_cast<int64_t>(png.size()));
    ASSERT_EQ(created.status, 201);
    const std::string id = Json::Parse(created.body)["id"].AsString();
    EXPECT_EQ(Complete(id).status, 400) << "nothing of the screenshot is there yet";
    EXPECT_EQ(Put(id, 0, png.substr(0, 50)).status, 200);
    // 50 bytes are held, so the next piece must start at 50, not 10.
    EXPECT_EQ(Put(id, 10, png.substr(10, 20)).status, 409) << "a piece out of order";
    // 50 + 66 = 116 bytes against 112 announced. Nothing of a refused piece is kept, or the same
    // offset would fail on the next line.
    EXPECT_EQ(Put(id, 50, png.substr(50) + "more").status, 400) << "more than was announced";
    EXPECT_EQ(Put(id, 50, png.substr(50)).status, 200);

    // It outlasts a restart of the service.
    Restart();
    const HttpResponse completed = Complete(id);
    ASSERT_EQ(completed.status, 200);
    EXPECT_EQ(Json::Parse(completed.body)["id"].AsString(), id);
    const Json shown = Shown(id);
    EXPECT_EQ(shown["summary"].AsString(), "///Summary///It froze.///End///");
    EXPECT_EQ(shown["screenshot"]["received"].AsInt(), static_cast<int>(png.size()));
    EXPECT_TRUE(shown["complete"].AsBool());
    EXPECT_EQ(shown["fields"][0]["value"].AsString(), "It froze");
    EXPECT_EQ(Put(id, png.size(), "x").status, 409) << "a complete report takes no more";
}

TEST_F(UserReportStandIn, RefusesWhatIsNoReport) {
    // The last body is well-formed JSON with every key, but its summary is a number.
    for (const std::string body : {"not json", "{}", R"({"summary": 3, "fields": [], "dimensions": [],
          "attachments": [], "screenshot": {"width": 1, "height": 1, "bytes": 0}})"}) {
        EXPECT_EQ(Send({.url = Url("/reports"), .method = "POST", .body = body}).status, 400) << body;
    }
    EXPECT_EQ(Create(int64_t{1} << 40).status, 400);
    EXPECT_EQ(Create(-1).status, 400);
    // A number that no report has is 404; an id that is no number is 400.
    EXPECT_EQ(Complete("99").status, 404);
    EXPECT_EQ(Put("nine", 0, "x").status, 400);

    const std::string id = Json::Parse(Create(4).body)["id"].AsString();
    // Exactly the four bytes announced, so completing can fail only over what they are.
    ASSERT_EQ(Put(id, 0, "GIF8").status, 200);
    EXPECT_EQ(Complete(id).status, 400) << "a screenshot that is no PNG";
}

TEST_F(UserReportStandIn, ADamagedRecordIsSetAsideAndBegunAnew) {
    // With zero bytes announced, the report completes without any Put().
    const std::string id = Json::Parse(Create(0).body)["id"].AsString();
    ASSERT_EQ(Complete(id).status, 200);
    // Ends the service before its database is overwritten; Restart() alone would do so only
    // afterwards.
    standIns.reset();
    Files::Write(Paths::UserData() / "stand_in_user_reports.sqlite", std::string(4096, '\x5a'));
    Restart();
    EXPECT_EQ(Logged("stand_in_user_reports.sqlite"), 1);
    EXPECT_EQ(Get(Url("/reports/" + id)).status, 404);
    EXPECT_EQ(Create(0).status, 201);
}

}  // namespace
}  // namespace glimmer::standins

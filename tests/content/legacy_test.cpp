/*
 * Exercises two small pieces of content on the test runtime. The first test reads one remote text
 * by three routes (blocking, task and routine) and checks the server's request list to see when
 * the version handed in makes a download unnecessary. The second drives the tester's segment label
 * through console commands and the popup that shows it.
 */
#include "content/legacy/remote_resource.h"
#include "content/segmentation/level_segment_test_popup.h"
#include "gameplay/legacy/level_editor_base.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/label.h"
#include "tests/content/content_test.h"

namespace glimmer::content {
namespace {

using RemoteResourceTest = RuntimeTest;

TEST_F(RemoteResourceTest, IsFetchedOnlyForAnOlderCopy) {
    standins::Server server({.recordRequests = true});
    const std::string url = server.ServeHttp("file", [](const auto&) { return standins::Reply{200, "news"}; });
    const RemoteResource resource = RemoteResource::FromJson(ToJson(RemoteResource(url, 1, 3))).Data();
    EXPECT_FALSE(RemoteResource::FromJson(" ").IsSuccessful());

    auto& host = Spawn<gameplay::LevelEditorBase>();
    const auto fetchAllWays = [&](int version) {
        const auto task = resource.GetStringAsync(version), routine = resource.GetRemoteDataAsync(host, version);
        Step(2);
        // The three results are joined, so a full fetch reads newsnewsnews. When the server fails,
        // only the task's mark is left.
        return resource.GetString(version).Data() + (task.HasFailed() ? "failed" : task.Result().Data()) +
               routine.Result().Data();
    };
    RemoteResourcePrefs::SetVersion("file", 3);
    EXPECT_EQ(fetchAllWays(RemoteResourcePrefs::GetVersion("file")), "");
    EXPECT_TRUE(server.TakeRequests().empty());

    // Version 3 asked the server for nothing. With the entry deleted, the fallback 2 applies and
    // all three routes download.
    RemoteResourcePrefs::DeleteVersion("file");
    EXPECT_EQ(fetchAllWays(RemoteResourcePrefs::GetVersionIfExists("file", 2)), "newsnewsnews");
    server.SetMode("file", "fail");
    EXPECT_EQ(fetchAllWays(2), "failed");
    EXPECT_TRUE(gameplay::LevelEditorBase::Instance == &host);
}

using LevelSegmentTest = ContentTest;

TEST_F(LevelSegmentTest, ATestersLabelLastsUntilTheNextLaunch) {
    Do("set labseg text A");
    StartAt(0);
    EXPECT_TRUE(Do("get labseg")["value"].IsNull());

    const auto open = [&]() -> LevelSegmentTestPopup& {
        SceneObject& canvas = Canvas::Create("Tester", SortingLayer::Popup);
        auto& popup = canvas.Add<LevelSegmentTestPopup>();
        popup.Layout().AddTo(canvas);
        Do("run 0.5");
        return popup;
    };
    LevelSegmentTestPopup& first = open();
    Do("tap B");
    EXPECT_EQ(Do("get labseg")["value"], "B");
    // The popup takes its text when it opens: the tap on B doesn't reach the first one, while a
    // second one shows B.
    EXPECT_EQ(first.currentSegmentText->Text(), "");
    EXPECT_EQ(open().currentSegmentText->Text(), "B");
}

}  // namespace
}  // namespace glimmer::content

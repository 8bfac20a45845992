#include "platform/services/cloud_backend.h"

#include "platform/services/facebook_client.h"
#include "platform/storage/secrets.h"
#include "platform/storage/settings.h"
#include "platform/text/json.h"
#include "standins/server.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using standins::Reply;

class CloudBackendTest : public RuntimeTest {
protected:
    // Members are initialised before this body runs, so the server is already serving at url.
    CloudBackendTest() { Settings::Override("cloud.url", url); }

    template <class T>
    T Finish(Task<T> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Result();
    }

    // Read by the server's handler at each request, so a new value counts from the next call on.
    // Declared before the server so that it is destroyed after it.
    Reply answer = Reply::Of(Json::Object({{"code", 200}, {"status", "OK"}, {"data", Json::Object()}}));
    standins::Server server{{.recordRequests = true}};
    // Must stay below server, because its initialiser calls it.
    const std::string url = server.ServeHttp("cloud", [this](const standins::Request&) { return answer; });
};

TEST_F(CloudBackendTest, ALoginKeepsItsTokensAndHandsOutTheRest) {
    answer = Reply::Of(Json::Parse(R"({"code":200,"status":"OK","data":{"PlayFabId":"P1","SessionTicket":"ticket-1",
        "EntityToken":{"EntityToken":"entity-1","Entity":{"Id":"E1","Type":"title_player_account"}}}})"));
    const CloudReply reply = Finish(CloudBackend::LoginWithFacebook("fb-token", true));
    ASSERT_TRUE(reply.Succeeded());
    // The tokens are taken out of what the caller gets, while the entity beside them stays
    // readable.
    EXPECT_FALSE(reply.data.Contains("SessionTicket"));
    EXPECT_FALSE(reply.data["EntityToken"].Contains("EntityToken"));
    EXPECT_EQ(reply.data["EntityToken"]["Entity"]["Id"].AsString(), "E1");
    EXPECT_EQ(Secrets::Get("cloud.sessionTicket"), "ticket-1");
    const Json login = Json::Parse(server.TakeRequests().at(0).body);
    EXPECT_EQ(login, Json::Parse(R"({"AccessToken":"fb-token","CreateAccount":true,"TitleId":"G1D7E"})"));

    Finish(CloudBackend::GetFiles({"E1", "title_player_account"}));
    Finish(CloudBackend::GetUserData({"lastOpenedLevel"}));
    const std::vector<standins::ServedRequest> calls = server.TakeRequests();
    // The login was already taken from the record, so just these two calls are left in it.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, "/File/GetFiles");
    EXPECT_EQ(calls[1].target, "/Client/GetUserData");
}

TEST_F(CloudBackendTest, FailuresAreJudgedByTheBodyAsTheOfficialClientsDo) {
    struct Case {
        Reply reply;
        int errorCode;
    };
    const std::vector<Case> cases{
        {Reply::Of(Json::Parse(R"({"code":400,"status":"BadRequest","error":"EntityFileOperationPending",
            "errorCode":1350,"errorMessage":"pending"})"),
                   400),
         1350},
        // Errors that came as HTTP 200, as some clients ask for.
        {Reply::Of(Json::Parse(R"({"code":400,"error":"InvalidParams","errorCode":1000})")), 1000},
        {{200, "<html>not json</html>"}, CloudError::ConnectionError},
        {Reply::Of(Json::Parse(R"({"code":200,"status":"OK"})")), 0},
        {Reply::Of(Json::Array()), 0},
    };
    // Put in directly, so that the upload call goes out without a login first.
    Secrets::Set("cloud.sessionTicket", "t");
    Secrets::Set("cloud.entityToken", "e");
    for (const Case& test : cases) {
        answer = test.reply;
        const CloudReply reply =
            Finish(CloudBackend::InitiateFileUploads({"E1", "title_player_account"}, {"PlayerData"}));
        // Each case is a failure, also the "OK" without data and the bare array, which both carry
        // error code 0.
        ASSERT_FALSE(reply.Succeeded()) << test.reply.body;
        EXPECT_EQ(reply.error->errorCode, test.errorCode) << test.reply.body;
    }
}

TEST_F(CloudBackendTest, NoCallGoesOutWithoutASession) {
    const CloudReply reply = Finish(CloudBackend::GetFriendsList());
    ASSERT_FALSE(reply.Succeeded());
    EXPECT_EQ(reply.error->error, "NotAuthenticated");
    // The refusal is made on the client's side, before a request is sent.
    EXPECT_TRUE(server.TakeRequests().empty());
}

TEST_F(CloudBackendTest, HandedOutAddressesAreFetchedOnlyOverTheWebAndWithinTheirSize) {
    // Inside the loop this name hides the fixture's url; after it, url is the server's address
    // again.
    for (const char* url : {"file:///etc/passwd", "ftp://host/x", "gopher://host", "https://", "http:///path",
                            "javascript:alert(1)", "https://host/a b", ""}) {
        EXPECT_FALSE(IsWebAddress(url)) << url;
        EXPECT_FALSE(Finish(CloudBackend::Download(url)).IsSuccess()) << url;
        EXPECT_FALSE(Finish(FacebookClient::DownloadPicture(url)).error.empty()) << url;
    }
    EXPECT_TRUE(IsWebAddress("HTTPS://host/blob?sig=1"));
    EXPECT_TRUE(server.TakeRequests().empty());

    answer = {200, std::string(100, 'x')};
    EXPECT_TRUE(Finish(CloudBackend::Download(url + "/blob")).IsSuccess());
    // The body is 100 bytes, so a limit of 99 is passed by one byte, while the default limit above
    // lets it through.
    EXPECT_FALSE(Finish(CloudBackend::Download(url + "/blob", 99)).IsSuccess());
    EXPECT_FALSE(Finish(FacebookClient::DownloadPicture(url + "/picture")).error.empty()) << "not a picture";
}

}  // namespace
}  // namespace glimmer

#include "platform/net/trust.h"
#include "platform/storage/files.h"
#include "platform/storage/settings.h"
#include "qa/server_tester/nakama_tester.h"
#include "tests/standins/stand_in_test.h"

namespace glimmer::qa {
namespace {

class ServerTesterTest : public standins::StandInTest {
protected:
    NakamaTester& tester = Spawn<NakamaTester>();
};

TEST_F(ServerTesterTest, CertificatesGoToTheGamesOwnStoreWhichItsConnectionsThenTrust) {
    // The stand-ins' certificate, trusted only once the tester installs it.
    const std::string standInCertificate = Settings::GetString("tls.trustFile");
    Settings::Override("tls.trustFile", "");
    const std::string url = Settings::GetString("cloud.url");
    ASSERT_TRUE(url.starts_with("https://"));
    EXPECT_TRUE(Get(url).IsNetworkError());

    tester.certificateFile = standInCertificate;
    tester.InstallCertificate();
    tester.InstallCertificate();
    EXPECT_EQ(Logged("Installed certificate."), 2);
    const std::string store = Files::Read(AppTrustStore());
    EXPECT_EQ(store, ReadCertificate(standInCertificate));
    EXPECT_FALSE(Get(url).IsNetworkError());

    tester.RemoveCertificate();
    EXPECT_EQ(Logged("Removed certificate."), 1);
    // An empty store is no file, so that an emptied one is seen to be damaged.
    EXPECT_FALSE(Files::Exists(AppTrustStore()));

    // A file with no certificate in it changes nothing, and says which file it was.
    const auto notACertificate = userFolder.Path() / "notes.pem";
    Files::Write(notACertificate, "-----BEGIN NOTHING-----\n");
    tester.certificateFile = notACertificate.string();
    tester.InstallCertificate();
    EXPECT_EQ(Logged("notes.pem holds no certificate"), 1);
    EXPECT_FALSE(Files::Exists(AppTrustStore()));
}

TEST_F(ServerTesterTest, DummyNamesAreCutTo17CharactersBeforeTheNameRuleJudgesThem) {
    tester.dummyNames = {"PebbleFox", "ClementineHalloway", "ab", "Quill"};
    EXPECT_EQ(tester.StupidUsernames(), (std::vector<std::string>{"PebbleFox", "Quill"}));
    EXPECT_EQ(Logged("invalid names: [ClementineHallowa, ab]"), 1);
    // Made once a run.
    tester.dummyNames.clear();
    EXPECT_EQ(tester.StupidUsernames().size(), 2u);
}

TEST_F(ServerTesterTest, WithoutTheStartUpEveryActionThatNeedsItSaysSo) {
    tester.RequestKeys();
    tester.LogTeam();
    tester.SocketInit();
    tester.SocketSendMessage("hello");
    Step(2);
    EXPECT_EQ(Logged("No game-server start-up beside the tester."), 3);
    EXPECT_EQ(Logged("No channel: SocketConnect first."), 1);
    EXPECT_EQ(tester.Socket(), nullptr);
}

}  // namespace
}  // namespace glimmer::qa

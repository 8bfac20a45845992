#include "standins/stand_ins.h"

#include "platform/runtime/log.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "standins/ads_server.h"
#include "standins/cloud_server.h"
#include "standins/config_server.h"
#include "standins/connectivity_server.h"
#include "standins/content_server.h"
#include "standins/facebook_server.h"
#include "standins/game_server/game_server.h"
#include "standins/segmentation_server.h"
#include "standins/store_server.h"
#include "standins/time_server.h"
#include "standins/user_report_server.h"

namespace glimmer::standins {

namespace {

constexpr int CertificateDays = 30;

/// The deadlines of connections, from the settings, so that a test of them need not wait a minute.
Server::Options WithDeadlines(Server::Options options) {
    options.idleTimeout = std::chrono::seconds(Settings::GetInt("standIns.idleSeconds"));
    options.requestTimeout = std::chrono::seconds(Settings::GetInt("standIns.requestSeconds"));
    options.handshakeTimeout = std::chrono::seconds(Settings::GetInt("standIns.handshakeSeconds"));
    return options;
}

}  // namespace

StandIns::StandIns(const Clock& clock, Options options)
    : clock(clock),
      options(std::move(options)),
      server(WithDeadlines(this->options.server)),
      identity(TlsIdentity::MakeSelfSigned(Server::Address, CertificateDays)) {
    // Made anew at every start, so a damaged copy is never read; only the game reads it, to trust these services.
    const std::filesystem::path trusted = Paths::Cache() / "stand_in_certificate.pem";
    try {
        Files::Write(trusted, identity.certificate, Files::Access::OwnerOnly);
        Publish("tls.trustFile", trusted.string());
    } catch (const FileError& refused) {
        TrustInMemory(refused);
    }

    ServeConnectivity(*this);
    ServeTime(*this);
    ServeFacebook(*this);
    ServeGameServer(*this);
    // Before the configuration, which lists the content's videos.
    ServeContent(*this);
    ServeConfig(*this);
    ServeSegmentation(*this);
    ServeStore(*this);
    ServeAds(*this);
    ServeCloud(*this);
    ServeUserReports(*this);
}

void StandIns::TrustInMemory(const FileError& refused) {
    try {
        trustedInMemory = std::make_unique<MemoryFile>("stand_in_certificate.pem", identity.certificate);
        Publish("tls.trustFile", trustedInMemory->Path().string());
        Log::Warning("Stand-ins | {}; the game trusts them through a copy in memory", refused.what());
    } catch (const FileError& error) {
        Log::Error("Stand-ins | {}, nor {}: the game cannot trust those that speak TLS", refused.what(), error.what());
    }
}

}  // namespace glimmer::standins

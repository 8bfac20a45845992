/*
 * Checks that a request can accept one particular certificate by its fingerprint while others keep
 * the usual check. The helper has openssl write a key and a certificate, hashes the certificate's
 * DER form and serves it from a child process. The fixture then sends requests to that process
 * with a matching callback, with none and with one that expects another fingerprint.
 */
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/net/http.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

/// An HTTPS server with a certificate of its own making, which no authority vouches for: the command-line tool's.
class SelfSignedServer {
public:
    // The server hands out the same certificate whose DER bytes are hashed here, so the
    // fingerprint can be compared with what the client reports. A failed start is tried again on
    // another port, up to 20 times.
    explicit SelfSignedServer(const std::filesystem::path& folder) {
        const std::string key = (folder / "key.pem").string(), certificate = (folder / "cert.pem").string();
        const std::string der = (folder / "cert.der").string();
        Run(
            fmt::format("openssl req -x509 -newkey rsa:2048 -nodes -keyout {} -out {} -days 2 -subj /CN=pinned.example "
                        "2>/dev/null && openssl x509 -in {} -outform der -out {}",
                        key, certificate, certificate, der));
        fingerprint = Sha1Hex(Files::Read(der));
        for (int attempt = 0; attempt < 20 && !Started(key, certificate, attempt); ++attempt) {
        }
    }
    ~SelfSignedServer() {
        // A pid of -1 means that no child was started, and kill(-1) would signal every process
        // this one may signal.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        // Collects the ended child, which would otherwise stay behind as a zombie.
        waitpid(pid, nullptr, 0);
    }

    std::string fingerprint;
    int port = 0;

private:
    static void Run(const std::string& command) {
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }

    bool Started(const std::string& key, const std::string& certificate, int attempt) {
        // Gives ports from 20,000 to 49,999: a sum of 45,000 leaves 15,000 and so port 35,000. The
        // attempt is part of the sum so that a retry moves on from a port that was taken.
        port = 20'000 + static_cast<int>(getpid() * 7 + time(nullptr) + attempt * 7919) % 30'000;
        pid = fork();
        if (pid == 0) {
            const std::string accept = "127.0.0.1:" + std::to_string(port);
            execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
                   certificate.c_str(), "-key", key.c_str(), nullptr);
            // Reached only if openssl could not be run. _exit keeps the child from running the
            // exit handlers and flushing the buffers it copied from the test process.
            _exit(127);
        }
        // Gives openssl time to fail on a taken port; asked at once, waitpid would find even a
        // doomed child still running.
        usleep(300'000);
        // Gone already: the port was taken.
        return waitpid(pid, nullptr, WNOHANG) == 0;
    }

    pid_t pid = -1;
};

class PinnedCertificate : public RuntimeTest {
protected:
    // A TLS handshake with another process need not fit into one frame, so this steps until the
    // task is done.
    HttpResponse Fetch(HttpRequest request) {
        const Task<HttpResponse> task = Http::Send(std::move(request));
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, 30));
        return task.Result();
    }

    SelfSignedServer server{userFolder.Path()};
    const std::string url = fmt::format("https://127.0.0.1:{}/", server.port);
};

TEST_F(PinnedCertificate, PassesForTheRequestThatPinsItAndNoOther) {
    ASSERT_EQ(server.fingerprint.size(), 40u);
    std::vector<std::string> asked;
    const auto pin = [&](const std::string& expected) {
        // `expected` is copied because the callback outlives this call, and the argument may be a
        // temporary. `asked` can be a reference, as Fetch waits for the end of the request.
        return [&asked, expected](const std::string& fingerprint) {
            asked.push_back(fingerprint);
            return fingerprint == expected;
        };
    };
    EXPECT_EQ(Fetch({.url = url, .timeoutSeconds = 10, .acceptCertificate = pin(server.fingerprint)}).status, 200);
    EXPECT_EQ(asked, std::vector{server.fingerprint});

    // Comes after the accepted request on purpose: that acceptance must not carry over to the same
    // address.
    EXPECT_EQ(Fetch({.url = url, .timeoutSeconds = 10}).status, 0) << "the usual check still refuses it";
    const HttpResponse wrong =
        Fetch({.url = url, .timeoutSeconds = 10, .acceptCertificate = pin(std::string(40, 'A'))});
    EXPECT_EQ(wrong.status, 0);
    EXPECT_FALSE(wrong.error.empty());
}

}  // namespace
}  // namespace glimmer

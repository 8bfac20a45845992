/*
 * Sends HTTP requests with libcurl on a network thread and gives the answers back on the main
 * thread. Send lists a Transfer and returns its task; Run hands it over through `incoming`, Serve
 * drives it on the curl multi handle, and End fills in the response and sets `finished`, upon
 * which Run settles the task. SendBlocking hands over in the same way but waits on `changed`
 * itself. The mutex guards `incoming` and the moment of finishing, while the flags are atomic and
 * may be read without it. UrlEncode and UrlDecode use none of this.
 */
#include "platform/net/http.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "platform/net/network.h"
#include "platform/net/trust.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/storage/files.h"
#include "platform/storage/settings.h"

namespace glimmer::inline platform {
namespace {

// How long a repeatable run holds a frame for an answer before it lets game time go on without one.
constexpr double RepeatablePatience = 20;
// A long, because curl_easy_setopt is variadic and reads this option as one.
constexpr long MaxRedirects = 5;

/// One exchange. The request and the connection belong to the network thread; the main thread reads the answer once
/// `finished` is set, and may give up on it by setting `abandoned`.
class Transfer {
public:
    Transfer(HttpRequest request, std::vector<std::filesystem::path> trustFiles, bool onGameClock)
        : request(std::move(request)), trustFiles(std::move(trustFiles)), onGameClock(onGameClock), sentAt(Now()) {}
    // curl keeps this object's address for its callbacks, and the destructor frees the handles, so
    // it must be neither copied nor moved.
    Transfer(const Transfer&) = delete;
    // The easy handle must have left the multi handle by now, which Detach sees to on the network
    // thread. For a transfer that never began both pointers are null, which curl accepts.
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // The time runs from construction, so waiting to be handed over counts too. A timeout of zero
    // or less never runs out.
    bool IsOverdue() const { return request.timeoutSeconds > 0 && Now() - sentAt >= request.timeoutSeconds; }

    // On the network thread.
    void Begin(CURLM* into) {
        multi = into;
        // Read here, so that the disk holds up the network thread and not a frame. A file that
        // can't be read adds nothing.
        for (const auto& file : trustFiles) trust += Files::TryRead(file).value_or("");
        easy = curl_easy_init();
        for (const auto& [name, value] : request.headers) {
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        }
        // Lets Serve find the transfer again from the easy handle in curl's message.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
        // Keeps curl from using signals for its timeouts, which doesn't go with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        const bool pins = request.acceptCertificate && request.url.starts_with("https:");
        if (!trust.empty() || pins) {
            // A store of its own, so that the shared one stays as the system has it.
            curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::OnSslContext);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        }
        // The name is checked with the chain, in OnVerify, so that a pinned certificate may stand for it.
        if (pins) curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        if (request.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (request.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            // The size is given, so the body may hold zero bytes. curl doesn't copy the body: it
            // reads from `request`, which is const and lives as long as the handle.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        curl_multi_add_handle(multi, easy);
    }

    // On the network thread.
    void End(CURLcode code) {
        if (code != CURLE_OK) {
            // A write error arises when OnBody refuses data. Replacing the whole response also
            // drops the part of the body that had come in.
            response = {.error = code == CURLE_WRITE_ERROR ? "Answer too large" : curl_easy_strerror(code)};
        } else {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            if (response.IsHttpError()) response.error = fmt::format("HTTP {}", status);
        }
        Detach();
        // Last, because from here on the main thread may move the response away.
        finished = true;
    }

    // On the network thread.
    void Detach() {
        // Does nothing before Begin or when called again, so End and the clean-up in Serve needn't
        // know of each other.
        if (easy && multi) curl_multi_remove_handle(multi, easy);
        multi = nullptr;
    }

    const HttpRequest request;
    /// Whole once `finished` is set.
    HttpResponse response;
    std::atomic<bool> finished = false, abandoned = false;
    /// The server said "102 Processing": there is no use in holding a frame for it.
    std::atomic<bool> stalled = false;
    // Lets Run report progress without touching the body, which the network thread is still
    // growing.
    std::atomic<size_t> received = 0;

    // The main thread's.
    TaskSource<HttpResponse> result;
    bool handedOver = false;

private:
    static size_t OnBody(char* data, size_t, size_t size, Transfer* self) {
        // Returning fewer bytes than were given makes curl end the exchange with a write error.
        // The limit itself is allowed: with `maxBytes` 100 and 90 held, 10 more pass and 11 don't.
        if (self->response.body.size() + size > self->request.maxBytes) return 0;
        self->response.body.append(data, size);
        self->received = self->response.body.size();
        return size;
    }

    static size_t OnHeader(char* data, size_t, size_t size, Transfer* self) {
        // curl passes on the status lines of interim answers as well. The flag is never cleared,
        // even when the final answer follows.
        if (std::string_view(data, size).starts_with("HTTP/1.1 102")) self->stalled = true;
        return size;
    }

    static CURLcode OnSslContext(CURL*, void* context, void* data) {
        auto* self = static_cast<Transfer*>(data);
        if (!self->trust.empty()) AddTrust(static_cast<SSL_CTX*>(context), self->trust);
        if (self->request.acceptCertificate) {
            // This takes the place of OpenSSL's own check of the chain, so what OnVerify returns
            // is the verdict.
            SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), &Transfer::OnVerify, self);
        }
        return CURLE_OK;
    }

    static int OnVerify(X509_STORE_CTX* store, void* data) {
        const auto* self = static_cast<const Transfer*>(data);
        return VerifyOrPin(store, self->Host(), self->request.acceptCertificate) ? 1 : 0;
    }

    std::string Host() const {
        std::string host;
        if (CURLU* url = curl_url()) {
            char* part = nullptr;
            if (curl_url_set(url, CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK &&
                curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
                host = part;
            }
            curl_free(part);
            curl_url_cleanup(url);
        }
        if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
        return host;
    }

    /// The exchange runs in real time, so only a repeatable run, where the frames wait for it, times it on the game's
    /// clock; elsewhere a game clock that runs ahead of the wall would give up on answers still on their way.
    double Now() const {
        if (onGameClock) return Time::Real();
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    const std::vector<std::filesystem::path> trustFiles;
    // Declared before `sentAt`, whose initialiser calls Now and so reads this flag.
    const bool onGameClock;
    std::string trust;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    const double sentAt;
};

/// Connections, TLS and all, are made and read on a thread of their own, so that no frame waits for them; the frames
/// only hand requests over and collect the answers.
class HttpClient final : public System {
public:
    HttpClient() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        // Started only once `multi` exists, for Serve uses it at once.
        network = std::jthread([this](std::stop_token stop) { Serve(stop); });
        RunIn(FramePhase::Services);
    }

    ~HttpClient() override {
        network.request_stop();
        // Without this, the join could wait until the poll in Serve runs out. The transfers are
        // cleared after the join and before curl's own clean-up, since they free easy handles.
        curl_multi_wakeup(multi);
        network.join();
        transfers.clear();
        incoming.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    Task<HttpResponse> Send(HttpRequest request) {
        // Nothing is sent yet: the next Run hands it over.
        return transfers.emplace_back(Make(std::move(request)))->result.GetTask();
    }

    HttpResponse SendBlocking(HttpRequest request) {
        const std::shared_ptr<Transfer> transfer = Make(std::move(request));
        if (!Network::IsReachable()) return {.error = "No network"};
        HandOver(transfer);
        const double limit = transfer->request.timeoutSeconds;
        // A timeout of 5 waits 5 seconds; no timeout, or a repeatable run, waits the full patience
        // of 20.
        Await(*transfer, limit > 0 && !repeatable ? limit : RepeatablePatience);
        // A repeatable run also gets here when the server said "102 Processing", and reports that
        // as a timeout.
        if (!transfer->finished) {
            Abandon(transfer);
            return {.error = "Request timeout", .timedOut = true};
        }
        return std::move(transfer->response);
    }

    void Run(FramePhase) override {
        if (transfers.empty()) return;
        for (const std::shared_ptr<Transfer>& transfer : transfers) {
            if (transfer->handedOver || !Network::IsReachable()) continue;
            HandOver(transfer);
            // Waiting here lets the answer arrive in the frame that sent the request, however fast
            // the network is.
            if (repeatable) Await(*transfer, RepeatablePatience);
        }

        // Set apart first, since those who hear of the results send new requests.
        std::vector<std::pair<std::shared_ptr<Transfer>, HttpResponse>> settled;
        for (auto next = transfers.begin(); next != transfers.end();) {
            const std::shared_ptr<Transfer>& transfer = *next;
            std::optional<HttpResponse> outcome;
            // Asked first, so that an answer already whole wins over a lost network or a timeout
            // noticed in the same frame.
            if (transfer->finished) {
                outcome = std::move(transfer->response);
            } else if (!Network::IsReachable()) {
                outcome = HttpResponse{.error = "No network"};
            } else if (transfer->IsOverdue()) {
                outcome = HttpResponse{.error = "Request timeout", .timedOut = true};
            }
            // Also called in the pass that settles the transfer, before its result is set. A
            // request sent from the callback is appended to the list, which leaves `next` valid.
            if (transfer->request.onProgress) transfer->request.onProgress(transfer->received);
            if (!outcome) {
                ++next;
                continue;
            }
            if (!transfer->finished) Abandon(transfer);
            // Copies the pointer, since the erase below destroys the list's element that
            // `transfer` refers to.
            settled.emplace_back(transfer, std::move(*outcome));
            next = transfers.erase(next);
        }
        for (auto& [transfer, response] : settled) transfer->result.SetResult(std::move(response));
    }

private:
    // Runs on the main thread and only collects the paths of the trust files; Begin reads them.
    std::shared_ptr<Transfer> Make(HttpRequest request) const {
        std::vector<std::filesystem::path> trustFiles{AppTrustStore()};
        if (const std::string file = Settings::GetString("tls.trustFile"); !file.empty()) trustFiles.emplace_back(file);
        return std::make_shared<Transfer>(std::move(request), std::move(trustFiles), repeatable);
    }

    void HandOver(const std::shared_ptr<Transfer>& transfer) {
        transfer->handedOver = true;
        {
            const std::lock_guard lock(mutex);
            incoming.push_back(transfer);
        }
        // One of the few calls on a multi handle that curl allows from another thread. It ends the
        // poll in Serve, so the request doesn't wait for the idle time to pass.
        curl_multi_wakeup(multi);
    }

    void Abandon(const std::shared_ptr<Transfer>& transfer) {
        // Only leaves word: the handle must be detached by the network thread, which may be using
        // it right now. The shared pointer in `running` keeps the transfer alive until then.
        transfer->abandoned = true;
        curl_multi_wakeup(multi);
    }

    /// Holds the main thread until the answer is whole, or the server has said it will take its time.
    void Await(const Transfer& transfer, double seconds) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::duration<double>(seconds),
                         [&] { return transfer.finished || (repeatable && transfer.stalled); });
    }

    void Serve(const std::stop_token& stop) {
        constexpr int IdleMilliseconds = 1000;
        std::vector<std::shared_ptr<Transfer>> running;
        while (!stop.stop_requested()) {
            std::vector<std::shared_ptr<Transfer>> arrived;
            {
                const std::lock_guard lock(mutex);
                // Takes the whole batch at once, so that the lock isn't held while Begin reads
                // files.
                arrived.swap(incoming);
            }
            for (std::shared_ptr<Transfer>& transfer : arrived) {
                transfer->Begin(multi);
                running.push_back(std::move(transfer));
            }
            int remaining = 0;
            curl_multi_perform(multi, &remaining);
            bool news = false;
            while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                // Finishing under the lock keeps it from falling between the test and the sleep in
                // Await, which would then miss the notice.
                const std::lock_guard lock(mutex);
                // End removes the handle from `multi`, after which `message` is no longer valid,
                // so nothing may read it below.
                transfer->End(message->data.result);
                news = true;
            }
            // Detaches before letting go, because this may be the last pointer, and the destructor
            // frees the easy handle.
            std::erase_if(running, [](const std::shared_ptr<Transfer>& transfer) {
                if (transfer->abandoned) transfer->Detach();
                return transfer->finished || transfer->abandoned;
            });
            if (news || std::ranges::any_of(running, [](const auto& transfer) { return transfer->stalled.load(); })) {
                changed.notify_all();
            }
            // Returns early on network traffic or a wakeup, even one that came just before the
            // call.
            curl_multi_poll(multi, nullptr, 0, IdleMilliseconds, nullptr);
        }
        // The main thread may still hold these transfers and will free their handles after the
        // join.
        for (const std::shared_ptr<Transfer>& transfer : running) transfer->Detach();
    }

    const bool repeatable = Runtime::Current().IsRepeatable();
    CURLM* multi;
    /// The main thread's: sent and not yet answered.
    std::list<std::shared_ptr<Transfer>> transfers;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Transfer>> incoming;
    std::jthread network;
};

}  // namespace

Task<HttpResponse> Http::Send(HttpRequest request) {
    return Runtime::Get<HttpClient>().Send(std::move(request));
}

HttpResponse Http::SendBlocking(HttpRequest request) {
    return Runtime::Get<HttpClient>().SendBlocking(std::move(request));
}

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        // Testing for ASCII first keeps the locale from letting other bytes through. "a b" becomes
        // "a%20b", and each byte of a UTF-8 letter is escaped on its own: "é" gives "%C3%A9".
        const bool plain = c < 0x80 && (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~');
        encoded += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return encoded;
}

std::string UrlDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        // Both characters must be hex digits, or the percent sign stays as it is: "%41" gives "A",
        // while "100%" and "%zz" are unchanged. A plus sign stays a plus.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace glimmer::inline platform

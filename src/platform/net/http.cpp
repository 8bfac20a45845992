#include "platform/net/http.h"

#include <charconv>
#include <chrono>
#include <list>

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
constexpr long MaxRedirects = 5;

class Transfer {
public:
    Transfer(CURLM* multi, HttpRequest request) : request(std::move(request)), multi(multi), sentAt(Time::Real()) {}
    Transfer(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    bool HasBegun() const { return easy || done; }
    bool IsOverdue() const { return request.timeoutSeconds > 0 && Time::Real() - sentAt >= request.timeoutSeconds; }

    void Begin() {
        if (!Network::IsReachable()) return Fail("No network");
        easy = curl_easy_init();
        for (const auto& [name, value] : request.headers) {
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        }
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        const bool pins = request.acceptCertificate && request.url.starts_with("https:");
        if (!(trust = TrustedCertificates()).empty() || pins) {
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
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        curl_multi_add_handle(multi, easy);
    }

    void End(CURLcode code) {
        if (done) return;
        if (code != CURLE_OK) return Fail(code == CURLE_WRITE_ERROR ? "Answer too large" : curl_easy_strerror(code));
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (response.IsHttpError()) response.error = fmt::format("HTTP {}", status);
        done = true;
    }

    void Fail(std::string error, bool timedOut = false) {
        response = {.error = std::move(error), .timedOut = timedOut};
        done = true;
    }

    void TimeOut() { Fail("Request timeout", true); }

    const HttpRequest request;
    HttpResponse response;
    TaskSource<HttpResponse> result;
    bool done = false;
    /// The server said "102 Processing": there is no use in holding a frame for it.
    bool stalled = false;

private:
    static size_t OnBody(char* data, size_t, size_t size, Transfer* self) {
        if (self->response.body.size() + size > self->request.maxBytes) return 0;
        self->response.body.append(data, size);
        return size;
    }

    static size_t OnHeader(char* data, size_t, size_t size, Transfer* self) {
        if (std::string_view(data, size).starts_with("HTTP/1.1 102")) self->stalled = true;
        return size;
    }

    static CURLcode OnSslContext(CURL*, void* context, void* data) {
        auto* self = static_cast<Transfer*>(data);
        if (!self->trust.empty()) AddTrust(static_cast<SSL_CTX*>(context), self->trust);
        if (self->request.acceptCertificate) {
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

    CURLM* multi;
    CURL* easy = nullptr;
    std::string trust;
    curl_slist* headers = nullptr;
    double sentAt;
};

class HttpClient final : public System {
public:
    HttpClient() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        RunIn(FramePhase::Services);
    }

    ~HttpClient() override {
        transfers.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    Task<HttpResponse> Send(HttpRequest request) {
        return transfers.emplace_back(multi, std::move(request)).result.GetTask();
    }

    HttpResponse SendBlocking(HttpRequest request) {
        Transfer transfer(multi, std::move(request));
        transfer.Begin();
        const double limit = transfer.request.timeoutSeconds;
        Await(transfer, limit > 0 && !repeatable ? limit : RepeatablePatience);
        if (!transfer.done) transfer.TimeOut();
        return std::move(transfer.response);
    }

    void Run(FramePhase) override {
        if (transfers.empty()) return;
        for (Transfer& transfer : transfers) {
            if (transfer.HasBegun()) continue;
            transfer.Begin();
            if (repeatable) Await(transfer, RepeatablePatience);
        }
        Pump();

        // Set apart first, since those who hear of the results send new requests.
        std::list<Transfer> finished;
        for (auto next = transfers.begin(); next != transfers.end();) {
            const auto transfer = next++;
            if (!transfer->done && !Network::IsReachable()) transfer->Fail("No network");
            if (!transfer->done && transfer->IsOverdue()) transfer->TimeOut();
            if (transfer->request.onProgress) transfer->request.onProgress(transfer->response.body.size());
            if (transfer->done) finished.splice(finished.end(), transfers, transfer);
        }
        for (Transfer& transfer : finished) transfer.result.SetResult(std::move(transfer.response));
    }

private:
    void Pump() {
        int remaining = 0;
        curl_multi_perform(multi, &remaining);
        while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            transfer->End(message->data.result);
        }
    }

    void Await(const Transfer& transfer, double seconds) {
        constexpr int PollMilliseconds = 20;
        const SystemClock stopwatch;
        for (Pump(); !transfer.done && !(repeatable && transfer.stalled) && stopwatch.RealSeconds() < seconds; Pump()) {
            curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
        }
    }

    const bool repeatable = Runtime::Current().IsRepeatable();
    CURLM* multi;
    std::list<Transfer> transfers;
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

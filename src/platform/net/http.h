#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/task.h"

namespace glimmer::inline platform {

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Seconds for the whole exchange, on the game's clock in a repeatable run and on the wall's elsewhere; 0 is no
    /// limit.
    double timeoutSeconds = 0;
    /// A longer body fails the request.
    size_t maxBytes = size_t{64} << 20;
    /// Hears the bytes received so far, once a frame while the request runs.
    std::function<void(size_t)> onProgress;
    /// Asked, for this request only, when the server's certificate or its name fails the usual check, with the
    /// certificate's SHA-1 fingerprint in upper-case hexadecimal: true takes the certificate all the same. It runs on
    /// the thread that makes the connection, so it must touch no game state.
    std::function<bool(const std::string& fingerprint)> acceptCertificate;
};

struct HttpResponse {
    /// 0 when no whole answer came.
    int status = 0;
    /// Also with an error status.
    std::string body;
    /// Empty on success.
    std::string error;
    bool timedOut = false;

    bool IsNetworkError() const { return status == 0; }
    bool IsHttpError() const { return status >= 400; }
    bool IsSuccess() const { return !IsNetworkError() && !IsHttpError(); }
};

/// HTTP and verified HTTPS. Neither call throws: the response says what went wrong. Main thread only; the connections
/// themselves are made on a thread of the client's own.
class Http {
public:
    /// Ends in a later frame; in a repeatable run in the very next, in request order, unless the server hangs.
    static Task<HttpResponse> Send(HttpRequest request);
    /// Holds up the frame, so give it a short time limit.
    static HttpResponse SendBlocking(HttpRequest request);
};

/// Percent-encoding, for a value in an address.
std::string UrlEncode(std::string_view text);
std::string UrlDecode(std::string_view text);

}  // namespace glimmer::inline platform

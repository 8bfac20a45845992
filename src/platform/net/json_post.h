/*
 * Writes a JSON value out as text and posts it through `Http::Send`. The text is made before the
 * call returns, so `body` need not outlive the request.
 */
#pragma once

#include <string>

#include "platform/net/http.h"
#include "platform/text/json_value.h"

namespace glimmer::inline platform {

inline Task<HttpResponse> PostJson(std::string url, const Json& body, double timeoutSeconds) {
    return Http::Send({.url = std::move(url),
                       .method = "POST",
                       .headers = {{"Content-Type", "application/json"}},
                       .body = body.ToString(),
                       .timeoutSeconds = timeoutSeconds});
}

}  // namespace glimmer::inline platform

/*
 * Asks a Graph address over HTTP who owns a token and who that person's friends are. Both public
 * functions go through AskGraph, which takes the address apart, runs one Get on an io_context of
 * its own and gives a JSON object only for a 200 answer. The calling thread waits until the
 * exchange has ended. A failed exchange comes back as nothing, or as an empty list of friends.
 */
#include "standins/game_server/facebook.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <fmt/format.h>

#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/text/json_value.h"
#include "platform/text/strings.h"

namespace glimmer::standins::game_server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

constexpr auto Patience = std::chrono::seconds(5);
// 1,048,576 bytes. A longer body makes the read fail, and AskGraph then gives nothing.
constexpr size_t LargestAnswer = 1 << 20;

// The first three fields go into the exchange, and the status and body come out. The status stays
// 0 when no response was read.
struct Exchange {
    std::string host, port, target;
    int status = 0;
    std::string body;
};

// Network errors are thrown out of the awaits and end the coroutine, to arrive at the handler
// given to co_spawn.
asio::awaitable<void> Get(std::shared_ptr<Exchange> exchange) {
    asio::ip::tcp::resolver resolver(co_await asio::this_coro::executor);
    beast::tcp_stream stream(co_await asio::this_coro::executor);
    // Set once, so connecting, sending and reading share one deadline instead of each having the
    // full time.
    stream.expires_after(Patience);
    co_await stream.async_connect(co_await resolver.async_resolve(exchange->host, exchange->port, asio::use_awaitable),
                                  asio::use_awaitable);
    // 11 is Beast's way of writing HTTP/1.1, which requires the Host header set next.
    http::request<http::empty_body> request(http::verb::get, exchange->target, 11);
    request.set(http::field::host, exchange->host);
    request.set(http::field::accept, "application/json");
    co_await http::async_write(stream, request, asio::use_awaitable);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(LargestAnswer);
    co_await http::async_read(stream, buffer, parser, asio::use_awaitable);
    exchange->status = parser.get().result_int();
    exchange->body = std::move(parser.get().body());
}

/// A Graph answer as JSON, or nothing.
std::optional<Json> AskGraph(const std::string& graphUrl, std::string_view path, const std::string& token,
                             std::string_view query) {
    constexpr std::string_view Scheme = "http://";
    if (!graphUrl.starts_with(Scheme)) {
        Log::Error("Game server | The Graph address must be plain http on this computer");
        return std::nullopt;
    }
    const std::string rest = graphUrl.substr(Scheme.size());
    const std::string authority = rest.substr(0, rest.find('/'));
    const std::string prefix = TrimEnd(rest.substr(authority.size()), "/");
    const size_t colon = authority.rfind(':');
    auto exchange = std::make_shared<Exchange>();
    exchange->host = authority.substr(0, colon);
    exchange->port = colon == std::string::npos ? "80" : authority.substr(colon + 1);
    exchange->target = fmt::format("{}{}?access_token={}&{}", prefix, path, UrlEncode(token), query);

    asio::io_context io;
    std::exception_ptr failure;
    // The handler writes to a local by reference, which holds because io.run() returns only when
    // the coroutine has finished.
    asio::co_spawn(io, Get(exchange), [&](std::exception_ptr error) { failure = error; });
    io.run();
    // co_spawn passes an exception to the handler and does not throw it here, so it has to be
    // looked at before the status.
    if (failure || exchange->status != 200) return std::nullopt;
    try {
        Json answer = Json::Parse(exchange->body);
        if (answer.IsObject()) return answer;
    } catch (const JsonError&) {
    }
    return std::nullopt;
}

}  // namespace

std::optional<FacebookProfile> AskFacebookWhoseToken(const std::string& graphUrl, const std::string& token) {
    if (graphUrl.empty() || token.empty()) return std::nullopt;
    const std::optional<Json> me = AskGraph(graphUrl, "/me", token, "fields=id,name,email,picture");
    // The id is what identifies the user, so an answer without one counts as a refusal; a missing
    // name or picture only becomes an empty string.
    if (!me || !(*me)["id"].IsString() || (*me)["id"].AsString().empty()) return std::nullopt;
    const Json& picture = (*me)["picture"]["data"]["url"];
    return FacebookProfile{(*me)["id"].AsString(), (*me)["name"].IsString() ? (*me)["name"].AsString() : "",
                           picture.IsString() ? picture.AsString() : ""};
}

// An empty list means either no friends or a failed request. Entries whose id is not a string are
// passed over.
std::vector<std::string> AskFacebookForFriends(const std::string& graphUrl, const std::string& token) {
    std::vector<std::string> ids;
    if (graphUrl.empty()) return ids;
    const std::optional<Json> friends = AskGraph(graphUrl, "/me/friends", token, "limit=1000");
    if (!friends || !(*friends)["data"].IsArray()) return ids;
    for (const Json& person : (*friends)["data"].Items()) {
        if (person["id"].IsString()) ids.push_back(person["id"].AsString());
    }
    return ids;
}

}  // namespace glimmer::standins::game_server

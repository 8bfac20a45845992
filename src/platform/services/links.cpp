/*
 * Checks a link's scheme, notes the link in the ServiceRecord and starts xdg-open for it. A
 * process-wide flag, on at first, stops Open after the record.
 */
#include "platform/services/links.h"

#include <algorithm>
#include <csignal>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/log.h"
#include "platform/services/service_record.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

bool onlyRecord = true;

bool IsOpenable(std::string_view url) {
    constexpr std::string_view Schemes[] = {"https://", "http://", "mailto:", "market://"};
    const std::string lower = ToLower(url);
    return std::ranges::any_of(Schemes, [&](std::string_view scheme) { return lower.starts_with(scheme); }) &&
           std::ranges::none_of(url, [](unsigned char character) { return character < ' '; });
}

bool HandToDesktop(std::string url) {
    std::string program = "xdg-open";
    char* arguments[] = {program.data(), url.data(), nullptr};

    // The browser gets its own session and plain signals: it is not to end with the game.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without these flags the empty signal mask set above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    // The result is itself the error number; errno is not used.
    const int error = posix_spawnp(&child, program.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);

    if (error != 0) {
        Log::Error("Links | Cannot start {}: {}", program, std::generic_category().message(error));
        return false;
    }
    // Someone must wait for the child or it stays a zombie. The detached thread does so without
    // blocking the caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool Links::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Warning("Links | Not a web, mail or store link: {}", Json(url).ToString());
        return false;
    }
    ServiceRecord::Add("links", "open", Json::Object({{"url", url}}));
    // True means recorded only, or that xdg-open started, not that a page was shown.
    return onlyRecord || HandToDesktop(std::string(url));
}

void Links::SetRecordOnly(bool recordOnly) {
    onlyRecord = recordOnly;
}

}  // namespace glimmer::inline platform

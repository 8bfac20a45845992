#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace glimmer::online {

class NakamaUtil {
public:
    struct Strings {
        static constexpr std::string_view Collection = "glimmerdrop";
        struct Keys {
            static constexpr std::string_view PlayerData = "playerData";
            static constexpr std::string_view FreePlayRequest = "freePlayRequest";
        };
    };

    /// Not blank, 3 to 15 characters of those allowed, and no filtered word.
    static bool IsDisplayNameValid(std::string_view name);
    /// Every run of white space becomes one space; nothing is trimmed.
    static std::string CleanUpWhiteSpace(std::string_view input);
    static void LogOnce(bool& flag, std::string_view message);
    /// The message of the error and of each error nested in it, each followed by a line break.
    static std::string GetDeepExceptionMessage(const std::exception& error);
    /// The type and the message of whatever `error` holds.
    static std::string TypeName(const std::exception_ptr& error);
    static std::string Message(const std::exception_ptr& error);
    /// A credential in a log line: enough to tell two apart, never enough to use.
    static std::string Mask(std::string_view secret);
};

}  // namespace glimmer::online

#include "online/startup/nakama_util.h"

#include "online/teams/input_validator.h"
#include "platform/runtime/log.h"
#include "platform/runtime/type_name.h"
#include "platform/text/strings.h"

namespace glimmer::online {

bool NakamaUtil::IsDisplayNameValid(std::string_view name) {
    return InputValidator::IsInputValid(name, 3, 15);
}

std::string NakamaUtil::CleanUpWhiteSpace(std::string_view input) {
    std::string cleaned;
    bool inRun = false;
    for (const char character : input) {
        const bool blank = Blanks.find(character) != std::string_view::npos;
        if (!blank) cleaned += character;
        if (blank && !inRun) cleaned += ' ';
        inRun = blank;
    }
    return cleaned;
}

void NakamaUtil::LogOnce(bool& flag, std::string_view message) {
    if (std::exchange(flag, true)) return;
    Log::Info(message);
}

std::string NakamaUtil::GetDeepExceptionMessage(const std::exception& error) {
    std::string text = std::string(error.what()) + "\n";
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        text += GetDeepExceptionMessage(inner);
    } catch (...) {
    }
    return text;
}

std::string NakamaUtil::TypeName(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return platform::TypeName(typeid(caught));
    } catch (...) {
        return "unknown";
    }
}

std::string NakamaUtil::Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string NakamaUtil::Mask(std::string_view secret) {
    constexpr size_t Shown = 4;
    if (secret.size() <= Shown * 2) return std::string(secret.size(), '*');
    return std::string(secret.substr(0, Shown)) + std::string(secret.size() - Shown, '*');
}

}  // namespace glimmer::online

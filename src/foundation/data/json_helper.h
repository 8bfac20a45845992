#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/json.h"

namespace glimmer::inline foundation {

/// A list as stored data has it: inside an object whose one field is "UnlockDate".
class JsonHelper {
public:
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        return platform::ToJson(Wrapper<T>{array}, prettyPrint ? JsonStyle::Indented : JsonStyle::Compact);
    }

    /// Throws `JsonError`.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        return platform::FromJson<Wrapper<T>>(json).UnlockDate;
    }

private:
    template <class T>
    struct Wrapper {
        std::vector<T> UnlockDate;
        GLIMMER_JSON_FIELDS(UnlockDate)
    };
};

}  // namespace glimmer::inline foundation

#include "platform/runtime/enum.h"

namespace glimmer::inline platform {

std::vector<EnumMember> ReadEnumMembers(std::string_view signature, int firstValue) {
    // The list reads "<game::Colour::Red, (game::Colour)1, ...>]": a value that is no member is written as a cast.
    std::string_view list = signature.substr(signature.find("= ") + 3);
    list = list.substr(0, list.find_last_of(">}"));

    std::vector<EnumMember> members;
    for (int value = firstValue; !list.empty(); ++value) {
        const size_t end = std::min(list.find(','), list.size());
        const std::string_view item = list.substr(0, end);
        const std::string_view name = item.substr(item.rfind(':') + 1);
        if (name.find(')') == std::string_view::npos) members.push_back({value, name});
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return members;
}

}  // namespace glimmer::inline platform

/*
 * Looks settings up by dotted name through three layers: overrides, then the loaded file, then the
 * defaults. The defaults also act as the schema: a name or type that does not fit them is refused
 * before it enters a layer. A file is flattened into a layer of its own first, and replaces the
 * old one only when the whole of it has passed.
 */
#include "platform/storage/settings.h"

#include <map>

#include <fmt/format.h>

#include "platform/storage/files.h"
#include "platform/storage/paths.h"

namespace glimmer::inline platform {
namespace {

using Layer = std::map<std::string, Json, std::less<>>;

struct Layers {
    Json defaults = Json::Parse(Resources::LoadText("settings"));
    Layer file;
    Layer overrides;
};

// The defaults are parsed at the first call; if that throws, the next call tries again.
Layers& TheLayers() {
    static Layers layers;
    return layers;
}

const Json& DefaultOf(std::string_view name) {
    const Json* value = TheLayers().defaults.Find(name);
    if (!value) throw SettingsError(fmt::format("There is no setting \"{}\"", name));
    return *value;
}

void CheckType(std::string_view name, const Json& value) {
    const Json::Type wanted = DefaultOf(name).GetType();
    // A whole number may stand where the default is a real, so a default of 0.5 accepts 3, but not
    // the other way round.
    if (value.GetType() == wanted || (wanted == Json::Type::Real && value.IsNumber())) return;
    // Indexed by the value of Json::Type, so the order here must follow that enum.
    constexpr const char* Names[] = {"null",   "true or false", "a whole number", "a number",
                                     "a text", "a list",        "an object"};
    throw SettingsError(fmt::format("The setting \"{}\" must be {}", name, Names[static_cast<int>(wanted)]));
}

void Flatten(const Json& object, const std::string& prefix, Layer& layer) {
    for (const auto& [key, value] : object.Members()) {
        const std::string name = prefix + key;
        // {"links": {"privacyPolicy": "x"}} becomes "links.privacyPolicy", as "links" is no
        // setting itself. An object under a declared name is taken whole as that setting's value.
        if (value.IsObject() && !Settings::Has(name)) {
            Flatten(value, name + ".", layer);
        } else {
            CheckType(name, value);
            layer[name] = value;
        }
    }
}

template <class Getter>
auto GetAs(std::string_view name, Getter getter) {
    try {
        return (Settings::Get(name).*getter)();
    } catch (const JsonError& error) {
        throw SettingsError(fmt::format("The setting \"{}\": {}", name, error.what()));
    }
}

}  // namespace

std::string Settings::GetString(std::string_view name) {
    return GetAs(name, &Json::AsString);
}

int Settings::GetInt(std::string_view name) {
    return GetAs(name, &Json::AsInt);
}

bool Settings::GetBool(std::string_view name) {
    return GetAs(name, &Json::AsBool);
}

Json Settings::Get(std::string_view name) {
    for (const Layer* layer : {&TheLayers().overrides, &TheLayers().file}) {
        if (const auto found = layer->find(name); found != layer->end()) return found->second;
    }
    return DefaultOf(name);
}

// Asking the defaults is enough, since no other layer can hold an undeclared name.
bool Settings::Has(std::string_view name) {
    return TheLayers().defaults.Contains(name);
}

void Settings::LoadFile(const std::filesystem::path& file) {
    Layer layer;
    try {
        Flatten(Json::Parse(Files::Read(file)), "", layer);
    } catch (const FileError& error) {
        throw SettingsError(error.what());
    } catch (const std::runtime_error& error) {
        // Errors from parsing and from CheckType gain the file's path here.
        throw SettingsError(fmt::format("{}: {}", file.string(), error.what()));
    }
    TheLayers().file = std::move(layer);
}

bool Settings::IsFromFile(std::string_view name) {
    return TheLayers().file.contains(name);
}

void Settings::Override(std::string_view name, Json value) {
    // Checked before the move, so a refused value leaves the earlier override in place.
    CheckType(name, value);
    TheLayers().overrides[std::string(name)] = std::move(value);
}

}  // namespace glimmer::inline platform

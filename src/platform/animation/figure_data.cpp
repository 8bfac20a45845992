/*
 * Reads a figure's JSON into FigureData and refuses what it doesn't understand. FigureReader walks
 * the document through Fields, which looks keys up in the order of the calls, not of the file.
 * Later steps lean on that order: pictures need the art folder, bare parts the origin, tracks the
 * parts, and transitions the clips. Errors travel outwards as JsonError and gather the place at
 * each level. Load keeps finished figures and shares them between callers.
 */
#include "platform/animation/figure_data.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/runtime/enum.h"
#include "platform/storage/paths.h"
#include "platform/text/json_value.h"

namespace glimmer::inline platform {
namespace {

/// Runs `read` so that its errors say where they are.
template <class Read>
void Inside(std::string_view place, Read read) {
    // Places are added from the inside out: a bad pivot in the third part passes through "pivot",
    // "[2]" and "parts", and then the resource name if it came from Load.
    try {
        read();
    } catch (const JsonError& error) {
        throw error.Inside(place);
    }
}

template <class Read>
void ForEachItem(const Json& list, Read read) {
    for (std::size_t i = 0; i < list.Items().size(); ++i) Inside(fmt::format("[{}]", i), [&] { read(list[i]); });
}

template <class Read>
void ForEachMember(const Json& object, Read read) {
    for (const Json::Member& member : object.Members()) Inside(member.key, [&] { read(member.key, member.value); });
}

void Require(bool condition, std::string problem) {
    if (!condition) throw JsonError(std::move(problem));
}

/// Hands out an object's members, in order to refuse those that nobody asked for: they are slips of the pen.
class Fields {
public:
    explicit Fields(const Json& object) : object(object) {}

    // A missing key is no error: `read` isn't called and the target keeps its default. The key is
    // noted either way, so that AndNoOthers knows it. Only a view of it is kept, which the
    // literals passed here allow.
    template <class Read>
    Fields& With(std::string_view key, Read read) {
        known.push_back(key);
        if (const Json* value = object.Find(key)) Inside(key, [&] { read(*value); });
        return *this;
    }
    template <class Field, class Convert>
    Fields& Get(std::string_view key, Field& field, Convert convert) {
        return With(key, [&](const Json& value) { field = std::invoke(convert, value); });
    }
    // Has to end the chain, for it refuses each key that no earlier With or Get has named.
    // ReadParts leaves it out in its second pass, where it asks only for the parent.
    void AndNoOthers() const {
        ForEachMember(object, [&](const std::string& key, const Json&) {
            Require(std::ranges::find(known, key) != known.end(), "unknown key");
        });
    }

private:
    const Json& object;
    std::vector<std::string_view> known;
};

Vec2 ReadPoint(const Json& json) {
    Require(json.Items().size() == 2, "expected [x, y]");
    return {json.Items()[0].AsFloat(), json.Items()[1].AsFloat()};
}

Vec2 ReadScale(const Json& json) {
    return json.IsNumber() ? Vec2(json.AsFloat()) : ReadPoint(json);
}

Color ReadColor(const Json& json) {
    const std::string& text = json.AsString();
    const char* end = text.data() + text.size();
    std::uint32_t rgb = 0;
    // Parsing has to reach the end, so "#ff80zz" fails although its first digits are valid;
    // "#ff8000" gives 0xff8000.
    Require(text.size() == 7 && text[0] == '#' && std::from_chars(text.data() + 1, end, rgb, 16).ptr == end,
            "expected a colour as #rrggbb");
    return Color::Hex(rgb);
}

// Times may repeat but not fall, which the binary search in Poser relies on. Two keys at one time
// make a jump.
template <class Convert>
auto ReadKeys(const Json& json, Convert convert) {
    Keys<std::invoke_result_t<Convert, const Json&>> keys;
    ForEachItem(json, [&](const Json& item) {
        const std::vector<Json>& entries = item.Items();
        Require(entries.size() == 2 || entries.size() == 3, "expected [time, value] or [time, value, ease]");
        const float time = entries[0].AsFloat();
        Require(keys.empty() || keys.back().time <= time, "keys out of order");
        keys.push_back({time, std::invoke(convert, entries[1])});
        if (entries.size() == 2) return;
        const auto ease = ParseEnum<Ease>(entries[2].AsString());
        Require(ease.has_value(), "unknown ease");
        // The ease shapes the way into this key from the one before it, so on the first key it has
        // no effect.
        keys.back().ease = *ease;
    });
    return keys;
}

// Divides all times, so at speed 2 a clip of 1 second with a key at 0.5 lasts 0.5 with the key at
// 0.25. Zero would divide by zero, and a negative speed would turn the order of the keys round.
void SpeedUp(Clip& clip, float speed) {
    Require(speed > 0, "expected a speed above 0");
    const auto squeeze = [speed](auto&... lists) {
        (std::ranges::for_each(lists, [speed](auto& timed) { timed.time /= speed; }), ...);
    };
    clip.length /= speed;
    squeeze(clip.events);
    for (Track& t : clip.tracks) squeeze(t.position, t.scale, t.rotation, t.alpha, t.color, t.picture, t.active);
}

class FigureReader {
public:
    FigureData Read(const Json& json) {
        Fields(json)
            .Get("art", folder, &Json::AsString)
            .Get("origin", data.origin, ReadPoint)
            .Get("scale", data.scale, &Json::AsFloat)
            .With("parts", [&](const Json& parts) { ReadParts(parts); })
            .With("clips", [&](const Json& clips) { ReadClips(clips); })
            .Get("initial", data.clips.initial, [&](const Json& name) { return ClipName(name); })
            .Get("fade", data.clips.fade, &Json::AsFloat)
            .With("transitions",
                  [&](const Json& list) { ForEachItem(list, [&](const Json& t) { ReadTransition(t); }); })
            .AndNoOthers();
        return std::move(data);
    }

private:
    // With the folder "hen", "wing" becomes "hen/wing", while "props/egg" has a slash and stays as
    // it is. An empty name is a valid way to ask for no picture.
    Art Picture(const std::string& name) const {
        if (name.empty()) return {};
        const std::string path = folder.empty() || name.find('/') != std::string::npos ? name : folder + "/" + name;
        Require(Art::Exists(path), "there is no picture " + path);
        return path;
    }

    // Looks in the JSON rather than among the clips read so far, so a clip's "next" can name one
    // further down. Without a "clips" member each name is refused.
    std::string ClipName(const Json& name) const {
        Require(clipsJson && clipsJson->Contains(name.AsString()), "unknown clip");
        return name.AsString();
    }

    void ReadParts(const Json& list) {
        ForEachItem(list, [&](const Json& part) { ReadPart(part); });
        // Apart, for a parent may come after its child.
        std::size_t index = 0;
        // Each item has added one part in the first pass, so the item's index is also the part's.
        ForEachItem(list, [&](const Json& part) {
            Fields(part).With("parent", [&](const Json& name) { SetParent(index, name.AsString()); });
            ++index;
        });
    }

    void ReadPart(const Json& json) {
        FigurePart part;
        std::optional<std::string> picture;
        std::optional<Vec2> pivot, at;
        // "parent" is named here only to count as known; ReadParts links it later. The optionals
        // tell a missing key from one that was given.
        Fields(json)
            .Get("name", part.name, &Json::AsString)
            .With("parent", [](const Json&) {})
            .Get("picture", picture, &Json::AsString)
            .Get("pivot", pivot, ReadPoint)
            .Get("at", at, ReadPoint)
            .Get("rotation", part.rotation, &Json::AsFloat)
            .Get("scale", part.scale, ReadScale)
            .Get("alpha", part.alpha, &Json::AsFloat)
            .Get("color", part.color, ReadColor)
            .Get("active", part.active, &Json::AsBool)
            .Get("additive", part.additive, &Json::AsBool)
            .AndNoOthers();
        Require(!part.name.empty() && !data.FindPart(part.name), "a part needs a name of its own");
        // The part's name is the default picture, so a bare joint has to give an empty one.
        part.picture = Picture(picture.value_or(part.name));
        // Without a pivot a picture turns about its centre, and a bare joint takes the figure's
        // origin.
        part.pivot = pivot.value_or(part.picture ? part.picture.Size() / 2.0f : data.origin);
        part.at = at.value_or(part.pivot);
        data.parts.push_back(std::move(part));
    }

    void SetParent(std::size_t child, const std::string& name) {
        const auto parent = data.FindPart(name);
        Require(parent.has_value(), "unknown part");
        // Climbs from the new parent to the root. Links are checked before they are made, so the
        // chain has no loop and the climb ends. If A hangs on B, hanging B on A starts at A,
        // reaches B and fails.
        for (auto above = parent; above; above = data.parts[*above].parent) {
            Require(*above != child, "the part hangs on itself");
        }
        data.parts[child].parent = parent;
    }

    void ReadClips(const Json& clips) {
        clipsJson = &clips;
        ForEachMember(clips, [&](const std::string& name, const Json& clip) { ReadClip(name, clip); });
    }

    void ReadClip(const std::string& name, const Json& json) {
        // The length of -1 stands for none given, and stays negative through a speed. The check
        // below catches it unless "like" or "length" has set one.
        Clip clip(name, -1);
        // The order matters: "like" replaces the whole clip, so it comes first. "speed" then
        // scales what was copied, while "length", tracks and events are taken as written.
        Fields(json)
            .With("like",
                  [&](const Json& other) {
                      // Only clips already stored are found, so a clip can't be like itself.
                      const Clip* model = data.clips.Find(other.AsString());
                      Require(model != nullptr, "no earlier clip has that name");
                      clip = *model;
                      clip.name = name;
                  })
            .With("speed", [&](const Json& speed) { SpeedUp(clip, speed.AsFloat()); })
            .Get("length", clip.length, &Json::AsFloat)
            .Get("loop", clip.loop, &Json::AsBool)
            .Get("next", clip.next, [&](const Json& next) { return next == "" ? std::string() : ClipName(next); })
            .With("tracks",
                  [&](const Json& tracks) {
                      ForEachMember(tracks, [&](const std::string& part, const Json& t) { ReadTrack(clip, part, t); });
                  })
            .With("events", [&](const Json& events) { ReadEvents(clip, events); })
            .AndNoOthers();
        Require(clip.length >= 0, "a clip needs a length");
        // Checked last because a clip may inherit events and then get a shorter length: an event
        // at 0.9 fails with a length of 0.5.
        Require(clip.events.empty() || clip.events.back().time <= clip.length, "an event lies past the end");
        data.clips.clips.push_back(std::move(clip));
    }

    void ReadTrack(Clip& clip, const std::string& part, const Json& json) const {
        // A file without parts has no names to check against, so it takes any. The empty name is
        // the animator's own object, as FindUnder in Poser reads it.
        Require(data.parts.empty() || part.empty() || data.FindPart(part), "unknown part");
        const auto picture = [&](const Json& name) { return Picture(name.AsString()); };
        Fields(json)
            .With("position", [&](const Json& keys) { clip.Move(part, ReadKeys(keys, ReadPoint)); })
            .With("rotation", [&](const Json& keys) { clip.Rotate(part, ReadKeys(keys, &Json::AsFloat)); })
            .With("scale", [&](const Json& keys) { clip.Stretch(part, ReadKeys(keys, ReadScale)); })
            .With("alpha", [&](const Json& keys) { clip.Fade(part, ReadKeys(keys, &Json::AsFloat)); })
            .With("color", [&](const Json& keys) { clip.Tint(part, ReadKeys(keys, ReadColor)); })
            .With("picture", [&](const Json& keys) { clip.Swap(part, ReadKeys(keys, picture)); })
            .With("active", [&](const Json& keys) { clip.Show(part, ReadKeys(keys, &Json::AsBool)); })
            .AndNoOthers();
    }

    static void ReadEvents(Clip& clip, const Json& json) {
        // Events given here replace those copied through "like".
        clip.events.clear();
        ForEachItem(json, [&](const Json& event) {
            Require(event.Items().size() == 2, "expected [time, name]");
            clip.Raise(event.Items()[0].AsFloat(), event.Items()[1].AsString());
        });
    }

    void ReadTransition(const Json& json) {
        Transition transition;
        const auto clipName = [&](const Json& name) { return ClipName(name); };
        Fields(json)
            .Get("from", transition.from, clipName)
            .Get("to", transition.to, clipName)
            .Get("trigger", transition.trigger, &Json::AsString)
            .Get("parameter", transition.parameter, &Json::AsString)
            .Get("value", transition.value,
                 [](const Json& value) { return value.IsBool() ? value.AsBool() : value.AsInt(); })
            .Get("atEnd", transition.atEnd, &Json::AsBool)
            .Get("fade", transition.fade, &Json::AsFloat)
            .AndNoOthers();
        Require(!transition.to.empty(), "a transition needs \"to\"");
        data.clips.transitions.push_back(std::move(transition));
    }

    FigureData data;
    std::string folder;
    // Points into the document, which Parse keeps alive until Read returns.
    const Json* clipsJson = nullptr;
};

}  // namespace

FigureData FigureData::Parse(std::string_view text) {
    return FigureReader().Read(Json::Parse(text));
}

std::shared_ptr<const FigureData> FigureData::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const FigureData>> loaded;
    const std::string resource = ResourceName(name);
    // A failed read throws and leaves a null entry, so the next call tries again.
    auto& data = loaded[resource];
    if (!data)
        Inside(resource, [&] { data = std::make_shared<const FigureData>(Parse(Resources::LoadText(resource))); });
    return data;
}

std::string FigureData::ResourceName(std::string_view name) {
    return fmt::format("data/figures/{}.json", name);
}

std::optional<std::size_t> FigureData::FindPart(std::string_view name) const {
    const auto part = std::ranges::find(parts, name, &FigurePart::name);
    if (part == parts.end()) return std::nullopt;
    return part - parts.begin();
}

}  // namespace glimmer::inline platform

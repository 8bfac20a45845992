#pragma once

#include <algorithm>
#include <vector>

#include "platform/text/json.h"
#include "platform/text/ordered_map.h"

namespace glimmer::inline foundation {

/// A map in insertion order whose JSON is two parallel lists: {"keyData":[1,2],"valueData":[3,2]}.
template <class Key, class Value>
class SerializedDictionary : public OrderedMap<Key, Value> {
public:
    using OrderedMap<Key, Value>::OrderedMap;

    Json WriteJson() const {
        Lists lists;
        for (const auto& [key, value] : *this) {
            lists.keyData.push_back(key);
            lists.valueData.push_back(value);
        }
        return ToJsonValue(lists);
    }

    /// The longer list's surplus is ignored, and of a repeated key the last value counts.
    void ReadJson(const Json& json) {
        const auto lists = FromJsonValue<Lists>(json);
        this->clear();
        for (size_t i = 0; i < std::min(lists.keyData.size(), lists.valueData.size()); ++i) {
            this->insert_or_assign(lists.keyData[i], lists.valueData[i]);
        }
    }

private:
    struct Lists {
        std::vector<Key> keyData;
        std::vector<Value> valueData;
        GLIMMER_JSON_FIELDS(keyData, valueData)
    };
};

}  // namespace glimmer::inline foundation

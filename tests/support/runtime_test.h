#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/component.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"

namespace glimmer {

/// A folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

/// An empty, repeatable runtime at 60 frames a second that starts on Monday 2026-01-05 at noon UTC, with a user folder
/// of its own. A fault fails the test unless `expectedFaults` allows it.
class RuntimeTest : public testing::Test, public Tracked {
protected:
    RuntimeTest();
    ~RuntimeTest() override;

    void Step(int frames = 1);
    void RunFor(double seconds);
    /// Whether `condition` came true in time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 30);
    /// The same by the wall clock, for work on threads of its own, such as a socket's, that the game's clock doesn't
    /// pace.
    [[nodiscard]] bool RunUntilInRealTime(const std::function<bool()>& condition, double seconds = 5);

    /// A component on an object of its own. `fill` runs before its hooks.
    template <class T>
    T& Spawn(std::function<void(T&)> fill = [](T&) {}) {
        const Template recipe{"Test", [&](SceneObject& object) { fill(object.Add<T>()); }};
        return SceneObject::Instantiate(recipe).Require<T>();
    }

    /// How many log lines so far contain `text`.
    int Logged(std::string_view text) const;

    int expectedFaults = 0;
    TempFolder userFolder;
    std::vector<std::string> logLines;
    VirtualClock clock;
    Runtime runtime;
};

}  // namespace glimmer

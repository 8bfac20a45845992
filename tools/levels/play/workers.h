#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmer::levels {

/// Runs in a child process, which gets many levels in turn. The answer is one line.
using Work = std::function<std::string(int level)>;
/// Runs in the caller's process. The answer is missing if the level crashed or hung its worker.
using Collect = std::function<void(int level, const std::optional<std::string>& answer)>;

/// Shares levels out among processes, since one process holds one game, and shows a progress bar meanwhile.
void RunInWorkers(const std::vector<int>& levels, int workers, const Work& work, const Collect& collect);

}  // namespace glimmer::levels

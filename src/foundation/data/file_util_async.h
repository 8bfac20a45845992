#pragma once

#include <filesystem>
#include <string>

#include "platform/runtime/task.h"

namespace glimmer::inline foundation {

/// Whole-file writes off the main thread. A failure fails the task and leaves the old file whole.
class FileUtilAsync {
public:
    /// Refuses text that is not UTF-8.
    static Task<> WriteAllTextAsync(std::filesystem::path path, std::string contents);
    static Task<> WriteAllBytesAsync(std::filesystem::path path, std::string bytes);
};

}  // namespace glimmer::inline foundation

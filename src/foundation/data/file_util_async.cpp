/*
 * Checks text on the way in, then hands path and contents to a background task that writes them.
 */
#include "foundation/data/file_util_async.h"

#include "platform/storage/files.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {

Task<> FileUtilAsync::WriteAllTextAsync(std::filesystem::path path, std::string contents) {
    // This comes before the write starts, so refused text never touches the file.
    if (!IsValidUtf8(contents)) throw FormatError("the text for " + path.string() + " is not UTF-8");
    co_await WriteAllBytesAsync(std::move(path), std::move(contents));
}

Task<> FileUtilAsync::WriteAllBytesAsync(std::filesystem::path path, std::string bytes) {
    return RunInBackground([path = std::move(path), bytes = std::move(bytes)] { Files::Write(path, bytes); });
}

}  // namespace glimmer::inline foundation

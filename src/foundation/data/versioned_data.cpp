/*
 * Reads and writes the copies of a record as JSON text. Only the saved file passes through the
 * cipher; the shipped and remote copies are taken as they come.
 */
#include "foundation/data/versioned_data.h"

#include "foundation/data/encryption_tool.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"

namespace glimmer::inline foundation {

std::optional<std::string> VersionedCopies::ReadFile(std::string_view key) {
    const std::filesystem::path file = Paths::UserData() / key;
    // A first launch has no file, which is a normal case and must stay distinct from a file that
    // fails to decrypt and throws.
    if (!Files::Exists(file)) return std::nullopt;
    return EncryptionTool::DecryptString(Files::Read(file));
}

std::string VersionedCopies::ReadResource(std::string_view key) {
    return Resources::LoadText(key);
}

std::optional<std::string> VersionedCopies::ReadRemote(std::string_view key) {
    if (!RemoteValue) return std::nullopt;
    std::string value = RemoteValue(std::string(key));
    // A blank value would otherwise reach the JSON parser and be logged as unreadable.
    if (IsBlank(value)) return std::nullopt;
    return value;
}

void VersionedCopies::WriteFile(std::string_view key, std::string_view json) {
    Files::Save(Paths::UserData() / key, EncryptionTool::EncryptString(json));
}

}  // namespace glimmer::inline foundation

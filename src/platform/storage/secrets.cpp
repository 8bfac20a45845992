#include "platform/storage/secrets.h"

#include <map>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "platform/text/json.h"

namespace glimmer::inline platform {
namespace {

// The file: a mark, a random initialisation vector, the AES cipher of a JSON object of texts, and an HMAC of all
// before it, so that damage is found before anything is decrypted.
constexpr std::string_view Mark = "GDSECRETS1";
constexpr size_t VectorSize = 16, MacSize = 32;

using Values = std::map<std::string, std::string, std::less<>>;

/// Two keys of their own, so that neither the cipher nor the seal shares one with the data files.
std::string Key(std::string_view use) {
    return Sha256(fmt::format("{}:{}", use, Settings::GetString("storage.encryptionKey")));
}

std::string Seal(const Values& values) {
    const std::string vector = RandomBytes(VectorSize);
    std::string sealed = std::string(Mark) + vector + AesEncrypt(ToJson(values), Key("secrets"), vector);
    return sealed + HmacSha256(sealed, Key("secrets-seal"));
}

std::optional<Values> Open(std::string_view bytes) {
    if (bytes.size() < Mark.size() + VectorSize + MacSize || !bytes.starts_with(Mark)) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - MacSize);
    if (!SameSecret(HmacSha256(body, Key("secrets-seal")), bytes.substr(body.size()))) return std::nullopt;
    const std::string_view vector = body.substr(Mark.size(), VectorSize);
    try {
        return TryFromJson<Values>(AesDecrypt(body.substr(Mark.size() + VectorSize), Key("secrets"), vector));
    } catch (const CryptoError&) {
        return std::nullopt;
    }
}

struct Store final : System {
    std::optional<Values> values;
    /// The file is there but may not be read: this run keeps its logins in memory and never writes over it.
    bool unreadable = false;

    Values& Loaded() {
        if (values) return *values;
        const std::filesystem::path file = Secrets::File();
        const std::optional<std::string> bytes = Files::TryRead(file);
        if (bytes) {
            values = Open(*bytes);
            if (!values) {
                Log::Error("Secrets | {} is damaged and is set aside; signing in again will fill it", file.string());
                try {
                    Files::SetAside(file);
                } catch (const FileError& error) {
                    Log::Error("Secrets | {}", error.what());
                }
            }
        } else if (Files::Exists(file)) {
            // It may be whole: its logins come back once it can be read again.
            Log::Error(
                "Secrets | {} cannot be read, so this run goes on without the logins kept in it and leaves it as it "
                "is; they come back once the player's account may read it",
                file.string());
            unreadable = true;
        }
        if (!values) values.emplace();
        return *values;
    }

    void Save() {
        if (!unreadable) Files::Save(Secrets::File(), Seal(*values), Files::Access::OwnerOnly);
    }
};

}  // namespace

std::optional<std::string> Secrets::Get(std::string_view name) {
    const Values& values = Runtime::Get<Store>().Loaded();
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

void Secrets::Set(std::string_view name, std::string_view value) {
    Store& store = Runtime::Get<Store>();
    std::string& kept = store.Loaded()[std::string(name)];
    if (kept == value && Files::Exists(File())) return;
    kept = value;
    store.Save();
}

void Secrets::Remove(std::string_view name) {
    Store& store = Runtime::Get<Store>();
    if (store.Loaded().erase(std::string(name)) > 0) store.Save();
}

std::filesystem::path Secrets::File() {
    return Paths::UserData() / FileName;
}

}  // namespace glimmer::inline platform

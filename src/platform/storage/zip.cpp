/*
 * Reads and writes zip archives in memory through libzip. Both directions wrap byte buffers as
 * sources, open an archive over one and drain the result through ReadAll, which enforces a size
 * limit. libzip takes over sources and archives at certain successful calls, so each owner here
 * lets go, or takes another reference, only after such a call has succeeded.
 */
#include "platform/storage/zip.h"

#include <array>
#include <cstdio>
#include <memory>

#include <fmt/format.h>
#include <zip.h>

#include "platform/storage/files.h"

namespace glimmer::inline platform {
namespace {

struct Free {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
    // Discarding writes nothing, so an exception drops a half-built archive.
    void operator()(zip_t* archive) const { zip_discard(archive); }
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

void Require(bool condition, std::string_view problem = "is damaged") {
    if (!condition) throw FormatError(fmt::format("The archive {}", problem));
}

// The 0 leaves the buffer with the caller: the bytes are not copied and must outlive the source.
Owned<zip_source_t> SourceOf(std::string_view bytes) {
    Owned<zip_source_t> source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
    if (!source) throw std::bad_alloc();
    return source;
}

Owned<zip_t> OpenArchive(const Owned<zip_source_t>& source, int flags) {
    Owned<zip_t> archive(zip_open_from_source(source.get(), flags, nullptr));
    Require(archive != nullptr);
    zip_source_keep(source.get());  // The archive has taken our reference.
    return archive;
}

/// Counts what really comes out, for the sizes that an archive declares may be lies.
template <class T>
std::string ReadAll(T* from, zip_int64_t (*read)(T*, void*, zip_uint64_t), size_t limit) {
    std::string bytes;
    std::array<char, 1 << 15> block;
    while (const zip_int64_t count = read(from, block.data(), block.size())) {
        // Zero ends the loop; a negative count is a read error.
        Require(count > 0);
        bytes.append(block.data(), count);
        // Checked after each block of 32768 bytes, so memory overshoots the limit by one block at
        // most: with a limit of 100000, the fourth full block makes 131072 and throws.
        Require(bytes.size() <= limit, "unpacks to too much");
    }
    return bytes;
}

}  // namespace

std::vector<ZipEntry> ReadZip(std::string_view bytes, ZipLimits limits) {
    Require(!bytes.empty());
    const auto source = SourceOf(bytes);
    const auto archive = OpenArchive(source, ZIP_RDONLY);
    const auto count = static_cast<size_t>(zip_get_num_entries(archive.get(), 0));
    Require(count <= limits.entries, "has too many entries");

    std::vector<ZipEntry> entries;
    for (size_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        // Folder entries are checked too, before the next line skips them.
        Require(name && Files::IsSafeRelativePath(name), "names a file outside itself");
        if (std::string_view(name).ends_with('/')) continue;
        const Owned<zip_file_t> file(zip_fopen_index(archive.get(), index, 0));
        Require(file != nullptr);
        entries.push_back({name, ReadAll(file.get(), zip_fread, limits.unpackedBytes)});
        // The limit is for the archive as a whole: of 100 bytes, a first entry of 60 leaves 40 for
        // the rest. ReadAll has held the size to the limit, so this cannot wrap below zero.
        limits.unpackedBytes -= entries.back().bytes.size();
    }
    return entries;
}

std::string WriteZip(std::span<const ZipEntry> entries) {
    // For no entries libzip writes nothing at all, in place of this bare end record.
    if (entries.empty()) return std::string("PK\5\6").append(18, '\0');

    // A DOS date holds the day in the low five bits, the month above it and the years since 1980
    // above that. The fixed date keeps the time of writing out of the archive.
    constexpr zip_uint16_t FirstOfJanuary1980 = 1 << 5 | 1;
    const auto output = SourceOf({});
    auto archive = OpenArchive(output, ZIP_TRUNCATE);
    for (const ZipEntry& entry : entries) {
        auto content = SourceOf(entry.bytes);
        // Without an overwrite flag, a name already in the archive is refused, so duplicates throw
        // below.
        const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
        Require(index >= 0, fmt::format("cannot take \"{}\"", entry.name));
        // The archive owns the source only once the add has succeeded; until then `content` must
        // free it.
        std::ignore = content.release();
        zip_file_set_dostime(archive.get(), index, 0, FirstOfJanuary1980, 0);
    }
    // The entries' bytes are read here, not when they are added. A successful close also frees the
    // archive, hence the release; after a failed one the owner still discards it.
    Require(zip_close(archive.get()) == 0, "cannot be written");
    std::ignore = archive.release();

    // The reference kept in OpenArchive lets `output` outlive the archive, so the finished bytes
    // can be read back.
    Require(zip_source_open(output.get()) == 0, "cannot be written");
    return ReadAll(output.get(), zip_source_read, SIZE_MAX);
}

}  // namespace glimmer::inline platform

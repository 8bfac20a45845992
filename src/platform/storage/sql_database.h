#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/storage/files.h"

namespace glimmer::inline platform {

/// A statement that SQLite refused, or a file that is no sound database.
class SqlError : public FileError {
public:
    SqlError(const std::string& message, bool damaged) : FileError(message), damaged(damaged) {}
    /// The file itself is at fault, not the statement: set it aside and start anew.
    const bool damaged;
};

using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

struct SqlRow {
    std::vector<SqlValue> values;

    bool IsNull(size_t column) const { return std::holds_alternative<std::nullptr_t>(values.at(column)); }
    /// Null reads as 0 or empty. A value of another type throws SqlError.
    int64_t Int(size_t column) const;
    std::string Text(size_t column) const;
};

/// The URI by which SQLite opens `file` with `options`, such as "mode=ro", whatever characters its path holds.
std::string SqlUri(const std::filesystem::path& file, std::string_view options);

/// One SQLite file, for servers that keep their state on disk. Statements take their values through `?`, never spliced
/// into the text. Not thread-safe: one thread uses it.
class SqlDatabase {
public:
    /// Opens or creates the file and checks it. The file and its logs are made readable by their owner only, as a
    /// server's records hold tokens and keys. Throws SqlError.
    explicit SqlDatabase(const std::filesystem::path& file);
    /// An empty database in memory.
    static SqlDatabase InMemory();
    /// What the file and its write-ahead log hold, copied into memory with nothing written to the disk, for a server
    /// that cannot write there. Throws SqlError when they cannot be read.
    static SqlDatabase CopyInMemory(const std::filesystem::path& file);
    ~SqlDatabase();
    SqlDatabase(SqlDatabase&&) noexcept;
    SqlDatabase& operator=(SqlDatabase&&) noexcept;

    /// Runs one statement. Throws SqlError.
    std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlValue> values = {});
    /// Runs statements that take no values, such as a schema.
    void Script(std::string_view sql);
    /// Rows that the last statement changed.
    int64_t Changes() const;

    /// Runs `work` in one transaction: all of it, or none of it when it throws.
    template <class Work>
    auto Transaction(Work&& work) {
        Script("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                Script("COMMIT");
            } else {
                auto result = work();
                Script("COMMIT");
                return result;
            }
        } catch (...) {
            Script("ROLLBACK");
            throw;
        }
    }

private:
    struct Handle;
    explicit SqlDatabase(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle;
};

}  // namespace glimmer::inline platform

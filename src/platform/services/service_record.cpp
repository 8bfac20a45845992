/*
 * Appends each event to a local file as a line of JSON, then raises it to subscribers. Opening,
 * adding and closing share one static record, whose empty path means closed: events then still
 * reach subscribers but aren't written.
 */
#include "platform/services/service_record.h"

#include <fstream>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/text/date_time.h"

namespace glimmer::inline platform {
namespace {

struct RecordFile {
    std::filesystem::path path;
    uintmax_t maxBytes = 0;
    // Outcome of the latest write: a run of failures logs one warning, and a success arms the
    // next.
    bool failing = false;

    void Append(const std::string& line) {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(path, error);
        // The new line counts too: with a limit of 100, a file of 90 bytes is moved away before a
        // line of 11. A file that doesn't exist yet sets the error and skips this.
        if (!error && size + line.size() > maxBytes) std::filesystem::rename(path, path.string() + ".1", error);

        std::ofstream stream(path, std::ios::app);
        const bool failed = !(stream << line << std::flush);
        if (!std::exchange(failing, failed) && failed) Log::Warning("Services | Cannot write {}", path.string());
    }
};

RecordFile& TheFile() {
    static RecordFile file;
    return file;
}

}  // namespace

Json ServiceEvent::WriteJson() const {
    return Json::Object({{"service", service}, {"name", name}, {"parameters", parameters}});
}

void ServiceRecord::Add(std::string_view service, std::string_view name, Json parameters) {
    const ServiceEvent event{std::string(service), std::string(name), std::move(parameters)};
    if (!TheFile().path.empty()) {
        TheFile().Append(event.WriteJson().Set("time", DateTime::UtcNow().ToString("O")).ToString() + '\n');
    }
    Added.Raise(event);
}

void ServiceRecord::Open(const std::filesystem::path& file, uintmax_t maxBytes) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    TheFile() = {file, maxBytes};
}

void ServiceRecord::Close() {
    TheFile() = {};
}

}  // namespace glimmer::inline platform

/*
 * Turns the flags into the options of one Driver, then answers standard input line by line until
 * the input ends or the game quits. Flags that need more than a plain conversion are kept as text
 * and read inside the callback, before the Driver is built, so a bad value throws before there is
 * a game.
 */
#include <iostream>

#include "app/command_line.h"
#include "platform/runtime/log.h"
#include "platform/storage/files.h"
#include "platform/text/date_time.h"
#include "platform/text/strings.h"
#include "tools/driver/driver.h"

using namespace glimmer;

namespace {

UtcTime ReadTime(const std::string& text) {
    const std::optional<DateTime> time = DateTime::TryParseRoundTrip(text);
    if (!time) throw std::invalid_argument("--now reads like 2026-01-05T12:00:00Z, not " + text);
    // UtcTime counts from the start of 1970, so the time is brought to UTC and taken as ticks
    // since then: 1970-01-02T00:00:00Z gives one day of ticks.
    return UtcTime(Ticks((time->ToUniversalTime() - DateTime(1970, 1, 1)).Ticks()));
}

Json ReadRemoteConfig(const std::filesystem::path& file) {
    try {
        const Json values = Json::Parse(Files::Read(file));
        // Called only for the error it throws, so that a value that is no text is reported here,
        // with the file's name.
        for (const auto& member : values.Members()) member.value.AsString();
        return values;
    } catch (const JsonError& error) {
        throw std::invalid_argument(fmt::format("{} is no object of texts: {}", file.string(), error.what()));
    }
}

std::pair<int, std::filesystem::path> ReadLevelFlag(const std::string& text) {
    const size_t equals = text.find('=');
    const std::optional<int> number = TryParse<int>(text.substr(0, equals));
    // Without an equals sign substr takes the whole text, so "12" still reads as a number and only
    // the second test refuses it. The split is at the first sign: "12=a=b" means level 12 and the
    // file "a=b".
    if (!number || equals == text.npos) throw std::invalid_argument("--level reads like 12=FILE, not " + text);
    const std::string file = text.substr(equals + 1);
    if (!Files::Exists(file)) throw std::invalid_argument("there is no level file " + file);
    return {*number, file};
}

int Serve(driver::Driver& driver) {
    bool failed = false;
    // HasQuit is asked before reading, so after a quit the program does not wait for another line.
    for (std::string line; !driver.HasQuit() && std::getline(std::cin, line);) {
        // A blank line gets no answer, so a caller must not wait for one.
        if (IsBlank(line)) continue;
        const Json answer = driver.Execute(line);
        // One failed command makes the exit code a failure, but the lines after it are still
        // served.
        failed |= !answer["ok"].AsBool();
        // The flush of endl matters: through a pipe the answer could otherwise sit in the buffer
        // while the caller waits for it.
        std::cout << answer.ToString() << std::endl;
    }
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    driver::Driver::Options options;
    std::string now, size, remoteConfig;
    std::vector<std::string> levels;
    bool verbose = false;

    CLI::App flags("Runs Glimmer Drop with no window: a command a line in, a line of JSON out. See docs/driver.md.",
                   "glimmerdrop-drive");
    flags.add_option("--user-dir", options.game.userFolder, "The player's folder")->type_name("DIR")->required();
    flags.add_option("--seed", options.game.runtime.seed, "The seed of all chance");
    // The defaults in these help texts are only words. The values come from Driver::Options, so
    // change both together.
    flags.add_option("--now", now, "The device clock and the time server (default: 2026-01-05T12:00:00Z)");
    flags.add_option("--size", size, "The screen (default: 540x960)")->type_name("WxH");
    flags.add_option("--locale", options.locale, "The device's locale (default: en_US)");
    flags.add_option("--remote-config", remoteConfig, "JSON laid over the remote configuration")->type_name("FILE");
    flags.add_option("--level", levels, "Serve FILE as level N")->type_name("N=FILE");
    flags.add_option("--settings", options.game.settingsFile, "As for the game")->type_name("FILE");
    // The driver divides one by this, so the range rules out zero and keeps a frame between 1/240
    // s and 0.2 s.
    flags.add_option("--fps", options.framesPerSecond, "Frames a second (default: 60)")->check(CLI::Range(5, 240));
    flags.add_flag("--offline", options.offline, "Start with no network");
    flags.add_flag("--skip-tutorials", options.skipTutorials, "Start with no tutorial due");
    // Standard output carries the answers, one a line, so the log must not be mixed into it.
    flags.add_flag("--verbose", verbose, "Copy the log to standard error");

    return app::RunProgram(flags, argc, argv, [&] {
        Log::EchoToConsole(verbose);
        if (!now.empty()) options.now = ReadTime(now);
        if (!size.empty()) options.size = app::ParseScreenSize(size);
        if (!remoteConfig.empty()) options.game.standIns.remoteConfig = ReadRemoteConfig(remoteConfig);
        for (const std::string& level : levels) options.game.standIns.levels.insert(ReadLevelFlag(level));
        driver::Driver driver(options);
        return Serve(driver);
    });
}

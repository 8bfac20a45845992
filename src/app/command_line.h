#pragma once

#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace glimmer::app {

/// The frame of a `main`: reads the flags, runs `program`, and turns any failure into one line and an exit code.
template <class Program>
int RunProgram(CLI::App& flags, int argc, char** argv, Program program) {
    try {
        flags.parse(argc, argv);
        return program();
    } catch (const CLI::Success& request) {
        return flags.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", flags.get_name(), error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace glimmer::app

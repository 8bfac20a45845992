/*
 * Runs each selected test in a process of its own and sums up the results. When several are
 * selected, the parent forks and executes this same program once per test, with a filter for its
 * name. That child finds one test selected, runs it through GoogleTest and has the usual printer
 * replaced by one for failures.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// The game keeps static state, so each test needs a process of its own. When several are selected, this runs the
/// program again for each in place of running them.
class ProcessPerTest final : public testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const testing::UnitTest& all) override {
        // A child's filter leaves one test, so it returns here and does not start processes in
        // turn.
        if (all.test_to_run_count() <= 1) return;

        std::vector<std::string> failed;
        for (int s = 0; s < all.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *all.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const std::string name = fmt::format("{}.{}", suite.name(), suite.GetTestInfo(t)->name());
                if (suite.GetTestInfo(t)->should_run() && !Passes(name)) failed.push_back(name);
            }
        }
        for (const std::string& name : failed) fmt::print("FAILED {}\n", name);
        fmt::print("{} of {} tests passed\n", all.test_to_run_count() - failed.size(), all.test_to_run_count());
        // Exits before GoogleTest gets to run any test in this process.
        std::exit(failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
    }

private:
    static bool Passes(const std::string& name) {
        const std::string filter = "--gtest_filter=" + name;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            setenv("GLIMMER_QUIET_TEST", "1", 1);
            execl("/proc/self/exe", "glimmerdrop-tests", filter.c_str(), nullptr);
            // Reached only if execl failed, as it does not return otherwise.
            _exit(EXIT_FAILURE);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0) return false;
        if (WIFSIGNALED(status)) fmt::print("{} died of signal {}\n", name, WTERMSIG(status));
        return status == 0;
    }
};

class FailurePrinter final : public testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.failed()) return;
        fmt::print("{}:{}: {}\n", result.file_name() ? result.file_name() : "", result.line_number(), result.message());
        // Sends the message out at once, so that a later crash of the test can't lose it.
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Set before any test or child starts, since children inherit both.
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    testing::InitGoogleTest(&argc, argv);

    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    if (std::getenv("GLIMMER_QUIET_TEST")) {
        // Release hands the printer over to the caller, who must delete it.
        delete listeners.Release(listeners.default_result_printer());
        listeners.Append(new FailurePrinter);
    }
    listeners.Append(new ProcessPerTest);
    return RUN_ALL_TESTS();
}

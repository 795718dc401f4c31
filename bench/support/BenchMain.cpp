// Bench entry: the process set up as the test main does it, one QApplication, then the
// benchmarks. After the usual table it prints, for benchmarks named "<group>/<variant>",
// each variant's time as a ratio to the variant "bare" of its group (the bare engine),
// and the ratios asked for with reportRatio (BenchRatios.h).
// Top-level widgets the benchmarks leave are deleted at the end.
#include "bench/support/BenchRatios.h"
#include "platform/view/HtmlView.h"
#include "app/ProcessSetup.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>>& askedRatios() {
    static std::vector<std::pair<std::string, std::string>> ratios;
    return ratios;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions, use the median when there is one, else the single run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate) {
                medians_[name] = time;
            } else if (!medians_.count(name)) {
                singles_[name] = time;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::map<std::string, double> times = singles_;
        for (const auto& [name, time] : medians_)
            times[name] = time;
        bool header = false;
        for (const auto& [name, time] : times) {
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            const std::string group = name.substr(0, slash);
            const auto bare = times.find(group + "/bare");
            if (bare == times.end() || bare->first == name || bare->second <= 0)
                continue;
            if (!header) {
                std::printf("\nRatio to the bare engine (real time):\n");
                header = true;
            }
            std::printf("  %-40s %6.2fx\n", name.c_str(), time / bare->second);
        }
        header = false;
        for (const auto& [name, baseline] : askedRatios()) {
            const auto time = times.find(name);
            const auto base = times.find(baseline);
            if (time == times.end() || base == times.end() || base->second <= 0)
                continue;
            if (!header) {
                std::printf("\nRatios between benchmarks (real time):\n");
                header = true;
            }
            std::printf("  %-40s %6.2fx of %s\n", name.c_str(), time->second / base->second,
                        baseline.c_str());
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> singles_;
    std::map<std::string, double> medians_;
};

} // namespace

void reportRatio(const std::string& name, const std::string& baseline) {
    askedRatios().emplace_back(name, baseline);
}

int main(int argc, char** argv) {
    processsetup::prepareHeadless();
    HtmlView::registerSchemes();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Widgets the benchmarks made go before the application (web pages before their
    // profiles). A window may own another (a dialog), which goes with it: each is looked
    // at again before it is deleted.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const QList<QPointer<QWidget>> guarded(windows.cbegin(), windows.cend());
    for (const QPointer<QWidget>& window : guarded) {
        delete window.data();
    }
    return 0;
}

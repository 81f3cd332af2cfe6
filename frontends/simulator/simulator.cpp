/*
 * Runs a whole simulation from settings to reports. The output files are opened first; then, for
 * each policy in turn, the lives are played, summed up, printed as a table, added as CSV rows and
 * kept as a survival curve. The picture and the JSON wait until the loop is over because they
 * cover all the policies together. A file that cannot be opened ends the run at once, while a
 * failed life only turns the exit code to 1.
 */
#include "frontends/simulator/simulator.h"

#include <unistd.h>

#include <fstream>

#include "frontends/simulator/summary.h"
#include "frontends/simulator/survival_plot.h"

namespace simulator {

namespace {

// sysconf gives -1 when it cannot tell the count, which becomes one job.
int JobsFor(const Settings& settings) {
    if (settings.jobs > 0) return settings.jobs;
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    return processors > 0 ? static_cast<int>(processors) : 1;
}

// Opens an output file before any life is played, so a bad path costs no waiting.
bool OpenOutput(const std::optional<std::filesystem::path>& path, std::ofstream& file,
                std::ostream& err) {
    if (!path) return true;
    file.open(*path, std::ios::binary | std::ios::trunc);
    if (file) return true;
    err << "ashen: cannot write " << path->string() << "\n";
    return false;
}

// The stream buffers, so a full disk may show only at the flush; earlier write errors stay set on
// the stream and are caught here too.
bool Finish(const std::optional<std::filesystem::path>& path, std::ofstream& file,
            std::ostream& err) {
    if (!path) return true;
    file.flush();
    if (file) return true;
    err << "ashen: writing " << path->string() << " failed\n";
    return false;
}

}  // namespace

std::string_view PolicyText(PolicyName policy) {
    return policy == PolicyName::Naive ? "naive" : "careful";
}

std::optional<PolicyName> PolicyNamed(std::string_view name) {
    if (name == "naive") return PolicyName::Naive;
    if (name == "careful") return PolicyName::Careful;
    return std::nullopt;
}

int Run(const Settings& settings, uint64_t seed, const SetUp& setUp, std::ostream& out,
        std::ostream& err) {
    std::ofstream csv, svg;
    if (!OpenOutput(settings.csv, csv, err) || !OpenOutput(settings.svg, svg, err)) return 1;
    std::vector<PolicyName> policies = settings.policies;
    if (policies.empty()) policies.push_back(PolicyName::Careful);
    int jobs = JobsFor(settings);
    Caps caps{settings.maxTurns, settings.maxDays};
    if (settings.csv) WriteCsvHeader(csv);

    int code = 0;
    std::vector<SurvivalCurve> curves;
    nlohmann::ordered_json summaries = nlohmann::ordered_json::array();
    for (PolicyName policy : policies) {
        // Each policy gets the same seed and caps, so their lives can be set side by side.
        PoolRun run = PlayLives(setUp, policy, caps, seed, settings.lives, jobs);
        for (const std::string& failure : run.failures)
            err << "ashen: " << failure << "\n";
        if (!run.failures.empty()) code = 1;
        Summary summary =
            Summarise(policy, jobs, seed, run.results, run.wallSeconds, run.cpuSeconds);
        WriteTable(out, summary);
        out << "\n";
        summaries.push_back(SummaryJson(summary));
        if (settings.csv) WriteCsvRows(csv, summary, run.results);
        // The results are moved away here, so whatever reads them must come before.
        curves.push_back({std::string(PolicyText(policy)), std::move(run.results)});
    }
    if (settings.svg) svg << SurvivalPlot(curves);
    if (!Finish(settings.csv, csv, err) || !Finish(settings.svg, svg, err)) code = 1;
    // One policy prints its bare object; several are wrapped in an object under "policies".
    if (settings.json)
        out << (summaries.size() == 1 ? summaries[0]
                                      : nlohmann::ordered_json{{"policies", summaries}})
                   .dump()
            << "\n";
    return code;
}

}  // namespace simulator

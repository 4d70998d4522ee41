// report.html of a study of 1,000 visits in two conditions, 40 products and eight sections each, written
// from its tables' text as `study aggregate --report` writes it (the visits' folders are not there, so no
// folder is linked; the route plots are).

#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "analysis/StudyReport.h"

namespace {

constexpr int kVisits = 1000;
constexpr int kProducts = 40;
constexpr int kSections = 8;

// Fills the report in memory, each table as CSV text with its header line first. A row needs as
// many fields as its header: 17 for products, 12 plus one per section for visits, so a column
// added to one has to be added to the other.
analysis::StudyReport thousandVisits() {
    analysis::StudyReport report;
    report.out = "/nonexistent-aggregate";
    report.byCondition = true;
    report.products =
        "condition,product,brand,name,amount,section,price,price_min,price_max,varies,participants,"
        "looked,dwell_mean,dwell_median,first_look_mean,first_look_median,bought\n";
    report.visits =
        "participant,session,condition,study,status,mode,seconds,items,total,walked_m,carried_m,"
        "seconds_at_till";
    for (int s = 0; s < kSections; ++s) report.visits += fmt::format(",seconds_S{}", s);
    report.visits += "\n";
    for (const char* condition : {"A", "B"}) {
        report.groups.push_back({false, condition, fmt::format("condition {}", condition), {}});
        // The looked and bought shares rise with the product number: product 20 gets 0.500 and
        // 0.250. Taking p modulo kSections puts five products in each section per condition.
        for (int p = 0; p < kProducts; ++p)
            report.products += fmt::format(
                "{},Shelves/P{},Brand,Product {},1 l,S{},1.29,1.29,1.29,,500,{:.3f},"
                "1.000,0.800,10.000,9.000,{:.3f}\n",
                condition, p, p, p % kSections, p / 40.0, p / 80.0);
    }
    // Even numbers go to A and odd ones to B, 500 visits each, matching the 500 participants
    // written in the product rows. The seconds cycle through 100 to 116, so visit 20 gets 103.000.
    for (int v = 0; v < kVisits; ++v) {
        const std::string name = fmt::format("P{:04}", v);
        const char* condition = v % 2 == 0 ? "A" : "B";
        report.visits += fmt::format("{},,{},pilot,complete,store,{:.3f},3,4.50,12.000,3.000,2.000", name, condition,
                                     100.0 + v % 17);
        for (int s = 0; s < kSections; ++s) report.visits += fmt::format(",{:.3f}", 1.0 + s);
        report.visits += "\n";
        // Takes the name and condition of the row just written, so that a visit's link and its
        // table row agree.
        report.visitLinks.push_back({name, "", condition, fmt::format("paths/{}-{}.png", name, condition),
                                     fmt::format("/nonexistent-study/{}", name)});
        report.versions.emplace_back(condition, "0.1.0");
    }
    return report;
}

void BM_ReportOfThousandVisits(benchmark::State& state) {
    // Built once ahead of the loop, so the timing leaves out the making of the tables.
    const analysis::StudyReport report = thousandVisits();
    // Outlives the loop because the page_kB counter reads the last page's size after it; a failed
    // page leaves 0.
    size_t bytes = 0;
    for (auto _ : state) {
        const codec::Result<std::string> page = analysis::studyReportHtml(report);
        if (!page) state.SkipWithError(page.error().message().c_str());
        bytes = page ? page.value().size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["page_kB"] = static_cast<double>(bytes) / 1000.0;
}
BENCHMARK(BM_ReportOfThousandVisits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The benchmark table: pass and miss against each goal's direction, figures
// keyed by scene gathered into one JSON object, unmeasured figures as misses
// and nulls, and the micro-benchmark figures it accepts from outside.
#include "app/runner/BenchReport.h"
#include "app/runner/BenchScenes.h"

#include <gtest/gtest.h>

namespace sl::app {
namespace {

// Checks a report through the text it gives out and through the percentile helper it relies on for
// nothing here. The first test fills a BenchReport by hand and looks for the same figures in its
// table and its JSON, the second feeds "name=value" strings through addMeasured, and the last
// calls percentile directly. Each test builds its own input, so they share no state and can run in
// any order.
TEST(BenchReport, TableAndJsonAgreeOnEachFigureAndItsGoal) {
    BenchReport report;
    report.add("startup_ms", "", 180.0, 250.0, true, "ms");
    report.add("frame_ms_median", "menu", 12.0, 16.7, true, "ms");
    report.add("frame_ms_median", "level0", 22.5, 16.7, true, "ms");
    report.add("sim_speed_x_min", "", 500.0, 500.0, false, "x");
    report.add("rss_menu_mb", "", std::nullopt, 120.0, true, "MB");
    report.hitches.push_back({"level0", 48, 118.4, "scene load"});

    const std::string table = report.table();
    // Cuts one figure's line out of the table, so a verdict found in it belongs to that figure.
    // The space after the name stops a match on a longer name that begins the same way. For a name
    // that is absent, find gives npos and substr throws, which fails the test.
    auto row = [&](const std::string& name) { return table.substr(table.find(name + " "), table.find('\n', table.find(name + " ")) - table.find(name + " ")); };
    EXPECT_NE(row("startup_ms").find("pass"), std::string::npos) << table;
    EXPECT_NE(row("frame_ms_median[menu]").find("pass"), std::string::npos) << table;
    EXPECT_NE(row("frame_ms_median[level0]").find("miss"), std::string::npos) << table;
    EXPECT_NE(row("sim_speed_x_min").find("pass"), std::string::npos) << "a lower bound is met at the bound\n" << table;
    EXPECT_NE(row("rss_menu_mb").find("miss"), std::string::npos) << "unmeasured is a miss\n" << table;

    const std::string json = report.json();
    EXPECT_NE(json.find("\"startup_ms\": 180,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"frame_ms_median\": {\"menu\": 12, \"level0\": 22.5}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"rss_menu_mb\": null"), std::string::npos) << json;
    // Values nest by scene, but the goals use a flat key of name, dot and scene. Here 22.5 against
    // at most 16.7 gives false.
    EXPECT_NE(json.find("\"frame_ms_median.level0\": {\"goal\": 16.7, \"at_most\": true, \"pass\": false}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("{\"scene\": \"level0\", \"frame\": 48, \"ms\": 118.4, \"cause\": \"scene load\"}"),
              std::string::npos)
        << json;
}

TEST(BenchReport, AcceptsOnlyKnownMicroBenchmarkFiguresWithNumbers) {
    BenchReport report;
    std::string error;
    EXPECT_TRUE(report.addMeasured("prefs_write_p99_us=42.5", error)) << error;
    ASSERT_EQ(report.figures.size(), 1u);
    EXPECT_EQ(report.figures[0].goal, 100.0);
    EXPECT_TRUE(report.figures[0].passes());
    // Each string fails in its own way: no value, a word, a not-a-number that parsers may accept,
    // a name outside the known figures, and no equals sign.
    for (const char* bad : {"prefs_write_max_us=", "prefs_write_max_us=fast", "prefs_write_max_us=nan", "frame_ms=3",
                            "prefs_write_p99_us"}) {
        EXPECT_FALSE(report.addMeasured(bad, error)) << bad;
        EXPECT_NE(error.find("--bench-add"), std::string::npos) << bad;
    }
    // Still the one figure from the first call: a refused string must add nothing.
    EXPECT_EQ(report.figures.size(), 1u);
}

TEST(BenchScenes, PercentileIsTheNearestRank) {
    // The samples are out of order, so the result can't depend on the caller sorting them. Of
    // five, 0.5 gives rank ceil(2.5) = 3 and 0.99 gives rank ceil(4.95) = 5.
    const std::vector<double> ms{5, 1, 4, 2, 3};
    EXPECT_EQ(percentile(ms, 0.5), 3.0);
    EXPECT_EQ(percentile(ms, 0.99), 5.0);
    EXPECT_EQ(percentile(ms, 0.0), 1.0);
    EXPECT_EQ(percentile({}, 0.5), 0.0);
}

}  // namespace
}  // namespace sl::app

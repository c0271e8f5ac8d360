// The curve of the levels: bands, the check, the Markdown tables and the SVG plot.
#include "tools/level_curve.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

// Levels per band. The level axis of the plot uses it too, for the spacing of its labels.
constexpr int32_t kBand = 10;

// Level numbers start at 1, hence the shift before dividing: 1 to 10 give band 0, 11 to 20 give
// band 1, and 60 gives band 5.
int32_t BandOf(int32_t nLevel) {
    return (nLevel - 1) / kBand;
}

// The pattern must consume exactly one double. Text beyond 63 characters is cut off.
std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}

/// The time to clear of a cell, negative when no play was won.
double Clear(const PlaytestCell& cell) {
    return cell.MedianClearSeconds();
}

}  // namespace

// ---- Bands -----------------------------------------------------------------------------------------------

std::vector<CurveBand> CurveBands(const PlaytestRun& run, size_t nSkill) {
    // The first pass finds the bands and the second fills in their measures. The run's levels must
    // be in ascending order, because a new band opens whenever the band number differs from that
    // of the latest band. The ends are levels the run really holds: levels 3, 4 and 12 give the
    // bands 3-4 and 12-12.
    std::vector<CurveBand> bands;
    for (size_t l = 0; l < run.levels.size(); ++l) {
        const int32_t level = run.levels[l];
        if (bands.empty() || BandOf(bands.back().first) != BandOf(level)) {
            bands.push_back({.first = level, .last = level});
        }
        bands.back().last = level;
    }
    for (CurveBand& band : bands) {
        double lost = 0.0;
        double clear = 0.0;
        size_t plays = 0;
        size_t cleared = 0;
        for (size_t l = 0; l < run.levels.size(); ++l) {
            if (run.levels[l] < band.first || run.levels[l] > band.last) continue;
            const PlaytestCell& cell = run.Cell(l, nSkill);
            // Lost balls are summed over single plays and divided by the number of plays, so a
            // level with more plays weighs more in this mean.
            for (const PlaytestPlay& play : cell.plays) lost += play.ballsLost;
            plays += cell.plays.size();
            // The time to clear is a mean of level medians, each level weighing the same. Levels
            // without a won play are left out of both sum and count: medians of 40 and 60 beside
            // an unwon level give 50.
            if (Clear(cell) >= 0.0) {
                clear += Clear(cell);
                ++cleared;
            }
            band.worstStretch = std::max(band.worstStretch, cell.WorstStretch());
        }
        // An empty sum gives 0 instead of a division by zero. For the time to clear, a band with
        // no won level therefore holds 0, not the negative value that marks an unwon cell.
        band.ballsLost = plays == 0 ? 0.0 : lost / static_cast<double>(plays);
        band.clearSeconds = cleared == 0 ? 0.0 : clear / static_cast<double>(cleared);
    }
    return bands;
}

// ---- The check -------------------------------------------------------------------------------------------

namespace {

// Applies just to the skills named in stretchSkills and passes over the levels in givenLevels. The
// longest stretch of a cell is what counts, so a single bad play is enough for a fault; a stretch
// exactly at the limit passes.
void CheckStretches(const PlaytestRun& run, const CurveLimits& limits, std::vector<std::string>& faults) {
    for (size_t s = 0; s < run.skills.size(); ++s) {
        const std::string_view name = run.skills[s]->name;
        if (std::find(limits.stretchSkills.begin(), limits.stretchSkills.end(), name) ==
            limits.stretchSkills.end())
            continue;
        for (size_t l = 0; l < run.levels.size(); ++l) {
            if (std::find(limits.givenLevels.begin(), limits.givenLevels.end(), run.levels[l]) !=
                limits.givenLevels.end())
                continue;
            const double worst = run.Cell(l, s).WorstStretch();
            if (worst <= limits.stretchSeconds) continue;
            faults.push_back("level " + std::to_string(run.levels[l]) + " " + std::string(name) + ": " +
                             Format("%.0f", worst) + " s without progress (at most " +
                             Format("%.0f", limits.stretchSeconds) + ")");
        }
    }
}

// Compares each band with the one before it, within one skill. The loop starts at the second band,
// so a run with a single band yields no faults here.
void CheckBands(const PlaytestRun& run, const CurveLimits& limits, std::vector<std::string>& faults) {
    for (size_t s = 0; s < run.skills.size(); ++s) {
        const std::string name(run.skills[s]->name);
        const std::vector<CurveBand> bands = CurveBands(run, s);
        for (size_t b = 1; b < bands.size(); ++b) {
            const CurveBand& before = bands[b - 1];
            const CurveBand& band = bands[b];
            const std::string what =
                "levels " + std::to_string(band.first) + "-" + std::to_string(band.last) + " " + name + ": ";
            // This slack is an absolute number of balls: with a slack of 0.2 and 2.0 balls lost in
            // the band before, a fault needs fewer than 1.8.
            if (band.ballsLost + limits.lostSlack < before.ballsLost) {
                faults.push_back(what + Format("%.2f", band.ballsLost) + " balls lost a play, fewer than " +
                                 Format("%.2f", before.ballsLost) + " in the band before");
            }
            // This slack is a fraction of the earlier time: with 0.1 and 100 s in the band before,
            // a fault needs less than 90 s.
            if (band.clearSeconds < before.clearSeconds * (1.0 - limits.clearSlack)) {
                faults.push_back(what + Format("%.0f", band.clearSeconds) + " s to clear, less than " +
                                 Format("%.0f", before.clearSeconds) + " s in the band before");
            }
        }
    }
}

// Measures each level's median time to clear against the mean of its direct neighbours for the
// same skill, so a slow level stands out even where the band means look smooth.
void CheckSpikes(const PlaytestRun& run, const CurveLimits& limits, std::vector<std::string>& faults) {
    for (size_t s = 0; s < run.skills.size(); ++s) {
        for (size_t l = 0; l < run.levels.size(); ++l) {
            // Neighbours are the adjacent level numbers the run holds.
            double sum = 0.0;
            int count = 0;
            for (const size_t n : {l - 1, l + 1}) {
                // For the first level, l - 1 wraps round to the largest size_t, which the size
                // test rejects before it can be used as an index. The difference of 1 keeps out
                // entries that lie side by side in the run but skip level numbers, such as 4 and
                // 12.
                if (n >= run.levels.size() || std::abs(run.levels[n] - run.levels[l]) != 1) continue;
                // A neighbour that was never won has no time to offer; its negative marker would
                // drag the mean down.
                if (Clear(run.Cell(n, s)) < 0.0) continue;
                sum += Clear(run.Cell(n, s));
                ++count;
            }
            const double clear = Clear(run.Cell(l, s));
            // With no usable neighbour there is nothing to compare with. Otherwise neighbours at
            // 40 s and 60 s and a spike of 1.5 set the limit at 75 s, so 80 s is a fault. A level
            // never won has a negative time and falls below any non-negative limit, so it is not
            // reported here.
            if (count == 0 || clear <= limits.spike * sum / count) continue;
            faults.push_back("level " + std::to_string(run.levels[l]) + " " +
                             std::string(run.skills[s]->name) + ": " + Format("%.0f", clear) +
                             " s to clear, more than " + Format("%.1f", limits.spike) +
                             " times its neighbours' " + Format("%.0f", sum / count) + " s");
        }
    }
}

}  // namespace

// Faults come grouped by check, not by level. An empty result means that the run keeps within all
// the limits.
std::vector<std::string> CheckCurve(const PlaytestRun& run, const CurveLimits& limits) {
    std::vector<std::string> faults;
    CheckStretches(run, limits, faults);
    CheckBands(run, limits, faults);
    CheckSpikes(run, limits, faults);
    return faults;
}

// ---- The table -------------------------------------------------------------------------------------------

namespace {

/// "after", or "before → after" when there is a before.
std::string Pair(const char* pattern, const double* before, double after) {
    return before == nullptr ? Format(pattern, after)
                             : Format(pattern, *before) + " → " + Format(pattern, after);
}

// A negative time is the marker for no won play and must not appear as a number in the table.
std::string ClearText(double seconds) {
    return seconds < 0.0 ? "-" : Format("%.0f", seconds);
}

}  // namespace

// Writes the band table, then the level table. A null `before` leaves out the comparison.
// Otherwise the two runs are paired by index, so `before` must hold the same levels and skills in
// the same order as `after`. At least one skill is needed, since the rows of the first table are
// taken from the first skill's bands.
void WriteCurveTable(const PlaytestRun* before, const PlaytestRun& after, std::ostream& out) {
    // The first cell speaks for all in the heading, which is accurate as long as every cell has
    // the same number of plays.
    const size_t plays = after.cells.empty() ? 0 : after.cells.front().plays.size();
    out << "Each cell: " << (before ? "before → after; " : "") << plays
        << " plays per level and skill. *lost*: balls lost a play; *clear*: median seconds to clear (won "
           "plays; for a band, the mean of its levels'); *worst*: the longest stretch in seconds without "
           "a brick hit that counted, over all plays.\n\n";
    // Both tables share this heading: one label column and three columns per skill. The colons in
    // the second row align the numbers to the right, and each data row must fill the same number
    // of columns.
    auto header = [&](const char* first) {
        out << "| " << first;
        for (const PlayerSkill* skill : after.skills) {
            const std::string name(skill->name);
            out << " | " << name << " lost | " << name << " clear | " << name << " worst";
        }
        out << " |\n|---";
        for (size_t s = 0; s < after.skills.size(); ++s) out << "|---:|---:|---:";
        out << "|\n";
    };
    header("levels");
    std::vector<std::vector<CurveBand>> bandsAfter, bandsBefore;
    for (size_t s = 0; s < after.skills.size(); ++s) {
        bandsAfter.push_back(CurveBands(after, s));
        if (before) bandsBefore.push_back(CurveBands(*before, s));
    }
    for (size_t b = 0; b < bandsAfter.front().size(); ++b) {
        out << "| " << bandsAfter[0][b].first << "–" << bandsAfter[0][b].last;
        for (size_t s = 0; s < after.skills.size(); ++s) {
            const CurveBand& a = bandsAfter[s][b];
            const CurveBand* o = before ? &bandsBefore[s][b] : nullptr;
            out << " | " << Pair("%.2f", o ? &o->ballsLost : nullptr, a.ballsLost) << " | "
                << Pair("%.0f", o ? &o->clearSeconds : nullptr, a.clearSeconds) << " | "
                << Pair("%.0f", o ? &o->worstStretch : nullptr, a.worstStretch);
        }
        out << " |\n";
    }
    out << "\n";
    header("level");
    for (size_t l = 0; l < after.levels.size(); ++l) {
        out << "| " << after.levels[l];
        for (size_t s = 0; s < after.skills.size(); ++s) {
            const PlaytestCell& a = after.Cell(l, s);
            const PlaytestCell* o = before ? &before->Cell(l, s) : nullptr;
            // Pair takes the earlier value by address, so the results of these calls need a
            // variable to live in. The zeros are placeholders that are not printed when there is
            // no earlier run.
            const double lostBefore = o ? o->MeanBallsLost() : 0.0;
            const double worstBefore = o ? o->WorstStretch() : 0.0;
            out << " | " << Pair("%.2f", o ? &lostBefore : nullptr, a.MeanBallsLost()) << " | "
                << (o ? ClearText(Clear(*o)) + " → " : "") << ClearText(Clear(a)) << " | "
                << Pair("%.0f", o ? &worstBefore : nullptr, a.WorstStretch());
        }
        out << " |\n";
    }
}

// ---- The plot --------------------------------------------------------------------------------------------

namespace {

// Sizes in SVG user units. The left margin holds the axis values, the top one the legend and the
// first title, and the gap the upper chart's level numbers and the lower chart's title.
constexpr double kWidth = 760.0;
constexpr double kChartHeight = 230.0;
constexpr double kLeft = 56.0;
constexpr double kRight = 16.0;
constexpr double kTop = 46.0;
constexpr double kGap = 62.0;
// Picked by skill index modulo the array size, so a fourth skill would share the first colour.
constexpr std::array<const char*, 3> kColours = {"#d9480f", "#1971c2", "#2f9e44"};

/// A round number at or above `value` for the top of an axis: 1, 2 or 5 times a power of ten.
double NiceTop(double value) {
    // An axis top of 0 would make Chart::Y divide by zero, so a chart without positive values runs
    // up to 1.
    if (value <= 0.0) return 1.0;
    // The largest power of ten not above the value: 37 gives 10, and the steps 10, 20 and 50 end
    // at 50; 73 passes 50 and ends at 100.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= value) return step * power;
    }
    // A fallback for rounding in log10 or pow that leaves ten times the power just under the
    // value.
    return 10.0 * power;
}

// Maps levels and values to picture coordinates. Everything drawn in one chart must go through the
// same Chart, or the curves would not match the axes.
struct Chart {
    double top = 0.0;   // y of the chart's top edge in the picture
    double yMax = 1.0;  // the value at the top edge
    int32_t first = 1;  // the level at the left edge
    int32_t last = 60;  // the level at the right edge

    // The first level lands at 56 and the last at 744. The span is at least 1, so a run with one
    // level is drawn at the left edge instead of dividing by zero.
    [[nodiscard]] double X(double level) const {
        const double span = std::max(1, last - first);
        return kLeft + (level - first) / span * (kWidth - kLeft - kRight);
    }
    // SVG's y grows downwards, hence the inversion: 0 lies on the bottom edge and yMax on the top
    // one. With yMax 50, a value of 25 lies 115 below the top.
    [[nodiscard]] double Y(double value) const { return top + kChartHeight * (1.0 - value / yMax); }
};

/// The measure a chart shows: balls lost a play, or the median time to clear (negative: no play won).
using Measure = double (*)(const PlaytestCell&);
double LostOf(const PlaytestCell& cell) {
    return cell.MeanBallsLost();
}
double ClearOf(const PlaytestCell& cell) {
    return cell.MedianClearSeconds();
}

void Axes(const Chart& chart, const char* title, std::ostream& out) {
    char line[256];
    std::snprintf(line, sizeof(line),
                  "<text x=\"%.1f\" y=\"%.1f\" font-size=\"14\" font-weight=\"bold\">%s</text>\n", kLeft,
                  chart.top - 10.0, title);
    out << line;
    // Five grid lines at quarters of the axis: a top of 50 gives 0, 12.5, 25, 37.5 and 50. The %g
    // pattern prints whole numbers without decimals.
    for (int i = 0; i <= 4; ++i) {
        const double value = chart.yMax * i / 4.0;
        const double y = chart.Y(value);
        std::snprintf(line, sizeof(line),
                      "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#ddd\"/>"
                      "<text x=\"%.1f\" y=\"%.1f\" font-size=\"11\" text-anchor=\"end\">%g</text>\n",
                      kLeft, y, kWidth - kRight, y, kLeft - 6.0, y + 4.0, value);
        out << line;
    }
    for (int32_t level = chart.first; level <= chart.last; ++level) {
        // Labels the first level and the multiples of ten, so levels 1 to 60 show 1, 10, 20 and so
        // on up to 60.
        if (level != chart.first && level % kBand != 0) continue;
        const double x = chart.X(level);
        std::snprintf(line, sizeof(line),
                      "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#ddd\"/>"
                      "<text x=\"%.1f\" y=\"%.1f\" font-size=\"11\" text-anchor=\"middle\">%d</text>\n",
                      x, chart.top, x, chart.top + kChartHeight, x, chart.top + kChartHeight + 15.0, level);
        out << line;
    }
}

void Line(const Chart& chart, const PlaytestRun& run, size_t nSkill, Measure measure, bool dashed,
          std::ostream& out) {
    out << "<polyline fill=\"none\" stroke=\"" << kColours[nSkill % kColours.size()] << "\" stroke-width=\""
        << (dashed ? "1" : "1.5") << "\"" << (dashed ? " stroke-dasharray=\"4 3\" opacity=\"0.6\"" : "")
        << " points=\"";
    char point[48];
    for (size_t l = 0; l < run.levels.size(); ++l) {
        const double value = measure(run.Cell(l, nSkill));
        // A negative value means no won play. Its point is dropped, and the line runs straight
        // between the levels on either side.
        if (value < 0.0) continue;
        std::snprintf(point, sizeof(point), "%.1f,%.1f ", chart.X(run.levels[l]), chart.Y(value));
        out << point;
    }
    out << "\"/>\n";
}

// Draws each band's mean as a thick, translucent horizontal bar, so the thin line per level stays
// visible through it.
void BandSteps(const Chart& chart, const PlaytestRun& run, size_t nSkill, bool lost, std::ostream& out) {
    char line[256];
    for (const CurveBand& band : CurveBands(run, nSkill)) {
        const double y = chart.Y(lost ? band.ballsLost : band.clearSeconds);
        // Bars reach half a level past their ends so that adjacent bands meet: 1-10 and 11-20 both
        // touch 10.5. At the edges of the chart they are clamped, so the first bar starts at level
        // 1 and not at 0.5.
        std::snprintf(
            line, sizeof(line),
            "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"4\" "
            "opacity=\"0.45\"/>\n",
            chart.X(band.first - 0.5 < chart.first ? chart.first : band.first - 0.5), y,
            chart.X(band.last + 0.5 > chart.last ? chart.last : band.last + 0.5), y,
            kColours[nSkill % kColours.size()]);
        out << line;
    }
}

// Looks through the cells of every skill, which gives all skills of a chart one scale. Starting at
// 0 makes the negative markers of unwon cells drop out.
double Highest(const PlaytestRun& run, Measure measure) {
    double high = 0.0;
    for (const PlaytestCell& cell : run.cells) high = std::max(high, measure(cell));
    return high;
}

}  // namespace

void WriteCurvePlot(const PlaytestRun* before, const PlaytestRun& after, std::ostream& out) {
    // Comes to 608. The 40 units under the lower chart hold its level numbers and the caption of
    // the axis.
    const double height = kTop + 2.0 * kChartHeight + kGap + 40.0;
    char line[512];
    std::snprintf(line, sizeof(line),
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                  "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\">\n"
                  "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
                  kWidth, height, kWidth, height);
    out << line;
    // The legend: one colour per skill; before dashed.
    double x = kLeft;
    for (size_t s = 0; s < after.skills.size(); ++s) {
        std::snprintf(line, sizeof(line),
                      "<rect x=\"%.1f\" y=\"10\" width=\"14\" height=\"4\" fill=\"%s\"/>"
                      "<text x=\"%.1f\" y=\"16\" font-size=\"12\">%s</text>\n",
                      x, kColours[s % kColours.size()], x + 18.0, std::string(after.skills[s]->name).c_str());
        out << line;
        x += 90.0;
    }
    out << "<text x=\"" << x << "\" y=\"16\" font-size=\"12\">thin: per level, thick: band of ten"
        << (before ? ", dashed: before" : "") << "</text>\n";

    // The ends of the level axis come from `after` alone and rely on its levels being in ascending
    // order; the earlier run is plotted on the same axis.
    const int32_t first = after.levels.empty() ? 1 : after.levels.front();
    const int32_t last = after.levels.empty() ? 1 : after.levels.back();
    const std::array<std::pair<const char*, Measure>, 2> measures = {
        std::pair{"balls lost a play", &LostOf}, std::pair{"median seconds to clear", &ClearOf}};
    for (size_t m = 0; m < measures.size(); ++m) {
        const Measure measure = measures[m].second;
        double high = Highest(after, measure);
        // The scale covers both runs, so a higher dashed line from before still fits inside the
        // chart.
        if (before) high = std::max(high, Highest(*before, measure));
        // The charts are stacked: the first has its top at 46, the second at 338.
        const Chart chart{.top = kTop + static_cast<double>(m) * (kChartHeight + kGap),
                          .yMax = NiceTop(high),
                          .first = first,
                          .last = last};
        // SVG paints in document order, so the grid goes first and lies under the curves. For each
        // skill the dashed earlier line follows, then the current line and its band bars on top.
        Axes(chart, measures[m].first, out);
        for (size_t s = 0; s < after.skills.size(); ++s) {
            if (before) Line(chart, *before, s, measure, true, out);
            Line(chart, after, s, measure, false, out);
            BandSteps(chart, after, s, m == 0, out);
        }
    }
    std::snprintf(line, sizeof(line),
                  "<text x=\"%.1f\" y=\"%.1f\" font-size=\"12\" text-anchor=\"middle\">level</text>\n",
                  (kLeft + kWidth - kRight) / 2.0, height - 6.0);
    out << line << "</svg>\n";
}

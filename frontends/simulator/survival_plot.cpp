/*
 * Builds the survival picture as SVG text, from the background to the curves, so later shapes lie
 * over earlier ones. The curves share one horizontal scale, set by the longest life in any of
 * them, and a vertical one from 0 to 100%. Each curve comes from the sorted turns of its defeats:
 * it drops at each distinct turn and runs flat in between.
 */
#include "frontends/simulator/survival_plot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace simulator {

namespace {

constexpr double kWidth = 640, kHeight = 400;
// These margins leave a plot of 560 by 310 units: x from 60 to 620, y from 40 to 350.
constexpr double kLeft = 60, kRight = 20, kTop = 40, kBottom = 50;
constexpr const char* kColours[] = {"#c1599e", "#37a49d", "#7a9c65", "#ffd528"};

// A round step for about five ticks up to `top`.
int TickStep(int top) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, and takes the first that goes at most 8 whole times
    // into `top`. For 10000, 1000 goes 10 times and 2000 goes 5, so the step is 2000.
    for (int step = 1;; step *= 10) {
        for (int factor : {1, 2, 5}) {
            if (top / (step * factor) <= 8) return step * factor;
        }
    }
}

}  // namespace

std::string SurvivalPlot(const std::vector<SurvivalCurve>& curves) {
    // Starts at 1 so that x() does not divide by 0 when no turn was played.
    int most = 1;
    for (const SurvivalCurve& curve : curves) {
        for (const LifeResult& life : curve.lives)
            most = std::max(most, life.turns);
    }
    double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
    auto x = [&](double turns) { return kLeft + plotWidth * turns / most; };
    // SVG's y grows downwards, so the share is turned over: 0.75 gives 40 + 310 * 0.25 = 117.5.
    auto y = [&](double share) { return kTop + plotHeight * (1 - share); };

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kHeight << "\" viewBox=\"0 0 " << kWidth << " " << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#1b1d1e\"/>\n"
        << "<text x=\"" << kWidth / 2 << "\" y=\"22\" fill=\"#dddddd\" text-anchor=\"middle\" "
        << "font-size=\"15\">Lives still going after each turn</text>\n";
    // The grid and its labels.
    for (int share = 0; share <= 100; share += 25) {
        double at = y(share / 100.0);
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << at << "\" x2=\"" << kWidth - kRight
            << "\" y2=\"" << at << "\" stroke=\"#444\"/>\n<text x=\"" << kLeft - 8 << "\" y=\""
            << at + 4 << "\" fill=\"#aaa\" text-anchor=\"end\">" << share << "%</text>\n";
    }
    int step = TickStep(most);
    for (int turn = 0; turn <= most; turn += step) {
        svg << "<text x=\"" << x(turn) << "\" y=\"" << kHeight - kBottom + 18
            << "\" fill=\"#aaa\" text-anchor=\"middle\">" << turn << "</text>\n";
    }
    svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << kHeight - 12
        << "\" fill=\"#aaa\" text-anchor=\"middle\">exploration turns</text>\n";
    // One step line per curve: the share falls at every life's last turn that ended in defeat.
    for (size_t at = 0; at < curves.size(); ++at) {
        const SurvivalCurve& curve = curves[at];
        std::vector<int> ends;
        for (const LifeResult& life : curve.lives) {
            if (life.cause != Cause::Alive && life.cause != Cause::Stuck)
                ends.push_back(life.turns);
        }
        // The loop below counts equal turns as one run, so they must stand side by side.
        std::sort(ends.begin(), ends.end());
        // The floor of 1 keeps a curve without lives from dividing by 0; it stays at 100%.
        double lives = static_cast<double>(std::max<size_t>(curve.lives.size(), 1));
        const char* colour = kColours[at % std::size(kColours)];
        svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\""
            << x(0) << "," << y(1);
        size_t gone = 0;
        while (gone < ends.size()) {
            // Four lives with defeats at turns 10, 10 and 30 drop from 100% to 50% at 10 and to
            // 25% at 30. Two points at the same turn make each drop vertical.
            int turn = ends[gone];
            double before = 1 - gone / lives;
            while (gone < ends.size() && ends[gone] == turn)
                ++gone;
            svg << " " << x(turn) << "," << y(before) << " " << x(turn) << ","
                << y(1 - gone / lives);
        }
        // Carries the last share on to the right edge, so the undefeated lives still show there.
        svg << " " << x(most) << "," << y(1 - gone / lives) << "\"/>\n";
        double legendY = kTop + 16 + 18 * static_cast<double>(at);
        svg << "<line x1=\"" << kWidth - kRight - 140 << "\" y1=\"" << legendY - 4 << "\" x2=\""
            << kWidth - kRight - 116 << "\" y2=\"" << legendY - 4 << "\" stroke=\"" << colour
            << "\" stroke-width=\"2\"/>\n<text x=\"" << kWidth - kRight - 110 << "\" y=\""
            << legendY << "\" fill=\"#dddddd\">" << curve.name << " (" << curve.lives.size()
            << " lives)</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace simulator

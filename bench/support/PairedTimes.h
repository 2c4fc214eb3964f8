#pragma once
// Our side's time against a peer's, measured in interleaved pairs on the same input. The ratio is
// the peer's median over ours (above 1: ours is faster); beside it the lowest and highest ratio of
// one pair, so that a reader sees how far the runs spread.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

class PairedTimes {
public:
    void add(double ours, double peer)
    {
        ours_.push_back(ours);
        peer_.push_back(peer);
    }

    static double median(std::vector<double> values)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const size_t half = values.size() / 2;
        return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    }

    double ours() const { return median(ours_); }
    double peer() const { return median(peer_); }
    double ratio() const { return peer() / ours(); }

    // "0.97 (pairs 0.91-1.04, n=5)"
    std::string ratioText() const
    {
        double lowest = 0, highest = 0;
        for (size_t i = 0; i < ours_.size(); ++i) {
            const double r = peer_[i] / ours_[i];
            lowest = i == 0 ? r : std::min(lowest, r);
            highest = i == 0 ? r : std::max(highest, r);
        }
        char text[80];
        std::snprintf(text, sizeof text, "%.3f (pairs %.3f-%.3f, n=%zu)", ratio(), lowest, highest, ours_.size());
        return text;
    }

private:
    std::vector<double> ours_;
    std::vector<double> peer_;
};

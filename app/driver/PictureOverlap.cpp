/*
 * Searches the dumps of an event log for pictures drawn over each other although the scenario
 * wants them apart. For a dump whose tree has children, the drawn items are collected once, then
 * each pair of names is tried against every two of them, labels left out. Findings gather in one
 * text, so an empty result means that nothing overlapped.
 */
#include "driver/PictureOverlap.h"

#include <set>

#include "driver/LabelLayoutDrawn.h"

namespace driver {
namespace {

// Rounding in the dump's numbers: closer than this is not an overlap.
constexpr double kSlack = 1.0;

// A '*' in the pattern stands for any run of characters.
bool named(const std::string& file, const std::string& pattern) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return file == pattern;
    const size_t tail = pattern.size() - star - 1;
    // The length test keeps the parts before and after the star from sharing characters: "ab*ba"
    // needs at least four, so "aba" does not match.
    return file.size() >= star + tail && file.compare(0, star, pattern, 0, star) == 0 &&
           file.compare(file.size() - tail, tail, pattern, star + 1, tail) == 0;
}

}  // namespace

std::string PictureOverlap::check(const std::vector<JsonValue>& events,
                                  const std::vector<Pair>& apart) {
    if (apart.empty()) return {};
    std::string report;
    std::set<std::string> told;
    for (size_t e = 0; e < events.size(); ++e) {
        const JsonValue* ev = events[e].find("ev");
        const JsonValue* tree = events[e].find("tree");
        if (!ev || ev->asString() != "dump" || !tree || !tree->find("children")) continue;
        const auto drawn = LabelLayoutDrawn::collect(*tree);
        const std::string screen = LabelLayoutDrawn::screenOf(*tree);
        for (const Pair& pair : apart) {
            for (const auto& a : drawn) {
                if (a.label || !named(a.name, pair.first)) continue;
                for (const auto& b : drawn) {
                    if (b.label || !named(b.name, pair.second)) continue;
                    // Both axes must overlap by more than the slack: boxes sharing 40 across but
                    // only 0.8 down count as touching.
                    if (a.rect.overlapX(b.rect) <= kSlack || a.rect.overlapY(b.rect) <= kSlack)
                        continue;
                    const std::string fault = LabelLayoutDrawn::describe(a) + " overlaps " +
                                              LabelLayoutDrawn::describe(b);
                    // The same finding may turn up in dump after dump; only the first log line
                    // that shows it is reported.
                    if (!told.insert(screen + fault).second) continue;
                    report +=
                        "log line " + std::to_string(e + 1) + " (" + screen + "): " + fault + "\n";
                }
            }
        }
    }
    return report;
}

}  // namespace driver

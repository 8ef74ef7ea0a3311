#include "driver/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/DrawList.h"

namespace driver {

void FrameStats::add(double updateMs, double drawMs, size_t drawCalls) {
    ++frames_;
    updateTotal_ += updateMs;
    updateWorst_ = std::max(updateWorst_, updateMs);
    drawTotal_ += drawMs;
    drawWorst_ = std::max(drawWorst_, drawMs);
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
}

void FrameStats::sampleDirector() {
    const engine::Director& director = engine::Director::instance();
    size_t drawCalls = 0;
    for (const engine::DrawCommand& command : director.drawList().commands())
        if (command.kind == engine::DrawCommand::Kind::Quads) ++drawCalls;
    add(director.lastUpdateMs(), director.lastDrawMs(), drawCalls);
}

long FrameStats::peakRssKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // kilobytes on Linux
}

}  // namespace driver

/*
 * Reorders a draw list so that separated draws with the same state become one run, without
 * changing what ends up on top. A command moves back to an earlier run of its state only if it
 * overlaps none of the runs it passes, and never past a clip change. Runs are chains of command
 * indices in next_, so no quads are copied until the whole list has been walked.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>

namespace engine {
namespace {

constexpr uint32_t kEnd = ~0u;

}  // namespace

void DrawBatcher::Box::add(const Box& o) {
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
}

bool DrawBatcher::sameState(const DrawCommand& a, const DrawCommand& b) {
    return a.texture == b.texture && a.blend == b.blend && a.mask == b.mask &&
           a.texelAligned == b.texelAligned && a.untinted == b.untinted;
}

DrawBatcher::Box DrawBatcher::boundsOf(const DrawList& list, const DrawCommand& command) {
    // Needs at least one quad, whose corner starts the box; batch skips empty commands first.
    const Quad* quad = list.quads().data() + command.firstQuad;
    Box box{quad->bl.x, quad->bl.y, quad->bl.x, quad->bl.y};
    for (uint32_t i = 0; i < command.quadCount; ++i, ++quad)
        for (const Vertex* v : {&quad->bl, &quad->br, &quad->tl, &quad->tr})
            box.add({v->x, v->y, v->x, v->y});
    return box;
}

// False means nothing was merged: out is then untouched and in is the list to draw. The two must
// be different lists, as out is cleared while in is still to be read.
bool DrawBatcher::batch(const DrawList& in, DrawList& out) {
    const std::vector<DrawCommand>& commands = in.commands();
    if (commands.size() < 3) return false;  // two runs of one state would have been one
    runs_.clear();
    next_.assign(commands.size(), kEnd);
    size_t segmentStart = 0;  // first run after the last clip change
    bool merged = false;
    for (uint32_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        if (command.kind != DrawCommand::Kind::Quads) {
            runs_.push_back({i, i, {}, true});
            segmentStart = runs_.size();
            continue;
        }
        if (command.quadCount == 0) continue;
        const Box box = boundsOf(in, command);
        // Walk back over the runs this one would be drawn before, while it overlaps none.
        Run* target = nullptr;
        const size_t stop =
            std::max(segmentStart, runs_.size() > kLookBack ? runs_.size() - kLookBack : 0);
        for (size_t r = runs_.size(); r > stop; --r) {
            Run& run = runs_[r - 1];
            // Checked before the overlap, since joining a run keeps the order within it. For A B
            // A, the second A passes B if they are apart and gives A A B; if they overlap, it
            // starts its own run.
            if (sameState(commands[run.first], command)) {
                target = &run;
                break;
            }
            if (run.bounds.overlaps(box)) break;
        }
        if (target) {
            next_[target->last] = i;
            target->last = i;
            // Later commands are tested against everything the run now holds.
            target->bounds.add(box);
            merged = true;
        } else {
            runs_.push_back({i, i, box, false});
        }
    }
    if (!merged) return false;

    out.clear();
    out.reserve(in.quadCount());
    for (const Run& run : runs_) {
        if (run.barrier) {
            const DrawCommand& clip = commands[run.first];
            if (clip.kind == DrawCommand::Kind::PushClip)
                out.pushClip(clip.clip);
            else
                out.popClip();
            continue;
        }
        for (uint32_t c = run.first; c != kEnd; c = next_[c]) out.appendRun(in, commands[c]);
    }
    return true;
}

}  // namespace engine

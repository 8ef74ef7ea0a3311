/*
 * Keeps the current trace sink; setting null brings back the silent one, so trace() has one to
 * return.
 */
#include "engine/core/Trace.h"

namespace engine {
namespace {
TraceSink gSilentSink;
TraceSink* gSink = &gSilentSink;
}  // namespace

TraceSink& trace() {
    return *gSink;
}
void setTraceSink(TraceSink* sink) {
    gSink = sink ? sink : &gSilentSink;
}

}  // namespace engine

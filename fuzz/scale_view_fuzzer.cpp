// The banner reserve text of the `ScaleMyView` native entry.
#include <cmath>

#include "FuzzSupport.h"
#include "bridge/NativeEntries.h"
#include "bridge/demoClass.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/storage/Settings.h"
#include "shell/GameState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A changed reserve is stored and flushed: into a folder of this run's own.
    static const fuzzing::Scratch scratch("scale-view");
    engine::Settings::instance().setFilePath((scratch.dir() / "UserDefault.xml").string());
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.runWithScene(engine::Scene::create());
    director.mainLoop(1.0 / 60.0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::asText(data, size);
    int percent = -1;
    if (demoClass::parseBannerReserve(text, percent))
        fuzzing::expect(percent >= 0 && percent <= 100, "a reserve is 0 to 100 percent");
    nativeScaleMyView(text);
    engine::Director::instance().mainLoop(1.0 / 60.0);  // the squeeze is a short action
    const engine::Scene* scene = engine::Director::instance().runningScene();
    fuzzing::expect(ScalePixels >= 1 && ScalePixels <= 101, "the stored reserve is in range");
    fuzzing::expect(
        std::isfinite(scene->getScaleY()) && scene->getScaleY() > 0 && scene->getScaleY() <= 1.02f,
        "the scene keeps a sane height");
    return 0;
}

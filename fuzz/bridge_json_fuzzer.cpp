// The JSON message channel from the platform side (`CPPNativeCallHandler`).
#include <jansson.h>

#include "FuzzSupport.h"
#include "bridge/NDKHelper.h"
#include "bridge/PlatformClasses.h"
#include "bridge/PlatformSeam.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

// Walks what a handler receives and sends it straight back, so both conversions run.
class Echo : public engine::Node {
public:
    void receive(engine::Node*, void* data) {
        const auto* value = static_cast<const NDKValue*>(data);
        NDKHelper::SendMessageWithParams("echo", value);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(1.0 / 60.0);
    auto* echo = new Echo;
    scene->addChild(echo);
    echo->release();  // the scene holds it
    NDKHelper::AddSelector("fuzz", "fuzzMethod", callfuncND_selector(Echo::receive), echo);
    PlatformSeam::instance().registerHandler(
        platform::kAndroidNDKHelperClass, "RecieveCppMessage", platform::kSigString,
        [](const PlatformSeam::Args& args) {
            fuzzing::expect(args.size() == 1, "one message text");
            json_error_t error;
            json_t* sent = json_loads(args[0].c_str(), 0, &error);
            fuzzing::expect(sent != nullptr, "what goes out is JSON");
            json_decref(sent);
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NDKHelper::HandleMessage(fuzzing::asText(data, size));
    engine::Director::instance().mainLoop(1.0 / 60.0);  // the handler runs at the next frame
    return 0;
}

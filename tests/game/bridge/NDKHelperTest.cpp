/*
 * Checks messages in both directions between the platform and game nodes. Incoming JSON names a
 * method, and the handler registered under that name gets the parameters as an NDKValue; outgoing
 * calls turn a name and an NDKValue into JSON for a platform method. Incoming messages wait for
 * the next frame, so the tests post one, step frames and only then read what Receiver counted.
 */
#include "bridge/NDKHelper.h"

#include <optional>

#include "bridge/NativeEntries.h"
#include "bridge/PlatformClasses.h"
#include "game/GameTestFixture.h"

namespace {

using gametest::GameTest;

/// A node whose member functions take messages.
class Receiver : public engine::Node {
public:
    // autorelease gives up the reference from `new`, so the receiver depends on the scene it is
    // added to.
    static Receiver* create() {
        auto* receiver = new Receiver();
        receiver->autorelease();
        return receiver;
    }
    // Copies the value, so that the test can read it after the call has returned. A null `data` is
    // kept as an empty optional, which tells "no params" from an empty dictionary.
    void onGreet(engine::Node* node, void* data) {
        ++greets;
        sender = node;
        received = data ? std::optional<NDKValue>(*static_cast<NDKValue*>(data)) : std::nullopt;
    }
    void onOther(engine::Node*, void*) { ++others; }

    int greets = 0, others = 0;
    engine::Node* sender = nullptr;
    std::optional<NDKValue> received;
};

class NDKHelperTest : public GameTest {
protected:
    // The base SetUp resets the director and clears the selector list, so the scene and receiver
    // have to come after it.
    void SetUp() override {
        GameTest::SetUp();
        engine::Scene* scene = runEmptyScene();
        receiver = Receiver::create();
        scene->addChild(receiver);
    }
    Receiver* receiver = nullptr;
};

// Scalars all arrive as text: 3 as "3", true as "1", false as "0". A null leaves no entry, neither
// in a dictionary nor in an array.
TEST_F(NDKHelperTest, MessageReachesItsHandlerAtTheNextFrameWithConvertedParams) {
    NDKHelper::AddSelector("menu", "greet", callfuncND_selector(Receiver::onGreet), receiver);
    nativeCPPNativeCallHandler(
        R"({"calling_method_name":"greet","calling_method_params":)"
        R"({"s":"hi","i":3,"r":2.5,"t":true,"f":false,"n":null,"a":[1,"x",null,{"k":"v"}]}})");
    // Nothing has run yet; the handler is called from the main loop and not from inside the native
    // entry.
    EXPECT_EQ(receiver->greets, 0);
    frames(1);
    ASSERT_EQ(receiver->greets, 1);
    EXPECT_EQ(receiver->sender, receiver);
    ASSERT_TRUE(receiver->received.has_value());
    const NDKValue& params = *receiver->received;
    ASSERT_EQ(params.kind(), NDKValue::Kind::Dict);
    struct Entry {
        const char* key;
        const char* text;
    };
    for (const Entry& e :
         {Entry{"s", "hi"}, Entry{"i", "3"}, Entry{"r", "2.5"}, Entry{"t", "1"}, Entry{"f", "0"}}) {
        const NDKValue* value = params.find(e.key);
        ASSERT_NE(value, nullptr) << e.key;
        EXPECT_EQ(value->kind(), NDKValue::Kind::String) << e.key;
        EXPECT_EQ(value->text(), e.text) << e.key;
    }
    EXPECT_EQ(params.find("n"), nullptr);  // null is nothing
    const NDKValue* array = params.find("a");
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->kind(), NDKValue::Kind::Array);
    // Four elements were sent. The null is dropped and the rest close up, so the object sent at
    // index 3 is read at index 2.
    ASSERT_EQ(array->size(), 3u);
    EXPECT_EQ(array->at(0).text(), "1");
    EXPECT_EQ(array->at(1).text(), "x");
    ASSERT_NE(array->at(2).find("k"), nullptr);
    EXPECT_EQ(array->at(2).find("k")->text(), "v");
    // More frames must not deliver the same message again.
    frames(2);
    EXPECT_EQ(receiver->greets, 1);
}

// Both groups register "greet", and the one added first answers. Once group "a" is removed, the
// same message reaches the handler of group "b".
TEST_F(NDKHelperTest, OnlyTheFirstHandlerOfTheNameRuns) {
    NDKHelper::AddSelector("a", "greet", callfuncND_selector(Receiver::onGreet), receiver);
    NDKHelper::AddSelector("b", "greet", callfuncND_selector(Receiver::onOther), receiver);
    NDKHelper::HandleMessage(R"({"calling_method_name":"greet"})");
    frames(1);
    EXPECT_EQ(receiver->greets, 1);
    EXPECT_EQ(receiver->others, 0);
    EXPECT_FALSE(receiver->received.has_value());  // no params: no data

    NDKHelper::RemoveSelectorsInGroup("a");
    NDKHelper::HandleMessage(R"({"calling_method_name":"greet"})");
    frames(1);
    EXPECT_EQ(receiver->greets, 1);
    EXPECT_EQ(receiver->others, 1);
}

TEST_F(NDKHelperTest, MalformedAndUnknownMessagesHaveNoEffect) {
    NDKHelper::AddSelector("menu", "greet", callfuncND_selector(Receiver::onGreet), receiver);
    ::testing::internal::CaptureStderr();
    // The text breaks off after the comma, so this is a parse error, reported on stderr. Searching
    // backwards from position 0 makes rfind a test for how the text starts.
    NDKHelper::HandleMessage(R"({"calling_method_name": "greet",)");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("error: on line 1: ", 0), 0u) << err;
    EXPECT_EQ(err.back(), '\n');

    // These parse, but lead to no handler: an unknown name, a name that is a number, an array at
    // the top and an object with no name.
    for (const char* text : {R"({"calling_method_name":"nobody"})", R"({"calling_method_name":7})",
                             R"(["greet"])", R"({})"})
        NDKHelper::HandleMessage(text);
    frames(2);
    EXPECT_EQ(receiver->greets, 0);
}

TEST_F(NDKHelperTest, OutgoingMessageIsCompactAsciiJson) {
    std::vector<std::string> sent;
    // The handler stands in for the Java side and holds `sent` by reference, so it must not be
    // called once the test body has ended.
    PlatformSeam::instance().registerHandler(
        platform::kAndroidNDKHelperClass, "RecieveCppMessage", "(Ljava/lang/String;)V",
        [&](const PlatformSeam::Args& args) { sent.push_back(args.at(0)); });
    NDKValue params = NDKValue::dict();
    params.insert("name", NDKValue::string("caf\xc3\xa9"));
    // insert returns the stored value, so append fills the array inside `params` and not a copy.
    params.insert("list", NDKValue::array()).append(NDKValue::string("a"));
    params.insert("dropped", NDKValue());
    NDKHelper::SendMessageWithParams("reply", &params);
    NDKHelper::SendMessageWithParams("", &params);
    NDKHelper::SendMessageWithParams("bare", nullptr);
    // Three sends give two messages, because an empty method name sends nothing.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(
        sent[0],
        R"({"calling_method_name":"reply","calling_method_params":{"name":"caf\u00E9","list":["a"]}})");
    EXPECT_EQ(sent[1], R"({"calling_method_name":"bare"})");
}

}  // namespace

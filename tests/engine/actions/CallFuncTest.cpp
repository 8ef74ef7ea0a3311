#include <functional>

#include "ActionTestSupport.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

namespace {

using namespace engine;
using enginetest::ActionTest;

// A screen-like layer whose callbacks run from actions on its children.
class Board : public Node {
public:
    static Board* create() { return makeAutoreleased<Board>(); }
    Board() = default;
    // Removes the whole board (and so the child the action runs on), then uses its members.
    void closeAndCount(Node* /*child*/) {
        removeFromParent();
        ++*calls;
    }
    void takeObject(Ref* object) { received = object; }
    void touch(Node* child, void* data) {
        lastChild = child;
        lastData = data;
    }
    int* calls = nullptr;
    Ref* received = nullptr;
    Node* lastChild = nullptr;
    void* lastData = nullptr;
};

struct SelfEndingCase {
    const char* name;
    std::function<FiniteTimeAction*(Node*)> ending;
    bool removesNode;  // and so destroys it: only the scene held it
};

TEST_F(ActionTest, CallbackThatRemovesOrStopsItsNodeEndsTheSequenceSafely) {
    const SelfEndingCase cases[] = {
        {"CallFuncN removes its node",
         [](Node*) { return CallFuncN::create([](Node* n) { n->removeFromParent(); }); }, true},
        {"RemoveSelf", [](Node*) { return RemoveSelf::create(); }, true},
        {"stops all actions",
         [](Node* n) { return CallFunc::create([n] { n->stopAllActions(); }); }, false},
    };
    for (const SelfEndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* child = Node::create();
        scene->addChild(child);
        fired.clear();
        child->runAction(Sequence::create(
            {DelayTime::create(0.1f), c.ending(child), marker(), MoveBy::create(1, {10, 0})}));
        frames(120);  // under the sanitizers, any use of a destroyed node fails here
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(scene->getChildrenCount(), c.removesNode ? 1u : 2u);
        if (!c.removesNode) {
            EXPECT_EQ(child->getPositionX(), 0);
            child->removeFromParent();
        }
    }
    EXPECT_EQ(Director::instance().actionManager().totalActions(), 0u);
}

TEST_F(ActionTest, SelectorTargetStaysAliveWhileItsCallbackRemovesIt) {
    int calls = 0;
    Board* board = Board::create();
    board->calls = &calls;
    scene->addChild(board);
    Node* child = Node::create();
    board->addChild(child);
    child->runAction(Sequence::create(
        {DelayTime::create(0.05f),
         CallFuncN::create(board, callfuncN_selector(Board::closeAndCount)), marker()}));
    // The callback removes the board (its only other owner) and then uses its own members.
    frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // just the fixture's node
    EXPECT_TRUE(fired.empty());
}

TEST_F(ActionTest, CallFuncOHoldsItsObjectAndCallFuncNDPassesNodeAndData) {
    Board* board = Board::create();
    scene->addChild(board);
    Node* object = Node::create();
    const unsigned before = object->referenceCount();
    RefPtr<CallFuncO> callO =
        CallFuncO::create(board, callfuncO_selector(Board::takeObject), object);
    EXPECT_EQ(object->referenceCount(), before + 1);
    int data = 7;
    node->runAction(Sequence::create(
        {callO.get(), CallFuncND::create(board, callfuncND_selector(Board::touch), &data)}));
    frames(1);
    EXPECT_EQ(board->received, object);
    EXPECT_EQ(board->lastChild, node);
    EXPECT_EQ(board->lastData, &data);
    object->retain();
    callO.reset();
    frames(1);  // the sequence and its children are gone
    EXPECT_EQ(object->referenceCount(), 1u);
    object->release();
}

}  // namespace

#pragma once

namespace engine {

class Ref;
class Node;

/// Member-function callbacks, written as pointers to members of Ref so that any screen class
/// can hand its own members to the scheduler, menus and call-back actions.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_MenuHandler = void (Ref::*)(Ref*);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

}  // namespace engine

#define schedule_selector(SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&SELECTOR)
#define menu_selector(SELECTOR) static_cast<::engine::SEL_MenuHandler>(&SELECTOR)
#define callfunc_selector(SELECTOR) static_cast<::engine::SEL_CallFunc>(&SELECTOR)
#define callfuncN_selector(SELECTOR) static_cast<::engine::SEL_CallFuncN>(&SELECTOR)
#define callfuncND_selector(SELECTOR) static_cast<::engine::SEL_CallFuncND>(&SELECTOR)
#define callfuncO_selector(SELECTOR) static_cast<::engine::SEL_CallFuncO>(&SELECTOR)

#pragma once

#include <memory>

#include "bridge/NDKValue.h"
#include "engine/actions/Action.h"
#include "engine/core/Selectors.h"

/// The one-step call-back that hands a message to its handler at the next frame. It owns the
/// converted data, so the data stays valid until the handler has run.
class NDKCallAction : public engine::ActionInstant {
public:
    /// Calls target->selector(target, data) when stepped; `data` may be null.
    static NDKCallAction* create(engine::SEL_CallFuncND selector, std::unique_ptr<NDKValue> data);
    void update(float t) override;

protected:
    NDKCallAction(engine::SEL_CallFuncND selector, std::unique_ptr<NDKValue> data);

private:
    engine::SEL_CallFuncND selector_;
    std::unique_ptr<NDKValue> data_;
};

#pragma once

#include "screens/ChoiceScreen.h"

/// The patient choice: two patient pictures slide in (two more wait outside the screen) and
/// the chosen one sets `Selected_Character` before the treatment selection opens.
class Choose_Character : public ChoiceScreen<Choose_Character, ScreenId::Choose_Character, 4> {
public:
    /// The picture actions: each chooses its patient.
    void fun_char1Action(engine::Ref* sender);
    void fun_char2Action(engine::Ref* sender);
    void fun_char3Action(engine::Ref* sender);
    void fun_char4Action(engine::Ref* sender);
    /// Opens the treatment selection (0.5 s after a choice).
    void fun_SelectionAction(float dt);

protected:
    bool build() override;
};

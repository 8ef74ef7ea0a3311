#pragma once

#include "screens/ChoiceScreen.h"

/// The treatment selection: five treatment pictures slide in one after another; the chosen
/// one opens its examination phase. Every arrival asks for a full-screen advertisement.
class LevelSelection : public ChoiceScreen<LevelSelection, ScreenId::LevelSelection, 5> {
public:
    /// The advertisement and the further-apps button come before the analytics name.
    bool init() override;

    /// The picture actions: each chooses its treatment.
    void fun_char1Action(engine::Ref* sender);
    void fun_char2Action(engine::Ref* sender);
    void fun_char3Action(engine::Ref* sender);
    void fun_char4Action(engine::Ref* sender);
    void fun_char5Action(engine::Ref* sender);
    /// The opening steps (0.5 s after a choice): `Phase1`, then `Phase2` .. `Phase5`.
    void fun_btnAction(float dt);
    void fun_Phase2Action(float dt);
    void fun_Phase3Action(float dt);
    void fun_Phase4Action(float dt);
    void fun_Phase5Action(float dt);
    /// The platform's further-apps button.
    void showMore();
    void hideMore();

protected:
    bool build() override;

private:
    void openPhase(ScreenId phase);
};

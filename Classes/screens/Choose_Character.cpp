/*
 * Sets up the patient choice from a table of four pictures and forwards presses to the shared
 * choice code. Each press handler passes its row number to `choose`, which reads the patient,
 * burst point and motion from that row and schedules the row's last entry, the step that leaves
 * the screen. Rows and handlers must therefore keep the same order.
 */
#include "screens/Choose_Character.h"

namespace {

// Pictures 3 and 4 have no delay: they are built but stay outside the screen, so the player
// chooses patient 1 or, with the second picture, patient 4.
const ChoiceItem kPatients[] = {
    {"choose_Char_character-1.png",
     "choose_Char_character-1.png",
     {-300, 686},
     0.1f,
     {127, 686},
     {127, 686},
     {228, 626},
     -50,
     1,
     menu_selector(Choose_Character::fun_char1Action),
     schedule_selector(Choose_Character::fun_SelectionAction)},
    {"choose_Char_character-2.png",
     "choose_Char_character-2.png",
     {1000, 700},
     0.3f,
     {664, 700},
     {664, 700},
     {542, 645},
     50,
     4,
     menu_selector(Choose_Character::fun_char2Action),
     schedule_selector(Choose_Character::fun_SelectionAction)},
    {"choose_Char_character-3.png",
     "choose_Char_character-1.png",
     {-300, 286},
     -1,
     {-300, 286},
     {93, 286},
     {195, 266},
     -50,
     3,
     menu_selector(Choose_Character::fun_char3Action),
     schedule_selector(Choose_Character::fun_SelectionAction)},
    {"choose_Char_character-1.png",
     "choose_Char_character-1.png",
     {1000, 286},
     -1,
     {1000, 286},
     {651, 286},
     {550, 245},
     50,
     2,
     menu_selector(Choose_Character::fun_char4Action),
     schedule_selector(Choose_Character::fun_SelectionAction)},
};

}  // namespace

bool Choose_Character::build() {
    demoClass::OVKPromotion_ShowMoreButton();
    demoClass::OVKPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    // The base class keeps a pointer to this table and reads it again on a press, so the table
    // must outlive the screen.
    buildChoices(kPatients);
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    return true;
}

void Choose_Character::fun_char1Action(engine::Ref*) {
    choose(0);
}

// Row 1 holds patient 4: the picture hops 50 design units right, settles at (664, 700), and
// `Selected_Character` becomes 4.
void Choose_Character::fun_char2Action(engine::Ref*) {
    choose(1);
}

void Choose_Character::fun_char3Action(engine::Ref*) {
    choose(2);
}

void Choose_Character::fun_char4Action(engine::Ref*) {
    choose(3);
}

// Runs from the timer, after the 0.3 s hop (0.1 s out, 0.2 s back) has had time to finish.
void Choose_Character::fun_SelectionAction(float) {
    presentScreen(ScreenId::LevelSelection);
}

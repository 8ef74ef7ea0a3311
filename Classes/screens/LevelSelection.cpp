/*
 * Supplies the data and handlers for a five-way choice whose sliding and settling are run by
 * ChoiceScreen. A tapped picture calls its fun_char handler, which passes the row number to
 * choose; the row's second handler is the later step that opens a phase through openPhase. Row
 * order and phase order differ: rows 0 to 4 lead to phases 1, 3, 4, 5 and 2.
 */
#include "screens/LevelSelection.h"

namespace {

// Where a press settles is not always where the picture slid to; the table keeps both.
const ChoiceItem kTreatments[] = {
    {"level_level_treatment-1.png",
     "level_level_treatment-1.png",
     {-300, 706},
     0.1f,
     {115, 686},
     {127, 686},
     {228, 626},
     -50,
     0,
     menu_selector(LevelSelection::fun_char1Action),
     schedule_selector(LevelSelection::fun_btnAction)},
    {"level_treatment-2.png",
     "level_treatment-2.png",
     {1000, 750},
     0.3f,
     {664, 750},
     {664, 700},
     {561, 706},
     50,
     0,
     menu_selector(LevelSelection::fun_char2Action),
     schedule_selector(LevelSelection::fun_Phase3Action)},
    {"level_treatment-3.png",
     "level_treatment-3.png",
     {-300, 286},
     0.5f,
     {93, 286},
     {93, 286},
     {195, 266},
     -50,
     0,
     menu_selector(LevelSelection::fun_char3Action),
     schedule_selector(LevelSelection::fun_Phase4Action)},
    {"level_treatment-4.png",
     "level_treatment-4.png",
     {1000, 266},
     0.7f,
     {651, 266},
     {651, 286},
     {550, 245},
     50,
     0,
     menu_selector(LevelSelection::fun_char4Action),
     schedule_selector(LevelSelection::fun_Phase5Action)},
    {"level_treatment-5.png",
     "level_treatment-5.png",
     {1200, 463},
     0.9f,
     {573, 463},
     {573, 463},
     {434, 448},
     50,
     0,
     menu_selector(LevelSelection::fun_char5Action),
     schedule_selector(LevelSelection::fun_Phase2Action)},
};

}  // namespace

// The return value is that of ChoiceScreen::init, so the two platform calls have been made even
// when it fails.
bool LevelSelection::init() {
    demoClass::ShowFullScreenAd();
    showMore();
    return ChoiceScreen::init();
}

bool LevelSelection::build() {
    demoClass::OVKPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    // Cuts off effects still sounding from the screen before.
    OVKSound::stopAllEffects();
    // The row count has to match the 5 in the class's template arguments, and each row's place the
    // index its fun_char handler passes.
    buildChoices(kTreatments);
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    return true;
}

void LevelSelection::fun_char1Action(engine::Ref*) {
    choose(0);
}

// Index 1 is the second row, whose opening step is fun_Phase3Action, so this picture leads to
// Phase3.
void LevelSelection::fun_char2Action(engine::Ref*) {
    choose(1);
}

void LevelSelection::fun_char3Action(engine::Ref*) {
    choose(2);
}

void LevelSelection::fun_char4Action(engine::Ref*) {
    choose(3);
}

void LevelSelection::fun_char5Action(engine::Ref*) {
    choose(4);
}

void LevelSelection::fun_btnAction(float) {
    openPhase(ScreenId::Phase1);
}

void LevelSelection::fun_Phase2Action(float) {
    openPhase(ScreenId::Phase2);
}

void LevelSelection::fun_Phase3Action(float) {
    openPhase(ScreenId::Phase3);
}

void LevelSelection::fun_Phase4Action(float) {
    openPhase(ScreenId::Phase4);
}

void LevelSelection::fun_Phase5Action(float) {
    openPhase(ScreenId::Phase5);
}

// The button belongs to the platform and is no child of this layer, so it is hidden explicitly
// before the screen changes.
void LevelSelection::openPhase(ScreenId phase) {
    hideMore();
    presentScreen(phase);
}

void LevelSelection::showMore() {
    demoClass::OVKPromotion_ShowMoreButton();
}

void LevelSelection::hideMore() {
    demoClass::OVKPromotion_HideMoreButton();
}

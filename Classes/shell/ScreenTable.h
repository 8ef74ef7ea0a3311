#pragma once

// Every screen of the game, one row each, in the order of their ids:
//
//   SCREEN(id, class name, analytics name, back target, maker)
//
// - id: the `ScreenId` the game names the screen by;
// - class name: as the event log (`scene`, `dump`) and analytics name the screen;
// - analytics name: sent when the screen is built; nullptr sends none (the splash);
// - back target: where the back key leads; std::nullopt where the platform side decides;
// - maker: the function making a new scene of it. Only the registry (the floor above every
//   screen) reads this column, so the floors below never see the classes it names.
//
// A new screen is one row here and its header's include in registry/ScreenRegistry.cpp;
// `ScreenId`, `screenClassName`, `screenAnalyticsName`, `backTarget` and the registry's makers
// are all read from this table.
#define PELVARO_SCREENS(SCREEN)                                                                    \
    SCREEN(Splash, "SplashActivity", nullptr, std::nullopt, &SplashActivity::scene)                \
    SCREEN(HelloWorld_Main, "HelloWorld_Main", "Pelvaro_HelloWorld_Main", std::nullopt,            \
           &HelloWorld_Main::scene)                                                                \
    SCREEN(Choose_Character, "Choose_Character", "Pelvaro_Choose_Character",                       \
           ScreenId::HelloWorld_Main, &Choose_Character::scene)                                    \
    SCREEN(LevelSelection, "LevelSelection", "Pelvaro_LevelSelection", ScreenId::Choose_Character, \
           &LevelSelection::scene)                                                                 \
    SCREEN(MiniGames, "MiniGames", "Pelvaro_MiniGames", ScreenId::HelloWorld_Main,                 \
           &MiniGames::scene)                                                                      \
    SCREEN(Phase1, "Phase1", "Pelvaro_Phase1", ScreenId::LevelSelection, &Phase1::scene)           \
    SCREEN(Phase2, "Phase2", "Pelvaro_Phase2", ScreenId::LevelSelection, &Phase2::scene)           \
    SCREEN(Phase3, "Phase3", "Pelvaro_Phase3", ScreenId::LevelSelection, &Phase3::scene)           \
    SCREEN(Phase4, "Phase4", "Pelvaro_Phase4", ScreenId::LevelSelection, &Phase4::scene)           \
    SCREEN(Phase5, "Phase5", "Pelvaro_Phase5", ScreenId::LevelSelection, &Phase5::scene)           \
    SCREEN(HelloWorld, "HelloWorld", "Pelvaro_HelloWorld", ScreenId::MiniGames,                    \
           &HelloWorld::scene)                                                                     \
    SCREEN(SwapCard, "SwapCard", "Pelvaro_SwapCard", ScreenId::MiniGames, &SwapCard::scene)        \
    SCREEN(Phase4_Fishing, "Phase4_Fishing", "Pelvaro_Phase4_Fishing", ScreenId::MiniGames,        \
           &Phase4_Fishing::scene)                                                                 \
    SCREEN(FlappyFruit, "FlappyFruit", "Pelvaro_FlappyFruit", ScreenId::MiniGames,                 \
           &FlappyFruit::scene)                                                                    \
    SCREEN(Teddy_Attack, "Teddy_Attack", "Pelvaro_Teddy_Attack", ScreenId::MiniGames,              \
           &Teddy_Attack::scene)                                                                   \
    SCREEN(GameLayer, "GameLayer", "Pelvaro_GameLayer", ScreenId::MiniGames, &GameLayer::scene)    \
    SCREEN(SortTheTool, "SortTheTool", "Pelvaro_SortTheTool", ScreenId::MiniGames,                 \
           &SortTheTool::scene)                                                                    \
    SCREEN(OddBooOut, "OddBooOut", "Pelvaro_OddBooOut", ScreenId::MiniGames, &OddBooOut::scene)    \
    /* the how-to's example (docs/examples): on no menu */                                         \
    SCREEN(TapTheBubble, "TapTheBubble", "Pelvaro_TapTheBubble", ScreenId::MiniGames,              \
           &TapTheBubble::scene)

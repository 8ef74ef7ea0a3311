#include "shell/ScreenFactory.h"

#include "minigames/FlappyFruit.h"
#include "minigames/GameLayer.h"
#include "minigames/HelloWorld.h"
#include "minigames/Phase4_Fishing.h"
#include "minigames/OddBooOut.h"
#include "minigames/SortTheTool.h"
#include "minigames/SwapCard.h"
#include "minigames/Teddy_Attack.h"
#include "phases/Phase1.h"
#include "phases/Phase2.h"
#include "phases/Phase3.h"
#include "phases/Phase4.h"
#include "phases/Phase5.h"
#include "screens/Choose_Character.h"
#include "screens/HelloWorld_Main.h"
#include "screens/LevelSelection.h"
#include "screens/MiniGames.h"
#include "shell/SplashActivity.h"

// Each screen's developer adds its include above and its case below.
engine::Scene* makeScene(ScreenId id) {
    switch (id) {
        case ScreenId::Splash:
            return SplashActivity::scene();
        case ScreenId::HelloWorld_Main:
            return HelloWorld_Main::scene();
        case ScreenId::Choose_Character:
            return Choose_Character::scene();
        case ScreenId::LevelSelection:
            return LevelSelection::scene();
        case ScreenId::MiniGames:
            return MiniGames::scene();
        case ScreenId::Phase1:
            return Phase1::scene();
        case ScreenId::Phase2:
            return Phase2::scene();
        case ScreenId::Phase3:
            return Phase3::scene();
        case ScreenId::Phase4:
            return Phase4::scene();
        case ScreenId::Phase5:
            return Phase5::scene();
        case ScreenId::HelloWorld:
            return HelloWorld::scene();
        case ScreenId::GameLayer:
            return GameLayer::scene();
        case ScreenId::Phase4_Fishing:
            return Phase4_Fishing::scene();
        case ScreenId::SortTheTool:
            return SortTheTool::scene();
        case ScreenId::FlappyFruit:
            return FlappyFruit::scene();
        case ScreenId::SwapCard:
            return SwapCard::scene();
        case ScreenId::OddBooOut:
            return OddBooOut::scene();
        case ScreenId::Teddy_Attack:
            return Teddy_Attack::scene();
        default:
            return nullptr;
    }
}

const char* screenClassName(ScreenId id) {
    switch (id) {
        case ScreenId::Splash:
            return "SplashActivity";
        case ScreenId::HelloWorld_Main:
            return "HelloWorld_Main";
        case ScreenId::Choose_Character:
            return "Choose_Character";
        case ScreenId::LevelSelection:
            return "LevelSelection";
        case ScreenId::MiniGames:
            return "MiniGames";
        case ScreenId::Phase1:
            return "Phase1";
        case ScreenId::Phase2:
            return "Phase2";
        case ScreenId::Phase3:
            return "Phase3";
        case ScreenId::Phase4:
            return "Phase4";
        case ScreenId::Phase5:
            return "Phase5";
        case ScreenId::HelloWorld:
            return "HelloWorld";
        case ScreenId::SwapCard:
            return "SwapCard";
        case ScreenId::Phase4_Fishing:
            return "Phase4_Fishing";
        case ScreenId::FlappyFruit:
            return "FlappyFruit";
        case ScreenId::Teddy_Attack:
            return "Teddy_Attack";
        case ScreenId::GameLayer:
            return "GameLayer";
        case ScreenId::SortTheTool:
            return "SortTheTool";
        case ScreenId::OddBooOut:
            return "OddBooOut";
    }
    return "";
}

std::optional<ScreenId> backTarget(ScreenId id) {
    switch (id) {
        case ScreenId::Splash:
        case ScreenId::HelloWorld_Main:
            return std::nullopt;
        case ScreenId::Choose_Character:
        case ScreenId::MiniGames:
            return ScreenId::HelloWorld_Main;
        case ScreenId::LevelSelection:
            return ScreenId::Choose_Character;
        case ScreenId::Phase1:
        case ScreenId::Phase2:
        case ScreenId::Phase3:
        case ScreenId::Phase4:
        case ScreenId::Phase5:
            return ScreenId::LevelSelection;
        case ScreenId::HelloWorld:
        case ScreenId::SwapCard:
        case ScreenId::Phase4_Fishing:
        case ScreenId::FlappyFruit:
        case ScreenId::Teddy_Attack:
        case ScreenId::GameLayer:
        case ScreenId::SortTheTool:
        case ScreenId::OddBooOut:
            return ScreenId::MiniGames;
    }
    return std::nullopt;
}

#pragma once

/// Installs every screen's maker for `makeScene` (shell/ScreenFactory.h). The program calls
/// this once before launching the game, and so do tests that move between screens. This
/// folder is the top floor of the game: it alone may name the screens, phases and games.
void registerScreens();

// Whole brick-breaker games played by a good player: the paddle follows the ball, roughly,
// with its moves arriving every 1 to 4 frames as on a display at 60 down to 15 Hz or with late
// frames. Every frame the ball is inside its walls or lost, and it never keeps to the strip
// under the top wall. A game still on after ten minutes (a ball sent straight up and down by
// a paddle that is always under it) is left: the paddle is taken off the field, past the right
// wall's end, and let go; then nothing holds the ball up and the game must end within a
// minute. PELVARO_BRICK_GAMES sets how many games (scripts/soak).
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/Random.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "kit/OVKImage.h"
#include "minigames/HelloWorld.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kLongestGame = 10 * 60 * kFramesPerSecond;
constexpr int kLongestRide = 30 * kFramesPerSecond;  // under the top wall, at a stretch
constexpr int kEndAfterLeaving = 60 * kFramesPerSecond;
constexpr float kOffTheField = 1000;  // the paddle slides under the side walls' ends

int gamesToPlay() {
    const char* asked = std::getenv("PELVARO_BRICK_GAMES");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 12;
}

// The walls: x = 1 and 768 from y = 200 up, the top at y = 890; lost past x < -30, x > 798
// or y < -30; below y = 200 the ball may leave sideways.
bool insideOrLost(engine::Vec2 at) {
    const bool lost = at.x < -30 || at.x > 798 || at.y < -30;
    return lost || (at.y <= 890 && (at.y < 200 || (at.x >= 1 && at.x <= 768)));
}

class HelloWorldSoakTest : public minigametest::MiniGameTest {};

TEST_F(HelloWorldSoakTest, AFollowedBallStaysInsideAndEveryGameEnds) {
    std::mt19937 random(7);
    long framesPlayed = 0;
    const int games = gamesToPlay();
    for (int game = 0; game < games; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        HelloWorld_HelpOnce = 1;
        engine::seedRandom(uint64_t(game) + 1);
        HelloWorld* play = start<HelloWorld>(ScreenId::HelloWorld);
        ASSERT_NE(play, nullptr);
        queue(engine::TouchPhase::Began, 384, 150);  // on the paddle: launches and grabs it
        frames(1);
        const int longestGap = 1 + int(random() % 4);
        const float aim = float(random() % 100);  // how far off the ball the finger may be
        int nextMove = 0, ride = 0, frame = 0;
        bool ended = false;
        for (; frame < kLongestGame + kEndAfterLeaving && !ended; ++frame) {
            const float ballX = play->ball()->getPositionX();
            if (frame == kLongestGame) {
                queue(engine::TouchPhase::Moved, kOffTheField, 150);
            } else if (frame == kLongestGame + 30) {
                queue(engine::TouchPhase::Ended, kOffTheField, 150);
            } else if (frame == nextMove && frame < kLongestGame) {
                const float off = (float(random() % 1000) / 1000 - 0.5f) * aim;
                queue(engine::TouchPhase::Moved, ballX + off, 150);
                nextMove += 1 + int(random() % longestGap);
            }
            frames(1);
            ended = play->score() == play->brickCount() ||
                    play->frame().boardNode(MiniGameFrame::kBoardBox)->getScale() > 0;
            const engine::Vec2 at = play->ball()->getPosition();
            ASSERT_TRUE(insideOrLost(at))
                << "frame " << frame << ": (" << at.x << ", " << at.y << ")";
            ride = at.y > 860 && !ended ? ride + 1 : 0;
            ASSERT_LT(ride, kLongestRide) << "riding the top wall at frame " << frame;
        }
        EXPECT_TRUE(ended) << "still on a minute after the player left";
        framesPlayed += frame;
        engine::Director::instance().reset();
    }
    std::printf("brick soak: %d games, %.2f virtual hours\n", games,
                double(framesPlayed) / kFramesPerSecond / 3600);
}

}  // namespace

/*
 * Passes music and effect requests to a replaceable backend and keeps what the backend is not
 * asked for: volumes, effect ids, resolved files and the list of started effects. A played effect
 * gets an id, has its file looked up, is traced, and joins the list only if the backend accepts
 * it. Loops also remember the scene they began under, so that stopLoopsOf can end them together.
 * The calls that pause, resume or stop all effects walk that same list. Much of the work is timed
 * into one running total, soundMs.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TimeSpent.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

// One-shot effects end by themselves and nobody tells us; past this many, the oldest are
// taken as finished so the list (walked by pause/resume all) stays small in long sessions.
constexpr size_t kTrackedOneShots = 32;

// What the backend is given: 1.7 becomes 1, while a negative volume or NaN fails the comparison
// and becomes 0. The stored volume stays as the caller set it.
float playable(float volume) {
    return volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace

// All that reset() throws away at once, apart from the backend.
struct AudioEngine::State {
    struct Effect {
        unsigned id;
        bool loop;
        bool paused;
        const void* owner;  // for a loop: the scene it was started under
    };
    struct File {
        std::string path;
        bool exists;
    };

    // Room for 64: the 33 one-shots that track() holds for a moment, and 31 loops before the list
    // has to grow.
    State() { effects.reserve(kTrackedOneShots * 2); }

    // Looked up once per name, so playing a sound again touches neither disk nor heap.
    const File& file(std::string_view name) {
        // std::less<> lets the map be searched by string_view without building a string. A file
        // that appears after its first lookup stays missing until reset().
        auto it = files.find(name);
        if (it == files.end()) {
            const FileUtils& utils = FileUtils::instance();
            it =
                files
                    .emplace(std::string(name), File{utils.fullPath(name), utils.assetExists(name)})
                    .first;
        }
        // Outside the lookup, so each request for a missing file reports it, not just the first.
        if (!it->second.exists) reportMissingFile(name);
        return it->second;
    }

    // The pointer goes into the vector: use it before anything is added or erased.
    Effect* findEffect(unsigned id) {
        auto it = std::find_if(effects.begin(), effects.end(),
                               [id](const Effect& e) { return e.id == id; });
        return it == effects.end() ? nullptr : &*it;
    }
    const Effect* findEffect(unsigned id) const { return const_cast<State*>(this)->findEffect(id); }

    // Loops are exempt from the cap, since they do not end by themselves and must stay findable.
    // The 33rd one-shot pushes out the oldest one, wherever loops stand between them.
    void track(unsigned id, bool loop, const void* owner) {
        effects.push_back({id, loop, false, owner});
        if (loop) return;
        const auto oneShots =
            std::count_if(effects.begin(), effects.end(), [](const Effect& e) { return !e.loop; });
        if (size_t(oneShots) > kTrackedOneShots) {
            effects.erase(std::find_if(effects.begin(), effects.end(),
                                       [](const Effect& e) { return !e.loop; }));
        }
    }

    // Tells ids that playEffect has handed out from zero and numbers not reached yet.
    bool issued(unsigned id) const { return id != 0 && id < nextEffectId; }

    float musicVolume = 1;
    float effectsVolume = 1;
    unsigned nextEffectId = 1;
    bool musicLoaded = false;
    std::vector<Effect> effects;  // started, not stopped, oldest first
    std::map<std::string, File, std::less<>> files;
    double soundMs = 0;
};

AudioEngine& AudioEngine::instance() {
    static AudioEngine* engine = new AudioEngine;  // never destroyed: no teardown-order traps
    return *engine;
}

AudioEngine::AudioEngine()
    : state_(std::make_unique<State>()), backend_(std::make_unique<RecordingAudioBackend>()) {}

// backend_ is never left null, so the other methods call it unchecked. Effect ids keep counting
// and looked-up files are kept.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // The new backend knows none of the old one's effects, but plays at the current volumes.
    state_->effects.clear();
    state_->musicLoaded = false;
    backend_->setMusicVolume(playable(state_->musicVolume));
    backend_->setEffectsVolume(playable(state_->effectsVolume));
}

// Volumes return to 1 and ids start again from 1, so an id kept from before may come to name a new
// effect.
void AudioEngine::reset() {
    state_ = std::make_unique<State>();
    backend_ = std::make_unique<RecordingAudioBackend>();
}

void AudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
    TimeSpent timed(state_->soundMs);
    const State::File& info = state_->file(file);
    // Traced before the file is known to exist, so requests for missing music show up too.
    trace().onMusic(file, loop);
    if (info.exists) {
        state_->musicLoaded = backend_->playMusic(info.path, loop);
    } else {
        // The request replaced whatever played before, even though it cannot be heard.
        backend_->stopMusic();
        state_->musicLoaded = false;
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    TimeSpent timed(state_->soundMs);
    trace().onMusicStop();
    backend_->stopMusic();
    // Without releaseData, willPlayBackgroundMusic() keeps its answer after the stop.
    if (releaseData) state_->musicLoaded = false;
}

void AudioEngine::pauseBackgroundMusic() {
    trace().onMusicPause();
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    trace().onMusicResume();
    backend_->resumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
    TimeSpent timed(state_->soundMs);
    backend_->rewindMusic();
}

// The backend is not called: this looks the file up and marks music as ready. A missing file
// leaves the mark as it was.
void AudioEngine::preloadBackgroundMusic(std::string_view file) {
    if (state_->file(file).exists) state_->musicLoaded = true;
}

// Says that music was started or preloaded, not that it sounds now; isBackgroundMusicPlaying()
// asks the backend for that.
bool AudioEngine::willPlayBackgroundMusic() const {
    return state_->musicLoaded;
}
bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}
float AudioEngine::backgroundMusicVolume() const {
    return state_->musicVolume;
}

// The getter and the trace see the volume as given; only the backend gets it clamped.
void AudioEngine::setBackgroundMusicVolume(float volume) {
    state_->musicVolume = volume;
    backend_->setMusicVolume(playable(volume));
    trace().onVolume(state_->musicVolume, state_->effectsVolume);
}

unsigned AudioEngine::playEffect(std::string_view file, bool loop) {
    State& state = *state_;
    TimeSpent timed(state.soundMs);
    // The id is spent even if the file is missing or the backend declines, so a returned id does
    // not prove that anything sounds. Zero is skipped on wrapping because issued() takes it as no
    // effect.
    const unsigned id = state.nextEffectId++;
    if (state.nextEffectId == 0) state.nextEffectId = 1;  // after four billion sounds
    const State::File& info = state.file(file);
    trace().onEffect(file, id, loop);
    if (info.exists && backend_->playEffect(id, info.path, loop, playable(state.effectsVolume))) {
        state.track(id, loop, loop ? loopOwner() : nullptr);
    }
    return id;
}

// The result is only compared, never followed. Without a running scene it is null, and stopLoopsOf
// ignores null, so such a loop lasts until stopped by id or with all effects.
const void* AudioEngine::loopOwner() {
    // During a transition, the scene it hands over to: the leaving one has begun to go.
    const Scene* running = Director::instance().runningScene();
    return running ? running->inputScene() : nullptr;
}

void AudioEngine::stopLoopsOf(const void* owner) {
    TimeSpent timed(state_->soundMs);
    if (!owner) return;
    auto& effects = state_->effects;
    for (auto it = effects.begin(); it != effects.end();) {
        // Paused loops of the owner are stopped as well; one-shots are left to finish.
        if (!it->loop || it->owner != owner) {
            ++it;
            continue;
        }
        trace().onEffectStop(it->id);
        backend_->stopEffect(it->id);
        it = effects.erase(it);
    }
}

// Paused loops count too, here and in isLoopPlaying(): a loop leaves the list only when stopped or
// when the list is cleared.
size_t AudioEngine::playingLoops() const {
    return size_t(std::count_if(state_->effects.begin(), state_->effects.end(),
                                [](const State::Effect& e) { return e.loop; }));
}

bool AudioEngine::isLoopPlaying(unsigned id) const {
    const State::Effect* effect = state_->findEffect(id);
    return effect && effect->loop;
}

// Single-effect calls go to the backend for any id it was given, tracked or not: a one-shot
// that fell off the list may still be sounding.
void AudioEngine::stopEffect(unsigned id) {
    TimeSpent timed(state_->soundMs);
    trace().onEffectStop(id);
    if (!state_->issued(id)) return;
    backend_->stopEffect(id);
    std::erase_if(state_->effects, [id](const State::Effect& e) { return e.id == id; });
}

void AudioEngine::pauseEffect(unsigned id) {
    if (!state_->issued(id)) return;
    backend_->pauseEffect(id);
    // Recorded so that pauseAllEffects() does not pause it twice and resumeAllEffects() knows to
    // wake it.
    if (State::Effect* effect = state_->findEffect(id)) effect->paused = true;
}

void AudioEngine::resumeEffect(unsigned id) {
    if (!state_->issued(id)) return;
    backend_->resumeEffect(id);
    if (State::Effect* effect = state_->findEffect(id)) effect->paused = false;
}

// Reaches the listed effects only, not one-shots that track() has dropped.
void AudioEngine::stopAllEffects() {
    TimeSpent timed(state_->soundMs);
    trace().onEffectsStopAll();
    for (const State::Effect& effect : state_->effects) backend_->stopEffect(effect.id);
    state_->effects.clear();
}

void AudioEngine::pauseAllEffects() {
    TimeSpent timed(state_->soundMs);
    for (State::Effect& effect : state_->effects) {
        if (effect.paused) continue;
        backend_->pauseEffect(effect.id);
        effect.paused = true;
    }
}

// Wakes effects paused one by one as well: the flag does not tell who paused them.
void AudioEngine::resumeAllEffects() {
    TimeSpent timed(state_->soundMs);
    for (State::Effect& effect : state_->effects) {
        if (!effect.paused) continue;
        backend_->resumeEffect(effect.id);
        effect.paused = false;
    }
}

void AudioEngine::preloadEffect(std::string_view file) {
    TimeSpent timed(state_->soundMs);
    const State::File& info = state_->file(file);
    if (info.exists) backend_->preloadEffect(info.path);
}

// Only the backend is told; the looked-up path stays, so playing the sound again needs no new
// lookup.
void AudioEngine::unloadEffect(std::string_view file) {
    TimeSpent timed(state_->soundMs);
    const State::File& info = state_->file(file);
    if (info.exists) backend_->unloadEffect(info.path);
}

// Total since the start or the last reset(); changing the backend does not clear it.
double AudioEngine::soundMs() const {
    return state_->soundMs;
}

float AudioEngine::effectsVolume() const {
    return state_->effectsVolume;
}

void AudioEngine::update() {
    TimeSpent timed(state_->soundMs);
    backend_->update();
}

// Also remembered here, because playEffect passes the clamped volume along with each new effect.
void AudioEngine::setEffectsVolume(float volume) {
    state_->effectsVolume = volume;
    backend_->setEffectsVolume(playable(volume));
    trace().onVolume(state_->musicVolume, state_->effectsVolume);
}

}  // namespace engine

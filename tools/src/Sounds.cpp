#include "Sounds.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

// POSIX leaves this declaration to the program; run() passes it on so the child gets this
// process's environment.
extern char** environ;

namespace assetgen {

namespace {

#include "SilentOgg.inc"

// Samples a second, shared by the synthesis and the WAV header; the two must agree or the sound
// plays at the wrong speed and pitch.
constexpr int kRate = 22050;

bool onPath(const char* tool) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs(path);
    size_t start = 0;
    // With <= the piece after the last colon is tried too: for "/bin:/usr" (size 9) start goes 0,
    // 5, then 10, which ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs a program with its arguments (no shell, so names with spaces, commas and quotes pass
// as they are) and its output silenced; true when it exits with 0.
bool run(const std::vector<std::string>& args) {
    // The pointers borrow from the strings in args, which must stay unchanged until the spawn; the
    // list has to end in a null pointer.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself and does not report through errno.
    if (rc != 0) return false;
    int status = 0;
    // A signal can interrupt the wait, so it is repeated; giving up there would leave the child
    // unreaped and its result unknown.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A failed open leaves the stream in a failed state and the write then does nothing, so the single
// test at the end covers both.
bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool nonEmptyFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

std::uint32_t hashName(std::string_view s) {  // FNV-1a: a stable pitch per name
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps values above 127 from being sign-extended, and the product
    // wraps modulo 2^32 as the hash needs.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

bool has(std::string_view s, std::string_view p) {
    return s.find(p) != std::string_view::npos;
}

// ---- synthesis ---------------------------------------------------------------------------

struct Synth {
    std::vector<float> s;
    void ensure(double seconds) {
        // Only ever lengthens the buffer, filling with silence, so notes may be added in any order
        // without losing earlier ones.
        size_t n = static_cast<size_t>(seconds * kRate);
        if (s.size() < n) s.resize(n, 0.f);
    }
    // A note from t0 lasting d seconds, gliding from f0 to f1 Hz, with a soft attack and an
    // exponential tail; `bright` adds harmonics.
    void tone(double t0, double d, double f0, double f1, double amp, double bright = 0.3) {
        ensure(t0 + d);
        double phase = 0;
        size_t i0 = static_cast<size_t>(t0 * kRate), n = static_cast<size_t>(d * kRate);
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / kRate, u = t / d;
            double f = f0 + (f1 - f0) * u;
            // The phase is summed step by step because the frequency moves. Using sin(2*pi*f*t)
            // with the current f would glide twice as far: 300 to 500 Hz would end sounding like
            // 700.
            phase += 2 * M_PI * f / kRate;
            // Rises over 5 ms, about 110 samples, to avoid a click, and has decayed to e^-3, about
            // 5%, at the end of the note.
            double env = std::min(1.0, t / 0.005) * std::exp(-3.0 * u);
            double v =
                std::sin(phase) + bright * std::sin(2 * phase) + bright * 0.5 * std::sin(3 * phase);
            // 1 + 1.5 * bright is the sum of the three partials' strengths, so one note stays
            // within amp. Adding to the buffer lets notes overlap, and their sum may exceed 1
            // until wavBytes clamps it.
            s[i0 + i] += static_cast<float>(amp * env * v / (1 + 1.5 * bright));
        }
    }
    // Noise through a one-pole low-pass; `smooth` near 1 is dull, near 0 hissy.
    void noise(double t0, double d, double amp, double smooth, std::uint32_t seed) {
        ensure(t0 + d);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-1, 1);
        double y = 0;
        size_t i0 = static_cast<size_t>(t0 * kRate), n = static_cast<size_t>(d * kRate);
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / kRate;
            y = smooth * y + (1 - smooth) * u(rng);
            double env = std::min(1.0, t / 0.01) * std::exp(-2.5 * t / d);
            // The low-pass also takes off level, so duller noise is tripled: at smooth 0.85 about
            // 0.28 of the level is left, and tripling brings it to about 0.85.
            s[i0 + i] += static_cast<float>(amp * env * y * (smooth > 0.5 ? 3 : 1));
        }
    }
};

// The first branch with a matching word wins, and matching is case-sensitive anywhere in the name.
// Narrow words must therefore come before wide ones: "swipe wrong" and "Wrong_Tap" are tested
// ahead of "swipe" and "Tap".
std::vector<float> effect(std::string_view n) {
    Synth sy;
    std::uint32_t h = hashName(n);
    // Gives a whole number of hertz from 330 to 989.
    double f = 330 + (h % 660);  // each name its own pitch
    auto any = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (has(n, w)) return true;
        return false;
    };
    if (any({"thermometer"})) {  // measuring beeps, looped
        for (int i = 0; i < 3; ++i) sy.tone(i * 0.3, 0.12, 1400, 1400, 0.4, 0.1);
        sy.ensure(0.9);
    } else if (any({"stetoscope"})) {  // heartbeat: lub-dub, once a second
        sy.tone(0.0, 0.12, 70, 50, 0.9, 0.6);
        sy.tone(0.22, 0.1, 80, 55, 0.7, 0.6);
        sy.ensure(1.0);
    } else if (any({"cotton", "rub"})) {
        sy.noise(0, 0.6, 0.35, 0.6, h);
    } else if (any({"ph3_ice"})) {
        // Each burst has its own seed, otherwise the eight would be identical.
        for (int i = 0; i < 8; ++i) sy.noise(i * 0.1, 0.05, 0.5, 0.2, h + i);
    } else if (any({"x ray"})) {  // buzz
        sy.tone(0, 1.0, 120, 120, 0.3, 1.0);
        sy.tone(0, 1.0, 180, 180, 0.15, 1.0);
    } else if (any({"zoomer"})) {
        sy.tone(0, 0.8, 300, 500, 0.3, 0.5);
    } else if (any({"Bubble Produce"})) {
        for (int i = 0; i < 6; ++i) sy.tone(i * 0.12, 0.08, 500 + i * 90, 900 + i * 90, 0.4, 0.1);
    } else if (any({"level complete", "when both pairs", "perfect box", "Partical_large"})) {
        const double notes[] = {523, 659, 784, 1047};
        for (int i = 0; i < 4; ++i) sy.tone(i * 0.12, 0.3, notes[i], notes[i], 0.45);
    } else if (any({"level fail", "Game_Over", "missed", "swipe wrong", "Wrong_Tap"})) {
        const double notes[] = {440, 370, 311, 262};
        int count = any({"Wrong_Tap", "swipe wrong"}) ? 2 : 4;
        // f / 660 runs from 0.5 to about 1.5, so the falling tune keeps its intervals while its
        // pitch varies by name; the first note lies between 220 and 660 Hz.
        for (int i = 0; i < count; ++i)
            sy.tone(i * 0.16, 0.3, notes[i] * f / 660, notes[i] * f / 660, 0.45);
    } else if (any({"blast", "poof", "Splash", "tube press"})) {
        sy.noise(0, 0.4, 0.8, 0.85, h);
    } else if (any({"fall"})) {
        sy.tone(0, 0.6, 900, 200, 0.5);
    } else if (any({"jump", "peep", "Sip"})) {
        sy.tone(0, 0.18, f, f * 1.8, 0.5);
    } else if (any({"coin", "collect", "Partical_small", "hit points"})) {
        sy.tone(0, 0.1, f * 1.5, f * 1.5, 0.4, 0.1);
        sy.tone(0.08, 0.25, f * 2, f * 2, 0.4, 0.1);
    } else if (any({"bee"})) {
        for (int i = 0; i < 6; ++i) sy.tone(i * 0.1, 0.1, 220, 240, 0.35, 1.0);
    } else if (any({"swipe", "pour", "saline", "eye drops"})) {
        sy.noise(0, 0.3, 0.4, 0.3, h);
        sy.tone(0, 0.3, f, f * 0.7, 0.2);
    } else if (any({"card flip", "Tap", "button", "lens", "twizzer"})) {
        sy.noise(0, 0.04, 0.6, 0.1, h);
        sy.tone(0, 0.08, f, f, 0.35, 0.1);
    } else {
        sy.tone(0, 0.22, f, f * 1.1, 0.5);
    }
    // Adds 0.05 s of silence after whichever branch ran; the default tone of 0.22 s becomes 0.27
    // s.
    sy.ensure(sy.s.size() / double(kRate) + 0.05);
    return sy.s;
}

std::vector<float> music() {
    // Sixteen seconds at 120 beats a minute: a pentatonic tune over a bass, ending where it
    // started so the loop does not jump.
    Synth sy;
    const double scale[] = {262, 294, 330, 392, 440, 523, 587, 659};
    const int tune[] = {0, 2, 4, 5, 4, 2, 3, 1, 2, 4, 6, 7, 6, 4, 2, 0};
    const double bass[] = {131, 110, 98, 131};
    for (int bar = 0; bar < 8; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            double t = bar * 2.0 + beat * 0.5;
            // The 16-note tune is played twice over the 32 beats. Bar 1, beat 1 gives index 5, so
            // tune[5] = 2 and scale[2] = 330 Hz.
            int note = tune[(bar * 4 + beat) % 16];
            sy.tone(t, 0.45, scale[note], scale[note], 0.28, 0.4);
            // A bass note falls on every second beat and rings under two tune notes; together they
            // peak at no more than 0.28 + 0.3, clear of clipping.
            if (beat % 2 == 0) sy.tone(t, 0.9, bass[bar % 4], bass[bar % 4], 0.3, 0.2);
        }
    }
    sy.ensure(16.0);
    // The last note ends at 15.95 s and ensure pads the rest; resize then pins the length to
    // 352,800 samples, so the loop stays on the beat.
    sy.s.resize(static_cast<size_t>(16.0 * kRate));
    return sy.s;
}

// Low byte first, as WAV requires: 0x1234 is stored as 34 12. put32 relies on this by sending its
// low half first.
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// The HTS voice Festival speaks with, as its own command names it.
constexpr const char* kFestivalVoice = "(voice_cmu_us_slt_arctic_hts)";
// Semitone hundredths the child patient's lines are raised by.
constexpr int kChildPitch = 300;
// Faster than this a line stops sounding natural; past it, the end is cut instead.
constexpr double kMostTempo = 1.3;

// The length of a 16-bit PCM WAV file in seconds; 0 when it is not one.
double wavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return at + 4 <= b.size() ? std::uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                                  std::uint32_t(b[at + 3]) << 24)
                                  : 0u;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return 0;
    double bytesPerSecond = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) bytesPerSecond = u32(at + 16);
        if (std::memcmp(&b[at], "data", 4) == 0)
            return bytesPerSecond > 0 ? std::min<double>(size, b.size() - at - 8) / bytesPerSecond
                                      : 0;
        at += 8 + size + (size & 1);
    }
    return 0;
}

std::string hex64(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The cache's name for a line: a hash of everything that makes its sound.
std::string cacheKey(const std::string& words, const VoiceCue& cue) {
    const std::string all = std::string("festival 1|") + kFestivalVoice + "|" + words + "|" +
                            (cue.child ? std::to_string(kChildPitch) : "0") + "|" +
                            std::to_string(cue.seconds) + "|" + std::to_string(kMostTempo);
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
    for (unsigned char c : all) h = (h ^ c) * 1099511628211ull;
    return hex64(h);
}

bool copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    out.close();
    return !out.fail() && nonEmptyFile(to);
}

// Speaks a line with Festival into an OGG at `tmp`: raised for the child, its silences at
// both ends trimmed, faster or cut when it overruns its cue.
bool festivalLine(const Entry& entry, const std::string& tmp, const std::string& scratch) {
    const std::string words = spokenText(entry.name), text = scratch + ".txt",
                      raw = scratch + "-festival.wav", trimmed = scratch + "-trimmed.wav";
    const VoiceCue cue = voiceCue(entry.name);
    bool ok = writeBytes(text, std::vector<std::uint8_t>(words.begin(), words.end())) &&
              run({"text2wave", "-eval", kFestivalVoice, "-o", raw, text}) &&
              run({"sox", raw, trimmed, "silence", "1", "0.02", "0.5%", "reverse", "silence", "1",
                   "0.02", "0.5%", "reverse"});
    std::vector<std::string> args = {"sox", trimmed, "-t", "ogg", "-r", "22050", "-c", "1", tmp};
    if (ok && cue.child) args.insert(args.end(), {"pitch", std::to_string(kChildPitch)});
    const double seconds = ok ? wavSeconds(trimmed) : 0;
    if (seconds > cue.seconds && cue.seconds > 0) {
        const double tempo = std::min(kMostTempo, seconds / cue.seconds);
        char factor[16];
        std::snprintf(factor, sizeof factor, "%.3f", tempo);
        args.insert(args.end(), {"tempo", "-s", factor});
        if (seconds / tempo > cue.seconds) {
            char end[16];
            std::snprintf(end, sizeof end, "%.3f", cue.seconds);
            args.insert(args.end(), {"trim", "0", end, "fade", "t", "0", end, "0.08"});
        }
    }
    args.insert(args.end(), {"norm", "-3"});
    ok = ok && run(args) && nonEmptyFile(tmp);
    for (const std::string& f : {text, raw, trimmed}) std::remove(f.c_str());
    return ok;
}

// A spoken line from the cache, or spoken now and kept there.
bool spokenLine(const Entry& entry, const SoundTools& tools, const std::string& tmp,
                const std::string& scratch) {
    if (tools.voiceCache.empty()) return festivalLine(entry, tmp, scratch);
    const std::string kept =
        tools.voiceCache + "/" + cacheKey(spokenText(entry.name), voiceCue(entry.name)) + ".ogg";
    if (nonEmptyFile(kept) && copyFile(kept, tmp)) return true;
    if (!festivalLine(entry, tmp, scratch)) return false;
    const std::string part = kept + "." + std::to_string(getpid()) + ".part";
    if (!copyFile(tmp, part) || std::rename(part.c_str(), kept.c_str()) != 0)
        std::remove(part.c_str());  // the pack is right even when the cache cannot keep it
    return true;
}

}  // namespace

VoiceCue voiceCue(std::string_view fileName) {
    // Lines whose cue is timed: the countdown says one number a second, the title line plays
    // while the title shakes (it may play again after 1.5 s), a catch in the fishing game
    // gets its praise before the next fish swims in, and two examination lines are followed
    // by the next one: the blood-pressure complaint by "can you check" 2.5 s after it, the
    // syrup's "yuck" by "oh hoo" 1.1 s after it.
    struct Timed {
        const char* name;
        double seconds;
    };
    static const Timed kTimed[] = {
        {"Three_3.ogg", 0.95},
        {"Two_2.ogg", 0.95},
        {"One_1.ogg", 0.95},
        {"Go.ogg", 0.95},
        {"pelvaro.ogg", 1.5},
        {"good job.ogg", 2.0},
        {"good work.ogg", 2.0},
        {"hey got it again.ogg", 2.0},
        {"yes.ogg", 2.0},
        {"ph2_i think my blood pressure is not proper.ogg", 2.4},
        {"ph2_its smell yuck.ogg", 1.0},
    };
    // Any other line is over before a child has done the next step: three seconds.
    VoiceCue cue{false, 3.0};
    for (const Timed& t : kTimed)
        if (fileName == t.name) cue.seconds = t.seconds;
    // The patient speaks the examinations' lines and makes the expression sounds.
    for (const char* prefix : {"PH1_", "ph2_", "ph3_", "ph4_", "PE_"})
        if (fileName.substr(0, std::strlen(prefix)) == prefix) cue.child = true;
    for (const char* name :
         {"oh put on the bandage.ogg", "3 cough.ogg", "sneeze.ogg", "Happy (3).ogg"})
        if (fileName == name) cue.child = true;
    return cue;
}

SoundTools SoundTools::detect(bool allowed, const std::string& scratchDir) {
    SoundTools t;
    if (!allowed) return t;
    t.sox = onPath("sox");
    t.espeak = onPath("espeak-ng");
    if (t.sox && onPath("text2wave")) {  // the voice is a package of its own: try it once
        const std::string text = scratchDir + "/probe.txt", wav = scratchDir + "/probe.wav";
        t.festival = writeBytes(text, {'h', 'i'}) &&
                     run({"text2wave", "-eval", kFestivalVoice, "-o", wav, text}) &&
                     wavSeconds(wav) > 0;
        std::remove(text.c_str());
        std::remove(wav.c_str());
    }
    if (t.sox) {  // sox lists mp3 only when its encoder is there; try a real write to be sure
        std::string probe = scratchDir + "/probe.mp3";
        t.soxMp3 =
            run({"sox", "-n", "-r", "22050", "-c", "1", probe, "synth", "0.05", "sine", "440"}) &&
            nonEmptyFile(probe);
        std::remove(probe.c_str());
    }
    return t;
}

// The order of steps matters: overrides compare the whole name without ".ogg", before any prefix
// is cut. "ph3_Dont_3.ogg" would become "Dont_3", then "Dont 3", "Dont" and finally "don't".
std::string spokenText(std::string_view fileName) {
    std::string s(fileName);
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".ogg") == 0) s.erase(s.size() - 4);
    // Sounds that are not words are said the way a child would make them.
    struct Override {
        const char* name;
        const char* words;
    };
    static const Override overrides[] = {
        {"3 cough", "ahem, ahem, ahem"},
        {"sneeze", "ah, ah, choo!"},
        {"Happy (3)", "hee hee hee!"},
        {"pelvaro", "Pelvaro!"},
        {"Go", "Go!"},
    };
    for (const auto& o : overrides)
        if (s == o.name) return o.words;
    for (const char* prefix : {"PH1_", "ph2_", "ph3_", "ph4_", "PE_", "TA_"}) {
        if (s.rfind(prefix, 0) == 0) {
            s.erase(0, std::strlen(prefix));
            break;
        }
    }
    for (char& c : s)
        if (c == '_') c = ' ';
    // "Three_3" is the countdown's "Three".
    auto cut = s.find_last_of(' ');
    // Drops one last word made only of digits. A name with no space is left alone, so a bare
    // number is still spoken.
    if (cut != std::string::npos && cut + 1 < s.size() &&
        s.find_first_not_of("0123456789", cut + 1) == std::string::npos)
        s.erase(cut);
    // Spelling in the file names, put right so the synthesiser says the word.
    static const std::pair<const char*, const char*> fixes[] = {
        {"tempreture", "temperature"},
        {"stetoscope", "stethoscope"},
        {"twizzer", "tweezers"},
        {"oinment", "ointment"},
        {"plz", "please"},
        {"gona", "gonna"},
        {"opss", "oops"},
        {"bare", "bear"},
        {"Dont", "don't"},
        {"Tha", "the"},
        {"Boom", "bomb"},
        {"xray", "x-ray"},
        {"its", "it's"},
    };
    std::string out, word;
    // Ends the current word, replacing it only on an exact, case-sensitive match: "Tha" changes
    // but "That" does not. No replacement is itself listed as a misspelling, so at most one
    // applies.
    auto flush = [&] {
        for (const auto& [wrong, right] : fixes)
            if (word == wrong) word = right;
        out += word;
        word.clear();
    };
    for (char c : s) {
        if (c == ' ') {
            flush();
            // Skips leading spaces and folds runs into one, which synthesize depends on when it
            // counts a chirp for each space.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            word += c;
        }
    }
    flush();
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<float> synthesize(const Entry& entry) {
    if (entry.kind == Kind::Music) return music();
    if (entry.kind == Kind::Voice) {  // no synthesiser: one chirp a word
        Synth sy;
        std::string words = spokenText(entry.name);
        double t = 0;
        std::uint32_t h = hashName(entry.name);
        for (size_t i = 0; i < words.size(); ++i) {
            if (words[i] == ' ' || i == 0) {
                // Shifting the hash by the character position varies the pitch between 300 and 499
                // Hz; % 24 keeps the shift below the 32 bits of h, beyond which it is undefined.
                double f = 300 + ((h >> (i % 24)) % 200);
                sy.tone(t, 0.14, f, f * 1.2, 0.4, 0.5);
                // Chirps of 0.14 s start 0.18 s apart, leaving a short gap between words.
                t += 0.18;
            }
        }
        sy.ensure(t + 0.1);
        return sy.s;
    }
    return effect(entry.name);
}

std::vector<std::uint8_t> wavBytes(const std::vector<float>& samples, int rate) {
    std::vector<std::uint8_t> b;
    std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36, plus the
    // samples.
    put32(b, 36 + dataSize);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, rate);
    put32(b, rate * 2);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataSize);
    for (float v : samples) {
        // Clamping comes first so loud mixes flatten and do not wrap round. -1 becomes -32767,
        // whose low 16 bits are 0x8001.
        int q = static_cast<int>(std::lround(std::clamp(v, -1.f, 1.f) * 32767));
        put16(b, static_cast<unsigned>(q) & 0xffff);
    }
    return b;
}

std::vector<std::uint8_t> silentMp3() {
    // MPEG-1 Layer III, 32 kbit/s, 44.1 kHz, mono: 104-byte frames. All-zero side info and
    // main data decode to silence. Twenty frames are about half a second.
    std::vector<std::uint8_t> b;
    for (int i = 0; i < 20; ++i) {
        // The header and the 100 zeros must add up to the frame length, since a decoder looks for
        // the next header there.
        b.insert(b.end(), {0xFF, 0xFB, 0x10, 0xC4});
        b.insert(b.end(), 100, 0);
    }
    return b;
}

std::vector<std::uint8_t> silentOgg() {
    return {std::begin(kSilentOgg), std::end(kSilentOgg)};
}

SoundResult writeSound(const Entry& entry, const SoundTools& tools, const std::string& path,
                       const std::string& scratch) {
    SoundResult result;
    bool mp3 = entry.name.size() > 4 && entry.name.compare(entry.name.size() - 4, 4, ".mp3") == 0;
    std::string tmp = path + ".part";
    bool ok = false;
    if (entry.kind == Kind::Voice && !mp3 && tools.festival)
        ok = spokenLine(entry, tools, tmp, scratch);
    if (!ok && tools.sox && (!mp3 || tools.soxMp3)) {
        std::string wav = scratch + ".wav";
        bool haveWav = false;
        if (entry.kind == Kind::Voice && tools.espeak) {
            // A light, quick voice suits the child patients and the game's praise lines.
            haveWav = run({"espeak-ng", "-v", "en-us+f3", "-p", "65", "-s", "155", "-w", wav,
                           spokenText(entry.name)});
        }
        if (!haveWav) haveWav = writeBytes(wav, wavBytes(synthesize(entry), kRate));
        ok = haveWav && run({"sox", wav, "-t", mp3 ? "mp3" : "ogg", "-r", "22050", "-c", "1", tmp,
                             "norm", "-3"});
        std::remove(wav.c_str());
    }
    if (!ok) {
        result.silent = true;
        ok = writeBytes(tmp, mp3 ? silentMp3() : silentOgg());
    }
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        result.error = "cannot write " + path;
    }
    return result;
}

}  // namespace assetgen

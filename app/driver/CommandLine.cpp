/*
 * Turns the program's arguments into a LaunchOptions and an error text, and settles which asset
 * and data folders a run uses. The parser walks the arguments once, splits off a value joined by
 * an equals sign and matches the name against a chain of cases that store into the options. It
 * stops at the first error, so the options are complete only when the error is empty. The folder
 * functions read the environment when they are called, and a folder given as an option wins over
 * it.
 */
#include "driver/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace driver {
namespace {

// Succeeds only when the number uses up the whole text. from_chars stops quietly at the first
// character that does not fit, so "12px" would read as 12 without the pointer check; a number too
// big for T comes back as an error.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Bigger frames than this are a typing error, not a screen.
constexpr int kMaxSide = 16384;

// Splits at the first lower-case x: "800x600" gives 800 and 600, while "800x600x2" fails because
// "600x2" is not a whole number. The outputs may already be written when it returns false, so use
// them only on success.
bool parseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parseWhole(text.substr(0, x), width) && parseWhole(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
    Result result;
    LaunchOptions& o = result.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Only the first equals sign splits, so "--log=a=b" has the value "a=b". An argument
        // without the two dashes stays whole.
        if (const size_t eq = arg.find('=');
            arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // Moving i on keeps the loop from reading the value as an option. The next argument is
        // taken whatever it looks like: "--log --stats" logs to a file named "--stats".
        const auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) {
                result.error = std::string(arg) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        const auto flag = [&](bool& target) {
            if (hasValue) {
                result.error = std::string(arg) + " takes no value";
                return false;
            }
            target = true;
            return true;
        };

        bool ok = true;
        if (arg == "--headless") {
            ok = flag(o.headless);
        } else if (arg == "--stats") {
            ok = flag(o.stats);
        } else if (arg == "--dump-colors") {
            ok = flag(o.dumpColors);
        } else if (arg == "--help" || arg == "-h") {
            ok = flag(o.help);
        } else if (arg == "--script" || arg == "--log" || arg == "--assets" || arg == "--data" ||
                   arg == "--record") {
            ok = takeValue();
            // "--log=" passes takeValue with an empty value. It is refused here because an empty
            // string in these options means that the option was not given.
            if (ok && value.empty()) {
                result.error = std::string(arg) + " needs a value";
                ok = false;
            }
            if (ok) {
                // The last branch can only be --record, since the condition above admits just
                // these five names. A new name there needs its own branch here.
                std::string& target = arg == "--script"   ? o.script
                                      : arg == "--log"    ? o.log
                                      : arg == "--assets" ? o.assets
                                      : arg == "--data"   ? o.data
                                                          : o.record;
                target = std::string(value);
            }
        } else if (arg == "--fit") {
            ok = takeValue();
            if (ok && value != "exact" && value != "keep" && value != "auto") {
                result.error =
                    "--fit needs exact, keep or auto, not \"" + std::string(value) + "\"";
                ok = false;
            }
            if (ok) o.fit = std::string(value);
        } else if (arg == "--seed") {
            // Unsigned, so from_chars accepts no minus sign and "-1" is an error, while 0 is a
            // valid seed.
            uint64_t seed = 0;
            ok = takeValue();
            if (ok && !parseWhole(value, seed)) {
                result.error =
                    "--seed needs a whole number 0 or more, not \"" + std::string(value) + "\"";
                ok = false;
            }
            if (ok) o.seed = seed;
        } else if (arg == "--size") {
            // Parsed into locals so that the options' width and height are set together or not at
            // all.
            int width = 0, height = 0;
            ok = takeValue();
            if (ok && !parseSize(value, width, height)) {
                result.error = "--size needs WxH in pixels (1 to " + std::to_string(kMaxSide) +
                               " each), not \"" + std::string(value) + "\"";
                ok = false;
            }
            if (ok) {
                o.width = width;
                o.height = height;
            }
        } else {
            // Quotes argv[i] rather than arg, which has lost any "=value" part by now; i still
            // points at the option because no value was taken.
            result.error = "unknown option \"" + std::string(argv[i]) + "\"";
            ok = false;
        }
        if (!ok) return result;
    }
    // Checked after the loop because the two options may come in either order.
    if (o.headless && !o.record.empty()) {
        result.error = "--record is for the window (it records what the player does)";
    }
    return result;
}

std::string CommandLine::usage(std::string_view program) {
    std::string text = "usage: ";
    text += program;
    text +=
        " [--headless] [--script FILE|-] [--log FILE|-] [--assets DIR] [--data DIR]\n"
        "       [--seed N] [--size WxH] [--fit exact|keep] [--stats] [--dump-colors]\n"
        "       [--record FILE]\n"
        "  --headless      no window: fixed 1/60 s frames on virtual time, then exit\n"
        "  --script FILE   play commands from FILE (- for standard input); in the\n"
        "                  window too, which closes at the end of the script\n"
        "  --log FILE      write the event log to FILE (- for standard output; the\n"
        "                  default headless, none in the window)\n"
        "  --assets DIR    asset folder (default: $PELVARO_ASSETS, else the build's pack)\n"
        "  --data DIR      writable folder for the settings (default:\n"
        "                  $XDG_DATA_HOME/pelvaro or ~/.local/share/pelvaro)\n"
        "  --seed N        seed of the random numbers (default: 1 headless, the clock\n"
        "                  in the window)\n"
        "  --size WxH      frame size in pixels (default: 768x1024 headless, 576x768\n"
        "                  in the window); the canvas is always 768x1024 design units\n"
        "  --fit MODE      window only: exact stretches the canvas over the window, keep\n"
        "                  keeps its shape between bars (default: exact in a portrait\n"
        "                  window, keep in a landscape one)\n"
        "  --stats         end the log with one stats event (each part of the frames,\n"
        "                  the worst frame, scene changes, draw calls, peak memory)\n"
        "  --dump-colors   dumps give each label's colour as \"color\": \"#rrggbb\"\n"
        "  --record FILE   window only: write the session as a script that replays it\n"
        "                  headless\n"
        "A script has one command a line; `#` starts a comment, except in the TEXT of\n"
        "`native NAME TEXT`, which runs verbatim to the end of the line. Touches are\n"
        "finger 1's; `finger N` (1 to 10) makes the touches after it another finger's.\n";
    return text;
}

// An environment variable that is set but empty counts as unset. With no build default either, the
// folder is "assets", relative to the working directory.
std::string CommandLine::assetDir(const LaunchOptions& options, const char* buildDefault) {
    if (!options.assets.empty()) return options.assets;
    if (const char* env = std::getenv("PELVARO_ASSETS"); env && *env) return env;
    return buildDefault ? buildDefault : "assets";
}

// The option is used exactly as given, while the environment's folders get the game's own
// subfolder: XDG_DATA_HOME=/x gives /x/pelvaro. With neither variable set, the data goes to a
// folder under the working directory.
std::string CommandLine::dataDir(const LaunchOptions& options) {
    if (!options.data.empty()) return options.data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/pelvaro";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/pelvaro";
    return ".pelvaro";
}

}  // namespace driver

/*
 * Keeps typed key-value settings in memory, loads them from an XML file and writes them back whole
 * on flush. Loading and flushing first claim the folder with a lock, and the resulting writable_
 * flag decides whether the disk may be touched at all. A file that cannot be used is moved aside,
 * or copied aside if only some entries were bad, before a later flush can replace it. Setters
 * change memory only, so nothing is persistent until flush succeeds; getters convert between the
 * stored types and return the caller's fallback where no conversion exists.
 */
#include "engine/storage/Settings.h"

#include "engine/core/JsonText.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include <pugixml.hpp>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/WholeFile.h"

namespace engine {
namespace {

constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRootName = "settings";
// Escapes are decoded; whitespace is kept exactly (no end-of-line or attribute rewriting),
// so keys and strings come back byte for byte.
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single;

// Returns a view into the same characters, so it lives no longer than the text passed in. Blank
// text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Succeeds only if the number uses up all the trimmed text: " +12 " gives 12, while "12px", or
// "1.5" read as an int, fails, as does a value out of range. The plus is removed by hand because
// from_chars does not accept one. Parsing ignores the locale, so a decimal comma is never
// expected.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Shortest text that reads back as the same float, always with a decimal point.
std::string formatFloat(float value) {
    // These words are ones from_chars reads back, so non-finite values survive a flush and load.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos) {
        const auto exponent = text.find('e');
        // The fraction goes before any exponent: "5" becomes "5.0" and "1e+20" becomes "1.0e+20".
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    }
    return text;
}

// Converting a float outside the int range is undefined, so such values are clamped first. The int
// maximum rounds up to 2147483648 as a float, which is why the test includes equality. Other
// values lose their fraction towards zero: 3.9 gives 3 and -3.9 gives -3.
int floatToInt(float value, int fallback) {
    if (std::isnan(value)) return fallback;
    if (value >= float(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= float(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);
}

// False with `error` set (an errno value) when the file cannot be read whole.
bool readAll(const std::string& path, std::string& out, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    char buffer[8192];
    error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        out.append(buffer, size_t(n));
    }
    ::close(fd);
    return error == 0;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

std::string folderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Unlike stat, lstat does not follow links, so a dangling symbolic link also counts as taken.
bool pathTaken(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// "<file>.20261224-162835.bad" (UTC), numbered when that name is taken.
std::string asideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = path + "." + stamp + ".bad";
    for (int n = 2; n < 1000 && pathTaken(name); ++n) {
        name = path + "." + stamp + "-" + std::to_string(n) + ".bad";
    }
    return name;
}

}  // namespace

Settings& Settings::instance() {
    static Settings* settings = new Settings;  // never destroyed: usable from any exit path
    return *settings;
}

void Settings::setFilePath(std::string path) {
    pathOverride_ = std::move(path);
}

std::string Settings::filePath() const {
    if (!pathOverride_.empty()) return pathOverride_;
    return FileUtils::instance().writablePath() + "/" + kFileName;
}

// Giving up the folder also lifts an earlier refusal to write, so the next load or flush claims it
// afresh.
void Settings::reset() {
    values_.clear();
    pathOverride_.clear();
    releaseFolder();
}

// Decides whether this process may write in the settings folder, and remembers the answer for as
// long as the folder stays the same. The lock is taken on the folder itself rather than on the
// settings file, because that file is replaced or renamed and a lock on it would not carry over to
// its successor.
bool Settings::claimFolder() {
    const std::string folder = folderOf(filePath());
    // The remembered answer can be false, either from a lock held elsewhere or from keepAside, and
    // then flushes stay refused until reset or a change of folder.
    if (!claimedFolder_.empty() && folder == claimedFolder_) return writable_;
    releaseFolder();
    claimedFolder_ = folder;
    writable_ = true;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // the flush says why it cannot write there
    // Without LOCK_NB the call would wait for as long as the other process holds the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        folderLock_ = fd;  // held until reset or the process ends
        return true;
    }
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        writable_ = false;
        log("settings: %s is in use by another copy of the game; settings kept in memory only",
            folder.c_str());
    } else {
        // Each process has its own temporary file, so the file still stays whole.
        log("settings: cannot lock %s (%s); writing without a lock", folder.c_str(),
            std::strerror(error));
    }
    return writable_;
}

// Closing the descriptor is what gives up the lock. Clearing the folder name makes the next
// claimFolder start over instead of returning the old answer.
void Settings::releaseFolder() {
    if (folderLock_ >= 0) ::close(folderLock_);
    folderLock_ = -1;
    claimedFolder_.clear();
    writable_ = false;
}

// Preserves a problem file before a flush can replace it. With no copy given the file itself is
// renamed away; with one, that text is written under the new name and the original stays in place.
// Needs claimFolder to have run, since without write permission it only logs.
void Settings::keepAside(const std::string& path, const std::string& problem,
                         const std::string* copy) {
    if (!writable_) {
        log("settings: %s %s; left as it is", path.c_str(), problem.c_str());
        return;
    }
    const std::string aside = asideName(path);
    WholeFileError failure;
    bool kept = false;
    if (copy) {
        kept = replaceFileWhole(aside, *copy, &failure);
    } else {
        kept = std::rename(path.c_str(), aside.c_str()) == 0;
        // Meaningful only when the rename failed, and read only in that case.
        failure.error = errno;
    }
    if (kept) {
        log("settings: %s %s; %s kept aside as %s", path.c_str(), problem.c_str(),
            copy ? "a copy" : "the file", aside.c_str());
        return;
    }
    // Flushing now would write over what could not be read.
    writable_ = false;
    log("settings: %s %s and cannot be kept aside as %s (%s); settings kept in memory only",
        path.c_str(), problem.c_str(), aside.c_str(), std::strerror(failure.error));
}

// Replaces everything in memory with what the file holds. A missing file and a file with some
// skipped entries both count as success; false means the file was unreadable or corrupt and the
// values are empty, so getters return their fallbacks.
bool Settings::load() {
    values_.clear();
    const std::string path = filePath();
    // Owning the folder, this process is the only copy of the game writing there.
    if (claimFolder()) removeStaleTemporaryFiles(folderOf(path));

    std::error_code error;
    // If the existence check itself fails, control goes on to readAll, which yields an error to
    // report, instead of passing for a first launch.
    if (!std::filesystem::exists(path, error) && !error) return true;  // first launch

    std::string text;
    int readError = 0;
    if (!readAll(path, text, readError)) {
        keepAside(path,
                  std::string("cannot be read (") + std::strerror(readError) + "); using defaults",
                  nullptr);
        return false;
    }
    int skipped = 0;
    std::string problem;
    if (!parse(text, skipped, problem)) {
        values_.clear();
        keepAside(path, "is corrupt (" + problem + "); using defaults", nullptr);
        return false;
    }
    // The good entries are already in memory, but the next flush writes only those, so the full
    // original text is saved first.
    if (skipped > 0) {
        keepAside(path, "has " + std::to_string(skipped) + " unreadable entries; skipped", &text);
    }
    return true;
}

// Fails as a whole only for malformed XML or a missing root element. A single bad entry is counted
// in skipped and the rest still load.
bool Settings::parse(const std::string& text, int& skipped, std::string& problem) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    const pugi::xml_node root = document.child(kRootName);
    if (!parsed || !root) {
        problem = parsed ? "no settings element" : parsed.description();
        return false;
    }
    for (const pugi::xml_node entry : root.children()) {
        if (entry.type() != pugi::node_element) continue;
        const pugi::xml_attribute key = entry.attribute("key");
        const std::string_view type = entry.name();
        const std::string_view content = entry.child_value();
        Value value;
        // An entry without a key attribute is skipped whatever its content; an empty key is
        // accepted.
        bool ok = bool(key);
        if (type == "int") {
            int number = 0;
            ok = ok && parseWhole(content, number);
            value = number;
        } else if (type == "float") {
            float number = 0;
            ok = ok && parseWhole(content, number);
            value = number;
        } else if (type == "bool") {
            const std::string_view word = trimmed(content);
            ok = ok && (word == "true" || word == "false");
            value = word == "true";
        } else if (type == "string") {
            // Not trimmed, unlike the other types, because blanks are part of a string. An element
            // without text yields an empty string.
            value = std::string(content);
        } else {
            ok = false;
        }
        if (ok) {
            // When a key occurs twice, the later entry wins, even if its type differs.
            values_.insert_or_assign(key.value(), std::move(value));
        } else {
            ++skipped;
        }
    }
    return true;
}

// Writes every value, not just changed ones, and returns true only once the file has been
// replaced. After a failure the values remain in memory, so a later call can try again.
bool Settings::flush() {
    if (!claimFolder()) return false;  // kept in memory only, said once when so decided

    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRootName);
    for (const auto& [key, value] : values_) {
        // Indexed by the variant's active alternative, so the order must match the alternatives of
        // Value, and the names must match those parse compares against.
        static constexpr const char* kTypeNames[] = {"int", "float", "bool", "string"};
        pugi::xml_node entry = root.append_child(kTypeNames[value.index()]);
        entry.append_attribute("key") = key.c_str();
        std::string text;
        if (const int* i = std::get_if<int>(&value)) text = std::to_string(*i);
        if (const float* f = std::get_if<float>(&value)) text = formatFloat(*f);
        if (const bool* b = std::get_if<bool>(&value)) text = *b ? "true" : "false";
        if (const std::string* s = std::get_if<std::string>(&value)) text = *s;
        // An empty string is written as an element with no text, which parse turns back into an
        // empty string.
        if (!text.empty()) entry.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    StringWriter writer;
    document.save(writer, "    ", pugi::format_default, pugi::encoding_utf8);

    const std::string path = filePath();
    std::error_code ignored;
    // The folder may have been removed since it was claimed, and the remembered claim does not
    // create it again.
    std::filesystem::create_directories(folderOf(path), ignored);
    WholeFileError failure;
    if (!replaceFileWhole(path, writer.text, &failure)) {
        log("settings: flush to %s failed at %s (%s); last flushed state kept", path.c_str(),
            failure.step, std::strerror(failure.error));
        return false;
    }
    if (flushObserver_) flushObserver_();
    return true;
}

// Returns a pointer to the stored value itself, or null for an unknown key, which lets callers
// tell a missing entry from one holding zero or an empty string.
const Settings::Value* Settings::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Settings::contains(std::string_view key) const {
    return find(key) != nullptr;
}

std::string Settings::valueJson(std::string_view key) const {
    const Value* value = find(key);
    if (!value) return "null";
    if (const int* i = std::get_if<int>(value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(value)) {
        // JSON has no notation for NaN or infinity, so these come out as null, just like a missing
        // key.
        return std::isfinite(*f) ? formatFloat(*f) : "null";
    }
    if (const bool* b = std::get_if<bool>(value)) return *b ? "true" : "false";
    return jsonString(std::get<std::string>(*value));
}

// Strings are tried as an integer first and as a float second, so "16777217" keeps its exact value
// where a float would round it. "3.7" gives 3, and "abc" gives the fallback.
int Settings::getInteger(std::string_view key, int fallback) const {
    const Value* value = find(key);
    if (!value) return fallback;
    if (const int* i = std::get_if<int>(value)) return *i;
    if (const float* f = std::get_if<float>(value)) return floatToInt(*f, fallback);
    if (const bool* b = std::get_if<bool>(value)) return *b ? 1 : 0;
    const std::string& text = std::get<std::string>(*value);
    int number = 0;
    if (parseWhole(text, number)) return number;
    float real = 0;
    return parseWhole(text, real) ? floatToInt(real, fallback) : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) const {
    const Value* value = find(key);
    if (!value) return fallback;
    // Integers beyond 24 bits may be rounded here: 16777217 becomes 16777216.
    if (const int* i = std::get_if<int>(value)) return float(*i);
    if (const float* f = std::get_if<float>(value)) return *f;
    if (const bool* b = std::get_if<bool>(value)) return *b ? 1.0f : 0.0f;
    float number = 0;
    return parseWhole(std::get<std::string>(*value), number) ? number : fallback;
}

// Numbers are true unless zero. For strings the exact lower-case words come first, then a number:
// "0.0" is false, "2" is true, and "yes" or "TRUE" gives the fallback.
bool Settings::getBool(std::string_view key, bool fallback) const {
    const Value* value = find(key);
    if (!value) return fallback;
    if (const int* i = std::get_if<int>(value)) return *i != 0;
    if (const float* f = std::get_if<float>(value)) return *f != 0.0f;
    if (const bool* b = std::get_if<bool>(value)) return *b;
    const std::string_view text = trimmed(std::get<std::string>(*value));
    if (text == "true") return true;
    if (text == "false") return false;
    float number = 0;
    return parseWhole(text, number) ? number != 0.0f : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const Value* value = find(key);
    if (!value) return std::string(fallback);
    if (const std::string* s = std::get_if<std::string>(value)) return *s;
    if (const int* i = std::get_if<int>(value)) return std::to_string(*i);
    // Uses the same text as the file, so a stored 2 reads as "2.0".
    if (const float* f = std::get_if<float>(value)) return formatFloat(*f);
    return std::get<bool>(*value) ? "true" : "false";
}

// All setters end here. An existing entry is overwritten even if it held another type, and a new
// key string is built only when the key is not yet present.
void Settings::store(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    // Comes after the assignment because valueJson looks the key up again and must find the new
    // value.
    trace().onStore(key, valueJson(key));
}

void Settings::setInteger(std::string_view key, int value) {
    store(key, value);
}
void Settings::setFloat(std::string_view key, float value) {
    store(key, value);
}
void Settings::setBool(std::string_view key, bool value) {
    store(key, value);
}
void Settings::setString(std::string_view key, std::string_view value) {
    // The view is copied into an owned string, so the caller's text need not outlive the call.
    store(key, std::string(value));
}

}  // namespace engine

/*
 * Compares the entries of a manifest with the files in a directory and returns a message for each
 * entry that fails. checkPack first settles whether the file is there and has content, then picks
 * a check by the entry's kind. The checks share one convention: an empty string means no problem,
 * and other text is the end of a sentence that checkPack puts after the quoted name. They stop at
 * the first problem, so an entry gives at most one message. Pictures, sounds and font files are
 * judged by their leading bytes, without decoding them.
 */
#include "Check.h"

#include <pugixml.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Returns up to n bytes: fewer for a shorter file and none for one that cannot be opened. Callers
// must allow for a short result before they index into it.
std::string head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The keys the engine reads from a particle definition.
const char* const kParticleKeys[] = {"emitterType",
                                     "maxParticles",
                                     "duration",
                                     "particleLifespan",
                                     "particleLifespanVariance",
                                     "angle",
                                     "angleVariance",
                                     "speed",
                                     "speedVariance",
                                     "gravityx",
                                     "gravityy",
                                     "radialAcceleration",
                                     "radialAccelVariance",
                                     "tangentialAcceleration",
                                     "tangentialAccelVariance",
                                     "sourcePositionx",
                                     "sourcePositiony",
                                     "sourcePositionVariancex",
                                     "sourcePositionVariancey",
                                     "startColorRed",
                                     "startColorGreen",
                                     "startColorBlue",
                                     "startColorAlpha",
                                     "startColorVarianceRed",
                                     "startColorVarianceGreen",
                                     "startColorVarianceBlue",
                                     "startColorVarianceAlpha",
                                     "finishColorRed",
                                     "finishColorGreen",
                                     "finishColorBlue",
                                     "finishColorAlpha",
                                     "finishColorVarianceRed",
                                     "finishColorVarianceGreen",
                                     "finishColorVarianceBlue",
                                     "finishColorVarianceAlpha",
                                     "startParticleSize",
                                     "startParticleSizeVariance",
                                     "finishParticleSize",
                                     "finishParticleSizeVariance",
                                     "rotationStart",
                                     "rotationStartVariance",
                                     "rotationEnd",
                                     "rotationEndVariance",
                                     "maxRadius",
                                     "maxRadiusVariance",
                                     "minRadius",
                                     "rotatePerSecond",
                                     "rotatePerSecondVariance",
                                     "blendFuncSource",
                                     "blendFuncDestination",
                                     "textureFileName"};

// Reports the first fault it meets, in the order parse, dictionary, keys, texture. Keys beyond the
// required list are ignored.
std::string checkParticle(const std::string& path, const std::string& dir) {
    pugi::xml_document doc;
    auto parsed = doc.load_file(path.c_str());
    if (!parsed) return std::string("does not parse: ") + parsed.description();
    // pugixml gives an empty node for a missing child, and asking that for a child is allowed, so
    // one test covers a missing plist and a missing dict.
    auto dict = doc.child("plist").child("dict");
    if (!dict) return "has no plist dictionary";
    std::set<std::string> keys;
    std::string texture;
    // In a property list a key and its value are neighbours, so the walk goes from key to key and
    // the value is the node right after.
    for (auto key = dict.child("key"); key; key = key.next_sibling("key")) {
        keys.insert(key.text().get());
        if (std::string(key.text().get()) == "textureFileName")
            texture = key.next_sibling().text().get();
    }
    // Runs before the texture test, so a file without textureFileName is told that the key is
    // lacking, not that a texture is.
    for (const char* k : kParticleKeys)
        if (!keys.count(k)) return std::string("lacks the key ") + k;
    // An empty name needs its own test, since the path would then be the pack directory itself,
    // which exists.
    if (texture.empty() || !fs::exists(dir + "/" + texture))
        return "names a texture that is not in the pack: '" + texture + "'";
    return {};
}

// Gathers what the text declares in one pass and compares it afterwards, so the order of the lines
// does not matter.
std::string checkBitmapFont(const std::string& path, const std::string& dir) {
    std::ifstream in(path);
    std::string line, page;
    // The starting values make an absent line fail: -1 equals no count of characters, and a scale
    // of 0 matches no real page size.
    int declared = -1, chars = 0, scaleW = 0, scaleH = 0;
    std::smatch m;
    // Static, so the patterns are compiled once and not for each font.
    static const std::regex pageRe(R"(^page id=0 file="([^"]+)\")");
    static const std::regex countRe(R"(^chars count=(\d+))");
    static const std::regex commonRe(R"(^common .*scaleW=(\d+) scaleH=(\d+))");
    // The "chars count=" line does not start with "char id=", so it is not counted as a character.
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, pageRe))
            page = m[1];
        else if (std::regex_search(line, m, countRe))
            declared = std::stoi(m[1]);
        else if (std::regex_search(line, m, commonRe))
            scaleW = std::stoi(m[1]), scaleH = std::stoi(m[2]);
        else if (line.rfind("char id=", 0) == 0)
            ++chars;
    }
    if (page.empty()) return "names no page";
    int w = 0, h = 0;
    if (!pngSize(dir + "/" + page, w, h)) return "has no page picture '" + page + "'";
    if (w != scaleW || h != scaleH) return "page size differs from its scaleW/scaleH";
    if (declared != chars)
        return "declares " + std::to_string(declared) + " chars but lists " + std::to_string(chars);
    // Codes 32 to 126 are 95 characters, the number writeBitmapFont lists, so a shorter list must
    // miss some.
    if (chars < 95) return "does not cover printable ASCII";
    return {};
}

// The ending decides which format is expected: ".mp3", in lower case, asks for MP3, and other
// names must hold Ogg Vorbis.
std::string checkSound(const std::string& path) {
    bool mp3 = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
    // 64 bytes are enough for both formats: the first Ogg page has a header of 28 bytes when it
    // carries one short packet, and the word "vorbis" follows one byte later.
    std::string h = head(path, 64);
    if (mp3) {
        bool id3 = h.rfind("ID3", 0) == 0;
        // An MP3 without a tag starts with a frame header, whose first 11 bits are set: FF FB
        // passes, since FB & E0 is E0. The casts matter because char may be signed, and then a
        // byte of FF would compare as -1.
        bool sync = h.size() > 1 && static_cast<unsigned char>(h[0]) == 0xFF &&
                    (static_cast<unsigned char>(h[1]) & 0xE0) == 0xE0;
        return id3 || sync ? std::string() : "is not an MP3 file";
    }
    if (h.rfind("OggS", 0) != 0 || h.find("vorbis") == std::string::npos)
        return "is not an OGG Vorbis file";
    return {};
}

std::string checkFont(const std::string& path) {
    std::string h = head(path, 4);
    // The first mark contains zero bytes, so its length is given; built from the bare literal, the
    // string would end at the first zero. A file shorter than four bytes matches none of them.
    static const std::array<std::string, 3> magic = {std::string("\0\1\0\0", 4), "true", "OTTO"};
    for (const auto& m : magic)
        if (h == m) return {};
    return "is not a TrueType or OpenType font";
}

}  // namespace

// Leaves width and height untouched when it returns false.
bool pngSize(const std::string& path, int& width, int& height) {
    std::string h = head(path, 24);
    // A PNG starts with 8 signature bytes, then the header chunk's length and its type at 12, its
    // width at 16 and its height at 20, so 24 bytes hold all that is needed.
    if (h.size() < 24 || h.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || h.compare(12, 4, "IHDR") != 0)
        return false;
    // Reads four bytes, highest first: 0, 0, 3, 0 give 768. Without the casts a byte of 0x80 or
    // more could turn negative and set all the higher bits.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(h[at]) << 24) |
               (static_cast<unsigned char>(h[at + 1]) << 16) |
               (static_cast<unsigned char>(h[at + 2]) << 8) | static_cast<unsigned char>(h[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// Messages follow the manifest's order. Files in the directory that the manifest does not list are
// not looked at.
std::vector<std::string> checkPack(const Manifest& manifest, const std::string& dir) {
    std::vector<std::string> problems;
    for (const auto& e : manifest.entries) {
        std::string path = dir + "/" + e.name;
        std::string what;
        std::error_code ec;
        // With ec, a path that cannot be examined counts as missing instead of throwing and ending
        // the whole run.
        if (!fs::is_regular_file(path, ec)) {
            what = "is missing";
        } else if (fs::file_size(path, ec) == 0) {
            what = "is empty";
        } else {
            switch (e.kind) {
                case Kind::Image: {
                    int w = 0, h = 0;
                    if (!pngSize(path, w, h))
                        what = "is not a PNG";
                    else if (w != e.width || h != e.height)
                        what = "is " + std::to_string(w) + "x" + std::to_string(h) +
                               ", listed as " + std::to_string(e.width) + "x" +
                               std::to_string(e.height);
                    break;
                }
                case Kind::Particle:
                    what = checkParticle(path, dir);
                    break;
                case Kind::Font:
                    what = checkBitmapFont(path, dir);
                    break;
                case Kind::Ttf:
                    what = checkFont(path);
                    break;
                case Kind::Music:
                case Kind::Voice:
                case Kind::Effect:
                    what = checkSound(path);
                    break;
            }
        }
        // Gives lines such as "a.png" is 10x10, listed as 20x20.
        if (!what.empty()) problems.push_back("\"" + e.name + "\" " + what);
    }
    return problems;
}

}  // namespace assetgen

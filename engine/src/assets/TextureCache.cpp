/*
 * Hands out one shared texture per key and holds one reference to each, so a count of 1 means
 * nobody else does. A texture from a file is made from the picture's size alone, with a callback
 * that decodes the pixels; a running DecodeAhead is also given the job. Each entry keeps the frame
 * it was last asked for through addImage() or set by addTexture(), which removeUnusedTextures()
 * reads to spare recent ones. Sizes are remembered by path and file stamp, apart from the
 * textures.
 */
#include "engine/assets/TextureCache.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/assets/DecodeAhead.h"
#include "engine/assets/DecodeTicket.h"
#include "engine/assets/PngCodec.h"
#include "engine/core/Director.h"
#include "engine/core/FileStamp.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache& TextureCache::instance() {
    // Never destroyed: releasing textures during static teardown could reach a renderer's
    // destroy hook that is already gone.
    static TextureCache* cache = new TextureCache;
    return *cache;
}

namespace {
uint64_t currentFrame() {
    return Director::instance().frameCount();
}
}  // namespace

Texture2D* TextureCache::addImage(std::string_view file) {
    // A hit renews the frame number, which protects a texture that was asked for but is not yet
    // held by anyone.
    if (const auto it = textures_.find(file); it != textures_.end()) {
        it->second.askedFrame = currentFrame();
        return it->second.texture;
    }
    const std::string path = FileUtils::instance().fullPath(file);
    int width = 0, height = 0;
    std::string tooLarge;
    // An empty name is turned away before the disk is touched. The text in tooLarge tells a
    // refused picture from a missing one.
    if (file.empty() || !pictureSize(path, width, height, &tooLarge)) {
        if (tooLarge.empty())
            reportMissingFile(file);
        else
            reportRefusedFile(file, tooLarge);
        return nullptr;
    }
    std::string name(file);
    // The callback copies path and name, as it can run long after this call has returned.
    auto* texture = new Texture2D(name, width, height, [path, name](Image& out) {
        if (PngCodec::decode(path, out)) return true;
        reportMissingFile(name);  // the header was fine, the rest of the file is not
        return false;
    });
    DecodeAhead& ahead = DecodeAhead::instance();
    if (ahead.isRunning())
        texture->setDecodedAhead(ahead.queue(path, size_t(width) * size_t(height) * 4));
    // The creator's reference is the cache's.
    textures_.emplace(std::move(name), Entry{texture, currentFrame(), path});
    return texture;
}

bool TextureCache::pictureSize(const std::string& path, int& width, int& height, std::string* why) {
    FileStamp stamp;
    // A picture seen before needs only its stamp looked at; a new one is opened once.
    if (sizes_.knows(path) && FileStamp::read(path, stamp)) {
        if (const PictureSize* known = sizes_.find(path, stamp)) {
            width = known->width;
            height = known->height;
            return true;
        }
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool stamped = false, read = false;
    if (fd >= 0) {
        // Stamped before it is read: a write in between leaves a stamp that no longer matches.
        stamped = FileStamp::read(fd, stamp);
        read = PngCodec::readSize(fd, width, height, why);
        ::close(fd);
    }
    // A failed read also drops the remembered size, so a file that has gone or broken leaves no
    // stale entry.
    if (!read) {
        sizes_.forget(path);
        return false;
    }
    if (stamped) sizes_.remember(path, stamp, PictureSize{width, height});
    return true;
}

void TextureCache::decodeAheadAgain(Texture2D& texture) {
    DecodeAhead& ahead = DecodeAhead::instance();
    if (!ahead.isRunning() || texture.hasPixels() || texture.decodedAhead()) return;
    const auto it = textures_.find(texture.name());
    // The name may now belong to another texture, and entries from addTexture() have no path to
    // decode from.
    if (it == textures_.end() || it->second.texture != &texture || it->second.path.empty()) return;
    texture.setDecodedAhead(ahead.queue(it->second.path, texture.bytes()));
}

Texture2D* TextureCache::textureForKey(std::string_view key) const {
    const auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.texture;
}

Texture2D* TextureCache::nextDecodedAhead() const {
    for (const auto& [key, entry] : textures_) {
        const DecodeTicket* ticket = entry.texture->decodedAhead();
        if (ticket && ticket->isDecoded()) return entry.texture;
    }
    return nullptr;
}

void TextureCache::addTexture(std::string_view key, Texture2D* texture) {
    if (!texture) return;
    texture->retain();  // before any release, in case it replaces itself
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        textures_.emplace(std::string(key), Entry{texture, currentFrame(), {}});
    } else {
        it->second.texture->release();
        it->second = Entry{texture, currentFrame(), {}};
    }
}

void TextureCache::removeTextureForKey(std::string_view key) {
    const auto it = textures_.find(key);
    if (it == textures_.end()) return;
    Texture2D* texture = it->second.texture;
    // Erased before the release, so whatever the release sets off no longer finds the texture
    // here.
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeUnusedTextures(uint64_t askedBefore) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A copy, because the erase below destroys the map's entry before its texture is released.
        const Entry entry = it->second;
        // With askedBefore 120, an unheld texture last asked for in frame 119 goes and one from
        // frame 120 stays.
        if (entry.texture->referenceCount() == 1 && entry.askedFrame < askedBefore) {
            it = textures_.erase(it);
            entry.texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied first, so the releases work through a local list that no call back into
    // the cache can change.
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& [key, entry] : textures) entry.texture->release();
}

void TextureCache::dumpCachedTextureInfo() const {
    size_t decodedBytes = 0;
    for (const auto& [key, entry] : textures_) {
        const Texture2D* texture = entry.texture;
        const size_t bytes = size_t(texture->pixelsWide()) * size_t(texture->pixelsHigh()) * 4;
        if (texture->hasPixels()) decodedBytes += bytes;
        log("texture \"%s\" references=%u %dx%d %s", key.c_str(), texture->referenceCount(),
            texture->pixelsWide(), texture->pixelsHigh(),
            texture->hasPixels() ? "decoded" : "size only");
    }
    // Rounds up to whole KiB: 1025 bytes are shown as 2.
    log("textures: %zu cached, %zu KiB decoded", textures_.size(), (decodedBytes + 1023) / 1024);
}

}  // namespace engine

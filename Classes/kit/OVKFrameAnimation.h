#pragma once

class OVKArray;

namespace engine {
class Animate;
}

/// Frame animations from lists of image files.
class OVKFrameAnimation {
public:
    /// An animate action showing the files of the list (OVKString entries) one after another,
    /// `delay` seconds each, once; the sprite keeps the last picture. Files that cannot be
    /// loaded are left out. Reads the disk the first time a file is used.
    static engine::Animate* applyFrame(float delay, const OVKArray* files);
};

// PNG decoding (pictures of the asset pack or a replacement pack).
#include "FuzzSupport.h"
#include "engine/assets/PngCodec.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PngCodec;
    int width = 0, height = 0;
    // Runs even on data that decode refuses, but its answer is checked only once decoding
    // succeeds.
    const bool sized = PngCodec::readSize(data, size, width, height);
    engine::Image image;
    if (!PngCodec::decode(data, size, image)) return 0;
    fuzzing::expect(sized && width == image.width && height == image.height,
                    "a decoded picture has the size its header gives");
    // Widened before multiplying, so the product is not computed in int; a 2 by 3 picture needs 24
    // bytes.
    fuzzing::expect(image.rgba.size() == size_t(width) * size_t(height) * 4, "RGBA8 pixels");
    fuzzing::expect(long(width) * height <= PngCodec::kMaxDecodePixels, "within the caps");
    // What was decoded survives writing and reading again.
    std::vector<uint8_t> bytes;
    fuzzing::expect(PngCodec::encode(image, bytes), "a decoded picture can be written");
    engine::Image again;
    fuzzing::expect(PngCodec::decode(bytes.data(), bytes.size(), again), "and read back");
    // Compares pixels, not file bytes, since encoding the same picture may compress it differently
    // from the input.
    fuzzing::expect(again.rgba == image.rgba, "with the same pixels");
    return 0;
}

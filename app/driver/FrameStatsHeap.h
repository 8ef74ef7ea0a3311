#pragma once

namespace driver {

/// Bytes the process holds through C++ `new` now: the game, the engine, decoded pictures, and
/// whatever C++ the libraries use (the software GL driver's shader compiler); the C libraries'
/// own `malloc` (the GL driver's textures, SDL) is not counted. -1 where it is not measured
/// (counting needs glibc's malloc_usable_size; sanitizer builds leave new to the sanitizer).
long long heapInUseBytes();

}  // namespace driver

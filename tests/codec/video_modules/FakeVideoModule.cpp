// Video modules the loader must refuse, one per FAKE_* definition: one without the entry, one whose entry gives
// nothing, one of another build's version.

#include "codec/VideoEncoder.h"

#if defined(FAKE_NULL_ENTRY)

extern "C" const codec::VideoModuleEntry* aisleVideoModuleEntry() { return nullptr; }

#elif defined(FAKE_OTHER_VERSION)

namespace {

codec::Result<std::unique_ptr<codec::VideoEncoder> > refuse(const std::filesystem::path& file, int, int, int) {
    return codec::FileError{file.string(), "a fake module writes no video"};
}

constexpr codec::VideoModuleEntry kOtherVersion{codec::kVideoModuleVersion + 1, &refuse};

}  // namespace

extern "C" const codec::VideoModuleEntry* aisleVideoModuleEntry() { return &kOtherVersion; }

#endif

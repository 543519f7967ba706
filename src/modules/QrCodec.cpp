#include "modules/QrCodec.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace quorbit {

namespace {

// The module's place among the program's own library folders, its run path first. dlopen would
// search them itself, but only for the object that calls it; under a sanitizer that is the
// sanitizer's runtime, whose folders are not ours. Only absolute folders count: an empty entry
// would mean the working folder.
std::string modulePath() {
    void* program = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size{};
    if (program && dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
        const auto buffer = std::make_unique<std::max_align_t[]>(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* folders = reinterpret_cast<Dl_serinfo*>(buffer.get());
        *folders = size;
        if (dlinfo(program, RTLD_DI_SERINFO, folders) == 0) {
            for (unsigned int i = 0; i < folders->dls_cnt; ++i) {
                const std::string folder = folders->dls_serpath[i].dls_name;
                if (folder.empty() || folder.front() != '/') continue;
                const std::string path = folder + '/' + QrCodec::moduleFile;
                if (access(path.c_str(), R_OK) == 0) return path;
            }
        }
    }
    return QrCodec::moduleFile;  // let dlopen search, and name what it could not find
}

}  // namespace

const QrCodec::Functions& QrCodec::functions() {
    // Kept loaded for the rest of the run. A failed load throws out of the initialiser, so the
    // next use tries again.
    static const Functions& loaded = []() -> const Functions& {
        void* module = dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) throw std::runtime_error(std::string("QR support is not installed: ") + dlerror());
        using Entry = const Functions* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(module, moduleEntry));
        if (!entry) throw std::runtime_error(std::string("QR support is damaged: ") + moduleFile);
        return *entry();
    }();
    return loaded;
}

std::vector<std::string> QrCodec::read(const Pixels& pixels, bool tryDownscale) {
    return functions().read(pixels, tryDownscale);
}

std::optional<QrCodec::Modules> QrCodec::encode(const std::string& utf8, int eccLevel, int quietZoneModules) {
    return functions().encode(utf8, eccLevel, quietZoneModules);
}

}  // namespace quorbit

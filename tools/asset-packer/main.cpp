/*
 * Turns pairs of command-line flags and values into packer options, runs one pack and reports the
 * outcome. Usage errors exit with 2, a failed pack with 1 and a finished one with 0, so the caller
 * can tell them apart.
 */
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/asset-packer/AssetPacker.h"

namespace {
int usage() {
    std::fprintf(stderr,
                 "usage: tarvane-asset-packer --assets DIR --out DIR [--platform NAME] [--version X.Y.Z]\n");
    return 2;
}
}  // namespace

// Packs the asset tree for the build; run by CMake whenever a file under assets/ changes.
int main(int argc, char** argv) {
    DIDadezazev::AssetPacker::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--assets")
            options.AssetRoot = value;
        else if (flag == "--out")
            options.OutputRoot = value;
        else if (flag == "--platform")
            options.PlatformName = value;
        else if (flag == "--version")
            options.BaseVersion = value;
        else
            return usage();
    }
    // The program name plus whole pairs makes argc odd: two pairs give 5. An even count means a
    // last flag without its value, which the loop above passes over in silence.
    if (argc % 2 == 0 || options.AssetRoot.empty() || options.OutputRoot.empty()) return usage();
    DIDadezazev::AssetPacker packer(options);
    std::string error;
    if (!packer.TryPack(error)) {
        std::fprintf(stderr, "tarvane-asset-packer: %s\n", error.c_str());
        return 1;
    }
    std::printf("packed %zu archives, version %s\n", packer.Archives().size(),
                packer.VersionData().Version.c_str());
    return 0;
}

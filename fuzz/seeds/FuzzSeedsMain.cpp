// fuzz-seeds: writes the seed corpus of every fuzz target.
//   fuzz-seeds OUT_DIR SOURCE_DIR
#include <cstdio>

#include "fuzz/seeds/FuzzSeeds.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz-seeds OUT_DIR SOURCE_DIR\n");
        return 2;
    }
    return DIDadezazev::Fuzz::WriteSeeds(argv[1], argv[2]) ? 0 : 1;
}

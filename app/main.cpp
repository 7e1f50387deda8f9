#include "framework/core/Logger.h"

int main() {
    DIDadezazev::Logger::Log("tarvane");
    return 0;
}

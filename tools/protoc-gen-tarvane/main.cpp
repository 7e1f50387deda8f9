#include <google/protobuf/compiler/plugin.h>

#include "TarvaneGenerator.h"

int main(int argc, char* argv[]) {
    DIDadezazev::Tools::TarvaneGenerator generator;
    return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}

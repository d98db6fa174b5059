// qzk_par: turns an XML configuration file into the binary ".par" form and
// prints the tree of either form.
#include <cstdio>
#include <cstring>
#include <string>

#include "General/Base/StringID.h"
#include "ParWriter.h"

namespace {
// Printed on stdout for help and on stderr for a wrong call.
void usage(FILE* out) {
    std::fprintf(out,
                 "usage: qzk_par INPUT.xml OUTPUT.par   write the configuration as a .par file\n"
                 "       qzk_par --dump FILE            print the tree of a .xml or .par file\n"
                 "       qzk_par --help                 show this text\n"
                 "\n"
                 "The XML form: a container element whose elements are nodes (attributes\n"
                 "name and nodeType=\"childNode\"); inside a node, elements with\n"
                 "nodeType=\"nodeProperty\" hold properties (name, type, value or v0.. / v00..)\n"
                 "and elements with nodeType=\"childNode\" are child nodes.\n");
}

int run(int argc, char** argv) {
    // Help is recognised only as the sole argument.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    // Dump mode needs exactly --dump and one file.
    bool dump = argc == 3 && std::strcmp(argv[1], "--dump") == 0;
    // In write mode a first argument starting with '-' gets the usage and status 2 instead of
    // being opened as the input file.
    if (argc != 3 || (!dump && argv[1][0] == '-')) {
        usage(stderr);
        return 2;
    }
    const char* input = dump ? argv[2] : argv[1];
    ConfigFile config;
    bool loaded = config.load(input);
    // Dump mode prints a loaded tree even with no root; writing needs a root node.
    if (!loaded || (!dump && config.getRoot() == nullptr)) {
        std::fprintf(stderr, "\nqzk_par: cannot load a configuration tree from %s\n", input);
        return 1;
    }
    if (dump) {
        dumpTree(config, stdout);
        return 0;
    }
    std::string error;
    if (!writePar(config, argv[2], error)) {
        std::fprintf(stderr, "qzk_par: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
}  // namespace

// Every return path of run passes through here, so StringID::Destroy runs once whatever the
// outcome.
int main(int argc, char** argv) {
    int status = run(argc, argv);
    StringID::Destroy();
    return status;
}

// brl-make-package <output.cpp> <key>=<file>...: compiles the client package into
// a C++ source, one Brotli stream per file. The output is replaced only when whole.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/package/PackageWriter.h"

namespace {

package_tool::SourceFile readSource(const std::string& argument) {
    // Splits at the first '=', so a file name may hold one but a key may not: "/a=b=c.txt" gives
    // the key "/a" and the file "b=c.txt".
    const auto eq = argument.find('=');
    if (eq == std::string::npos) throw std::runtime_error("expected <key>=<file>, got " + argument);
    std::ifstream in(argument.substr(eq + 1), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + argument.substr(eq + 1));
    // An empty file is accepted and gives empty bytes.
    return {argument.substr(0, eq), {std::istreambuf_iterator<char>(in), {}}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: brl-make-package <output.cpp> <key>=<file>...\n");
        return 2;
    }
    try {
        std::vector<package_tool::SourceFile> files;
        for (int i = 2; i < argc; ++i) files.push_back(readSource(argv[i]));
        const std::filesystem::path output = argv[1];
        // Written beside the output, so the rename stays within one directory and swaps the file
        // in one step.
        const auto partial = output.string() + ".part";
        {
            // The block closes the stream, flushing its buffer, before the rename. If writing
            // throws, the old output stays untouched and the .part file is left behind.
            std::ofstream out(partial, std::ios::trunc);
            package_tool::writeTable(std::move(files), out);
            if (!out) throw std::runtime_error("cannot write " + partial);
        }
        std::filesystem::rename(partial, output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brl-make-package: %s\n", e.what());
        return 1;
    }
    return 0;
}

// Replays fuzz inputs without libFuzzer: every file in the folders given on the command line
// (recursively) is passed to LLVMFuzzerTestOneInput once. ctest runs this over the corpus, so
// every input that once crashed the engine stays a regression test.
//
// A folder that is missing, is not a folder, or holds no file fails the run: a mistyped or
// emptied corpus would otherwise replay nothing and still pass.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// Replays every regular file under `folder`; returns how many there were.
std::size_t replayFolder(const fs::path& folder) {
    std::size_t replayed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++replayed;
    }
    return replayed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>...\n", argv[0]);
        return 2;
    }
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path folder(argv[i]);
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            std::fprintf(stderr, "no corpus folder: %s\n", argv[i]);
            return 1;
        }
        const std::size_t here = replayFolder(folder);
        if (here == 0) {
            std::fprintf(stderr, "empty corpus folder: %s\n", argv[i]);
            return 1;
        }
        replayed += here;
    }
    std::printf("replayed %zu inputs\n", replayed);
    return 0;
}

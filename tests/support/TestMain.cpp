// The test programs' entry point: GoogleTest, then the leak check while every
// thread is still alive (left to exit, it races with library threads being torn
// down). Programs that ran Mesa's software rasteriser skip it: the checker's
// stop-the-world crashes on llvmpipe's threads, failing tests that passed.
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

namespace {
bool leakCheckOff = false;

int findDriver(dl_phdr_info* info, size_t, void* found) {
    if (info->dlpi_name && (std::strstr(info->dlpi_name, "_dri.so") || std::strstr(info->dlpi_name, "libgallium")))
        *static_cast<bool*>(found) = true;
    return 0;
}

bool softwareGlLoaded() {
    bool found = false;
    dl_iterate_phdr(findDriver, &found);
    return found;
}
}  // namespace

extern "C" int __lsan_is_turned_off() { return leakCheckOff ? 1 : 0; }
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef __SANITIZE_ADDRESS__
    if (softwareGlLoaded())
        leakCheckOff = true;
    else
        __lsan_do_leak_check();  // reports and fails on a leak; the check at exit then does nothing
#endif
    return result;
}

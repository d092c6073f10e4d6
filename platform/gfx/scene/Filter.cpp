#include "platform/gfx/scene/Filter.h"

namespace platform::gfx {

Filter::Filter() = default;

Filter::~Filter() {
    if (gpu_.program) releasedPrograms().push_back(gpu_.program);
}

std::vector<std::uint32_t>& Filter::releasedPrograms() {
    // Never destroyed: filters kept by statics are released during exit.
    static auto* names = new std::vector<std::uint32_t>;
    return *names;
}

}  // namespace platform::gfx

#include "platform/gfx/scene/PictureDecoder.h"

#include <memory>

namespace platform::gfx {

void PictureDecoder::decode(std::vector<std::uint8_t> bytes, Done done) {
    // The worker's completion runs after its job, so the job hands the result over here.
    auto result = std::make_shared<Result>();
    worker_.submit(
        [result, bytes = std::move(bytes)] { result->image = Image::decode(bytes, result->error); },
        [result, done = std::move(done)] { done(std::move(*result)); });
}

}  // namespace platform::gfx

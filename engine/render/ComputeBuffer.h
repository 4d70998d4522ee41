#pragma once
// A GPU storage buffer of count elements of stride bytes, bound to a compute kernel's shader-storage
// block by the block's name.

#include <epoxy/gl.h>

#include <cstddef>
#include <span>
#include <type_traits>

#include "engine/render/GlHandle.h"

namespace engine::render {

class ComputeBuffer {
public:
    // RenderError for a count or stride of 0; ExhaustedGraphicsMemory, before anything reaches the
    // driver, when count × stride exceeds the device's storage block size (or overflows).
    ComputeBuffer(size_t count, size_t stride);

    size_t count() const { return count_; }
    size_t stride() const { return stride_; }
    size_t bytes() const { return count_ * stride_; }

    // Writes data from element firstElement on (firstElement × stride bytes in); RenderError when it does not fit.
    template <class T, size_t N>
    void setData(std::span<T, N> data, size_t firstElement = 0) {
        static_assert(std::is_trivially_copyable_v<T>);
        write(std::as_bytes(data), firstElement);
    }
    template <class T, size_t N>
    void getData(std::span<T, N> data) const {  // fills data from the start of the buffer
        static_assert(std::is_trivially_copyable_v<T> && !std::is_const_v<T>);
        read(std::as_writable_bytes(data));
    }

    GLuint glName() const { return buffer_.get(); }

private:
    void write(std::span<const std::byte> bytes, size_t firstElement);
    void read(std::span<std::byte> bytes) const;

    size_t count_;
    size_t stride_;
    GlBuffer buffer_;
};

}  // namespace engine::render

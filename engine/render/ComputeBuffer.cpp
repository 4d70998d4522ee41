/*
 * Allocates a zeroed GPU buffer of fixed size and copies bytes into and out of it. The typed
 * templates pass their data on as byte spans to write and read, which check the range before they
 * call the driver.
 */
#include "engine/render/ComputeBuffer.h"

#include <fmt/format.h>

#include "engine/paint/RenderError.h"
#include "engine/render/GraphicsContext.h"

namespace engine::render {

ComputeBuffer::ComputeBuffer(size_t count, size_t stride) : count_(count), stride_(stride) {
    if (count == 0 || stride == 0)
        throw RenderError(
            fmt::format("compute buffer of {} elements of {} bytes: both must be 1 or more", count, stride));
    checkStorageSize(GraphicsContext::current().limits(), "compute buffer", count, stride);
    buffer_ = GlBuffer::create();
    // The dynamic storage bit is what allows glNamedBufferSubData to change this immutable storage
    // later.
    glNamedBufferStorage(buffer_.get(), GLsizeiptr(bytes()), nullptr, GL_DYNAMIC_STORAGE_BIT);
    glClearNamedBufferData(buffer_.get(), GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE, nullptr);
}

void ComputeBuffer::write(std::span<const std::byte> data, size_t firstElement) {
    // The element is tested first because the unsigned subtraction would wrap otherwise: with 4
    // elements of 8 bytes, element 5 would give 32 - 40. Element 4 passes but leaves room for 0
    // bytes.
    if (firstElement > count_ || data.size() > bytes() - firstElement * stride_)
        throw RenderError(fmt::format("ComputeBuffer::setData: {} bytes from element {} do not fit a buffer of {}",
                                      data.size(), firstElement, bytes()));
    if (!data.empty())
        glNamedBufferSubData(buffer_.get(), GLintptr(firstElement * stride_), GLsizeiptr(data.size()), data.data());
}

void ComputeBuffer::read(std::span<std::byte> data) const {
    if (data.size() > bytes())
        throw RenderError(
            fmt::format("ComputeBuffer::getData: {} bytes asked of a buffer of {}", data.size(), bytes()));
    if (!data.empty()) glGetNamedBufferSubData(buffer_.get(), 0, GLsizeiptr(data.size()), data.data());
}

}  // namespace engine::render
